# Helpers shared by the test folders.
#
# palvenor_add_test(NAME <name> SOURCES <files...> LIBS <targets...> LABELS <labels...>)
# builds a Qt Test executable and registers it with ctest.
function(palvenor_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  # The layers' precompiled Qt Core, QCoro and standard headers serve the
  # tests as well (the Qt Test headers cannot join them: they read each
  # test's own QT_TESTCASE_* definitions).
  if(TARGET palvenor_layer_pch)
    target_precompile_headers(${T_NAME} REUSE_FROM palvenor_layer_pch)
  endif()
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

# palvenor_add_quick_test(NAME <name> QML_DIR <folder of tst_*.qml>
#                         [APP_ROUTES | TEST_PAGES <folder> ROUTES <paths...>]
#                         [SETUP <sources...>] [LIBS <targets...>]
#                         [LABELS <labels...>] [TIMEOUT <s>] [ENV <VAR=value...>]
#                         [NO_GL])
# builds the one Qt Quick Test runner (tests/support/quick_test) for the test
# files of QML_DIR against the Palvenor module, the holder doubles and a link
# opener that opens nothing, and registers it with ctest offscreen (software
# backend) and, unless NO_GL, once more on OpenGL (palvenor_add_gl_test).
# APP_ROUTES gives the router the app's own route table; TEST_PAGES a table of
# the test pages in that folder, a plain page for each of ROUTES ("/splash"
# ...) and a shell with the home and nodes tabs. SETUP sources define the
# suite's own hook (quick_suite_setup.h). ENV goes to both runs; LABELS are
# qml and TIMEOUT 120 s unless given (the OpenGL run gets at least 180 s).
set(PALVENOR_QUICK_TEST_DIR "${PROJECT_SOURCE_DIR}/tests/support/quick_test")
function(palvenor_add_quick_test)
  cmake_parse_arguments(Q "APP_ROUTES;NO_GL" "NAME;QML_DIR;TEST_PAGES;TIMEOUT" "ROUTES;SETUP;LIBS;LABELS;ENV"
                        ${ARGN})
  if(NOT Q_NAME OR NOT Q_QML_DIR)
    message(FATAL_ERROR "palvenor_add_quick_test: NAME and QML_DIR are required")
  endif()
  if(Q_APP_ROUTES AND Q_TEST_PAGES)
    message(FATAL_ERROR "palvenor_add_quick_test(${Q_NAME}): APP_ROUTES or TEST_PAGES, not both")
  endif()
  if(Q_TEST_PAGES AND NOT Q_ROUTES)
    message(FATAL_ERROR "palvenor_add_quick_test(${Q_NAME}): TEST_PAGES needs ROUTES")
  endif()
  if(NOT Q_LABELS)
    set(Q_LABELS qml)
  endif()
  if(NOT Q_TIMEOUT)
    set(Q_TIMEOUT 120)
  endif()
  find_package(Qt6 6.4 REQUIRED COMPONENTS QuickTest)
  get_filename_component(qml_dir "${Q_QML_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  palvenor_add_test(NAME ${Q_NAME}
    SOURCES ${PALVENOR_QUICK_TEST_DIR}/quick_test_main.cpp ${PALVENOR_QUICK_TEST_DIR}/quick_suite_setup.h ${Q_SETUP}
    LIBS Qt6::QuickTest palvenor_ui palvenor_uiplugin palvenor_holder_doubles ${Q_LIBS}
    LABELS ${Q_LABELS}
    TIMEOUT ${Q_TIMEOUT}
    ENV QT_QPA_PLATFORM=offscreen QT_QUICK_CONTROLS_STYLE=Basic ${Q_ENV})
  target_include_directories(${Q_NAME} PRIVATE ${PALVENOR_QUICK_TEST_DIR})
  target_compile_definitions(${Q_NAME} PRIVATE
    QUICK_TEST_SOURCE_DIR="${qml_dir}"
    PALVENOR_QUICK_TEST_NAME="${Q_NAME}")
  if(Q_APP_ROUTES)
    target_compile_definitions(${Q_NAME} PRIVATE PALVENOR_QUICK_APP_ROUTES)
  endif()
  if(Q_TEST_PAGES)
    get_filename_component(pages_dir "${Q_TEST_PAGES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(JOIN Q_ROUTES "," routes)
    target_compile_definitions(${Q_NAME} PRIVATE
      PALVENOR_QUICK_TEST_PAGES="${pages_dir}"
      PALVENOR_QUICK_TEST_ROUTES="${routes}")
  endif()
  if(Q_SETUP)
    target_compile_definitions(${Q_NAME} PRIVATE PALVENOR_QUICK_SETUP)
  endif()

  if(NOT Q_NO_GL)
    set(gl_timeout ${Q_TIMEOUT})
    if(gl_timeout LESS 180)
      set(gl_timeout 180)
    endif()
    palvenor_add_gl_test(NAME ${Q_NAME}_gl TARGET ${Q_NAME} LABELS ${Q_LABELS} TIMEOUT ${gl_timeout} ENV ${Q_ENV})
  endif()
endfunction()
