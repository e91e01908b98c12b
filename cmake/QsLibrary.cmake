# qs_library(name folder deps...): a static library of every source directly in
# <folder>. Sources are globbed so that adding a class needs no edit here; a
# folder with headers only becomes an interface library.
#
# A library sees only its own headers and those of the libraries it links: its
# headers are linked into an include tree of its own under the build folder,
# so a layer that includes a header of a layer it does not depend on fails to
# build.
# The headers among `files` linked into <include tree>/<folder>.
function(qs_link_headers inc folder files)
  set(_hdrs ${files})
  list(FILTER _hdrs INCLUDE REGEX "\\.h$")
  foreach(_h ${_hdrs})
    get_filename_component(_n ${_h} NAME)
    file(CREATE_LINK ${_h} ${inc}/${folder}/${_n} SYMBOLIC)
  endforeach()
endfunction()

function(qs_library name folder)
  file(GLOB _files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(_inc ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${_inc})
  file(MAKE_DIRECTORY ${_inc}/${folder})
  set(_srcs ${_files})
  list(FILTER _srcs INCLUDE REGEX "\\.cpp$")
  qs_link_headers(${_inc} ${folder} "${_files}")
  if(_srcs)
    add_library(${name} STATIC ${_files})
    target_include_directories(${name} PUBLIC ${_inc})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${_inc})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# qs_library_folder(name folder): a sub-folder's sources and headers joined to
# the library `name` (made by qs_library), its headers linked into the same
# include tree under their own folder.
function(qs_library_folder name folder)
  file(GLOB _files CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(_inc ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${_inc}/${folder})
  qs_link_headers(${_inc} ${folder} "${_files}")
  target_sources(${name} PRIVATE ${_files})
endfunction()

# qs_test(name folder deps...): one GoogleTest executable of every source in
# tests/<folder>, run by ctest as one test on Qt's offscreen platform, or, when
# named in QS_DESKTOP_TESTS, as QS_DESKTOP_SHARDS tests on X servers with a
# window manager.
function(qs_test name folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARGN})
  # Fixtures are found from the source tree itself: __FILE__ may be a path
  # relative to wherever the compiler ran (a compiler cache makes it so).
  target_compile_definitions(${name} PRIVATE QS_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  # Batched compiles turn each test file into an included one, and GCC then
  # flags every test of a fixture kept in an anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(QS_QUICK_TEST_CODE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  if(QS_PCH)
    if(qs_test_support_core IN_LIST ARGN)
      qs_use_pch(test_core ${name})
    else()
      qs_use_pch(test_widgets ${name})
    endif()
  endif()
  if(name IN_LIST QS_DESKTOP_TESTS)
    # In shards (GoogleTest's own: each shard runs every n-th test), each on
    # an X server of its own with a window manager (see
    # tests/support/with_desktop.sh), so that ctest runs them side by side: a
    # window test mostly waits for the window system.
    set(_shards ${QS_DESKTOP_SHARDS})
    math(EXPR _last "${_shards} - 1")
    foreach(_shard RANGE ${_last})
      math(EXPR _nth "${_shard} + 1")
      set(_test ${name}_${_nth}of${_shards})
      add_test(NAME ${_test} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/with_desktop.sh
               $<TARGET_FILE:${name}> --gtest_brief=1)
      set_tests_properties(${_test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;LANG=C.UTF-8;TZ=Asia/Tokyo;GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_shard}"
        # A guard against a hang only.
        TIMEOUT 1800
        # Started first: the longest tests, so that none is left alone at the end.
        COST 1000
        LABELS desktop)
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;TZ=Asia/Tokyo"
      TIMEOUT 900)
  endif()
endfunction()

# qs_check_links_none(regex libs...): stops the configuration when one of the
# libraries links a target matching the regex, directly or through another.
function(qs_check_links_none _forbidden)
  foreach(_lib ${ARGN})
    if(NOT TARGET ${_lib})
      continue()
    endif()
    set(_todo ${_lib})
    set(_seen "")
    while(_todo)
      list(POP_FRONT _todo _t)
      if(_t IN_LIST _seen OR NOT TARGET ${_t})
        continue()
      endif()
      list(APPEND _seen ${_t})
      if(_t MATCHES "${_forbidden}")
        message(FATAL_ERROR "${_lib} must not link ${_t}: it is below the windows")
      endif()
      get_target_property(_type ${_t} TYPE)
      get_target_property(_deps ${_t} INTERFACE_LINK_LIBRARIES)
      if(_deps)
        list(APPEND _todo ${_deps})
      endif()
      if(NOT _type STREQUAL "INTERFACE_LIBRARY" AND NOT _t MATCHES "::")
        get_target_property(_deps ${_t} LINK_LIBRARIES)
        if(_deps)
          list(APPEND _todo ${_deps})
        endif()
      endif()
    endwhile()
  endforeach()
endfunction()

# Storage and calculation: neither widgets nor painting.
function(qs_check_widget_free)
  qs_check_links_none("^Qt6::(Widgets|Gui|PrintSupport)$" ${ARGN})
endfunction()

# Page drawing: painting, but no widgets.
function(qs_check_no_widgets)
  qs_check_links_none("^Qt6::(Widgets|PrintSupport)$" ${ARGN})
endfunction()

# Precompiled headers: the Qt, standard and GoogleTest headers most sources
# include are parsed once per set instead of once per unity batch. A set is
# made by a target of its own and reused by every target of the same layer and
# optimisation (g++ takes a .gch made with the same -O and code options; other
# definitions and include folders may differ): the widget-free libraries get
# QtCore only and the painting ones QtGui, so a layer's sources still see
# nothing it may not use. A source still includes what it uses: a build with
# QS_PCH=OFF or with clang (scripts/sanitize.sh) compiles without the sets.
set(QS_PCH_CORE <cstdint> <vector> <string> <memory> <functional> <algorithm> <map> <optional>
    <utility> <array> <cmath> <limits> <unordered_map>
    <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QVariant> <QByteArray> <QDate>
    <QDateTime> <QFile> <QFileInfo> <QDir> <QObject> <QPointer> <QCoreApplication>
    <QRegularExpression> <QTimer>)
set(QS_PCH_GUI ${QS_PCH_CORE} <QPainter> <QFont> <QFontMetrics> <QImage> <QPixmap> <QColor>)
set(QS_PCH_WIDGETS ${QS_PCH_GUI} <QWidget> <QDialog> <QApplication> <QLabel> <QPushButton>
    <QLineEdit> <QHBoxLayout> <QVBoxLayout> <QGridLayout> <QGroupBox> <QComboBox> <QCheckBox>
    <QKeyEvent> <QMouseEvent> <QStyle> <QFrame> <QPlainTextEdit> <QRadioButton> <QMenu>
    <QToolButton> <QAction>)
set(QS_PCH_TEST_CORE ${QS_PCH_CORE} <gtest/gtest.h> <QProcess>)
set(QS_PCH_TEST_WIDGETS ${QS_PCH_WIDGETS} <gtest/gtest.h> <QProcess>)

# qs_pch_set(set headers-list-var links...): the target qs_pch_<set> making it.
function(qs_pch_set set headers)
  set(_src ${CMAKE_BINARY_DIR}/qs_pch_${set}.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "")
  endif()
  add_library(qs_pch_${set} OBJECT ${_src})
  set_target_properties(qs_pch_${set} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(qs_pch_${set} PRIVATE ${ARGN})
  target_precompile_headers(qs_pch_${set} PRIVATE ${${headers}})
endfunction()

# qs_use_pch(set targets...): the targets compiled with qs_pch_<set>. Loading
# a set costs about a second, more than parsing the headers of a moc output
# with a few Qt Core classes, or none when the sources include their own (the
# tests): outside the widget libraries that file is compiled without it.
function(qs_use_pch set)
  foreach(_t ${ARGN})
    set_target_properties(${_t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM qs_pch_${set})
    if(NOT set STREQUAL "widgets")
      get_target_property(_dir ${_t} BINARY_DIR)
      set_source_files_properties(${_dir}/${_t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${_t}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
