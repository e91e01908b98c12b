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
