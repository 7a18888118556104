# The app is built in layers, one static library each; a layer links only the
# layers below it (see src/CMakeLists.txt for the list).
#
# Sources include each other's headers by their path under src/
# ("core/utils/clock.h", "presentation/holders/vpn/vpn_bloc.h"). A layer does
# not get src/ as its include folder: it gets a folder of its own in the build
# tree that holds links to its source folders and nothing else, and passes it
# on to the layers above. A header of a layer above is therefore not found at
# all, and a wrong include stops the build.

set(PALVENOR_LAYER_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/layer_include")

# Precompiled headers: the Qt Core, QCoro and standard headers nearly every
# source of a layer includes. They are compiled once, for the target
# palvenor_layer_pch, and every layer reuses the result (the layers build with
# the same flags, which the compiler requires of a reused header). The
# screens' library adds the Qt Quick headers in a set of its own
# (palvenor_precompile_quick_headers). Configure with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them, e.g. to check
# that every source includes what it uses.
macro(_palvenor_layer_pch_headers out)
  set(${out}
    <QByteArray> <QDateTime> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QJsonValue> <QList> <QLoggingCategory> <QMetaType> <QObject> <QPointer>
    <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap>
    <QCoro/QCoroTask>
    <exception> <functional> <memory> <optional> <variant>)
endmacro()

function(_palvenor_layer_pch_target)
  if(TARGET palvenor_layer_pch)
    return()
  endif()
  set(source "${CMAKE_BINARY_DIR}/palvenor_layer_pch.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Carries the layers' precompiled headers.\n")
  endif()
  add_library(palvenor_layer_pch OBJECT "${source}")
  set_target_properties(palvenor_layer_pch PROPERTIES AUTOMOC OFF)
  # Only Qt Core's definitions: a target that reuses the header must define
  # every macro it was made with, and the tests of the platform layers do not
  # link Qt Network.
  target_link_libraries(palvenor_layer_pch PRIVATE Qt6::Core QCoro6::Core)
  _palvenor_layer_pch_headers(headers)
  target_precompile_headers(palvenor_layer_pch PRIVATE ${headers})
endfunction()

# palvenor_precompile_quick_headers(<target>): the layers' headers and the
# Qt Quick ones, precompiled for <target> alone.
function(palvenor_precompile_quick_headers target)
  _palvenor_layer_pch_headers(headers)
  target_precompile_headers(${target} PRIVATE ${headers}
    <QAbstractListModel> <QColor> <QJSEngine> <QQmlEngine> <QQuickItem>
    <QtQmlIntegration/qqmlintegration.h>)
endfunction()

# palvenor_add_layer(<target> FOLDERS <folders under src/...>)
#
# Creates the static library <target> from every .cpp and .h under the given
# folders (relative to the current source folder) and gives it, as its public
# include folder, a folder that shows only these source folders under their
# own paths. A named folder that does not exist is an error.
function(palvenor_add_layer target)
  cmake_parse_arguments(L "" "" "FOLDERS" ${ARGN})
  if(NOT L_FOLDERS)
    message(FATAL_ERROR "palvenor_add_layer(${target}): no FOLDERS")
  endif()
  set(include_dir "${PALVENOR_LAYER_INCLUDE_ROOT}/${target}")
  set(sources)
  foreach(folder IN LISTS L_FOLDERS)
    set(source_dir "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    if(NOT IS_DIRECTORY "${source_dir}")
      message(FATAL_ERROR "palvenor_add_layer(${target}): no folder ${source_dir}")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${source_dir}/*.cpp" "${source_dir}/*.h")
    list(APPEND sources ${found})
    set(link "${include_dir}/${folder}")
    get_filename_component(link_parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${link_parent}")
    file(CREATE_LINK "${source_dir}" "${link}" SYMBOLIC)
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "palvenor_add_layer(${target}): no sources in ${L_FOLDERS}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${include_dir}")
  _palvenor_layer_pch_target()
  target_precompile_headers(${target} REUSE_FROM palvenor_layer_pch)
endfunction()
