cmake_minimum_required(VERSION 3.25)
# Lists the headers a one-file probe includes, as the compiler resolves them
# with the layer's include folders (-MM -MG: a header that is not found is
# listed by its bare name instead of stopping the run), and checks that
# FINDS are found and MISSES are not.
string(REPLACE "," ";" finds "${FINDS}")
string(REPLACE "," ";" misses "${MISSES}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures "")
foreach(header IN LISTS finds misses)
  set(probe "${WORK_DIR}/probe.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(
    COMMAND "${COMPILER}" -std=c++20 -MM -MG "@${ARGS_FILE}" "${probe}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n  the probe for ${header} did not run: ${err}")
    continue()
  endif()
  # The first header after the probe is the one it includes: found, it has
  # a folder before its path; not found, it is listed as written.
  string(REGEX REPLACE "\\\\\n" " " out "${out}")
  string(REGEX MATCH "probe\\.cpp +([^ \n]+)" _ "${out}")
  set(resolved "${CMAKE_MATCH_1}")
  if(resolved STREQUAL "${header}")
    set(found FALSE)
  elseif(resolved MATCHES "/${header}$")
    set(found TRUE)
  else()
    string(APPEND failures "\n  cannot read the probe for ${header}: ${out}")
    continue()
  endif()
  if(header IN_LIST finds AND NOT found)
    string(APPEND failures "\n  ${header} should be reachable and is not")
  elseif(header IN_LIST misses AND found)
    string(APPEND failures "\n  ${header} belongs to a layer above and is reachable as ${resolved}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Layer rule broken:${failures}")
endif()
