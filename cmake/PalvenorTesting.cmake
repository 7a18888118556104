# Helpers shared by the test folders.
#
# palvenor_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABELS <labels...>)
# builds a Qt Test executable and registers it with ctest.
function(palvenor_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
  if(T_ENV)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()

# Adds every direct sub-folder of the current source folder, in name order.
# A sub-folder without a CMakeLists.txt is an error, not skipped.
macro(palvenor_add_subfolders)
  file(GLOB _palvenor_children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _palvenor_children)
  foreach(_child IN LISTS _palvenor_children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_child}")
      if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt")
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_child} has no CMakeLists.txt")
      endif()
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# palvenor_add_gl_test(NAME <name> TARGET <program> [ARGS <args...>]
#                      LABELS <labels...> [TIMEOUT <s>] [ENV <VAR=value...>])
# runs an existing test program once more on the OpenGL scene-graph backend
# (what users get; Mesa's llvmpipe here), in a virtual X server of its own.
# The offscreen runs use the software backend, which draws some things the
# OpenGL path does not.
function(palvenor_add_gl_test)
  cmake_parse_arguments(T "" "NAME;TARGET;TIMEOUT" "ARGS;LABELS;ENV" ${ARGN})
  find_program(PALVENOR_XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME ${T_NAME}
    COMMAND ${PALVENOR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_TARGET}> ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QSG_RHI_BACKEND=opengl;QT_QUICK_CONTROLS_STYLE=Basic;${T_ENV}")
endfunction()
