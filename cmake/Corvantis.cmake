# Helpers shared by the libraries, the tests and the benchmarks.

set(CORVANTIS_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# Precompiled headers: the standard library everywhere, Qt's modules where linked.
set(CORVANTIS_PCH_STD
  <algorithm> <functional> <map> <memory> <optional> <set> <stdexcept> <string>
  <unordered_map> <utility> <vector>)

# Unity build: a target's .cpp files are compiled in batches of neighbouring files of
# about CORVANTIS_UNITY_LINES lines together, so a cold build reads the shared headers
# once a batch rather than once a file. A file whose anonymous names cannot share a
# batch is marked SKIP_UNITY_BUILD_INCLUSION and compiled alone.
option(CORVANTIS_UNITY "Compile each library and test program in batches of files" ON)
set(CORVANTIS_UNITY_LINES 3000 CACHE STRING "About how many source lines one unity batch holds")

function(corvantis_unity target)
  if(NOT CORVANTIS_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batch 0)
  set(lines 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      continue()
    endif()
    file(STRINGS ${src} content)
    list(LENGTH content count)
    if(lines GREATER 0)
      math(EXPR total "${lines} + ${count}")
      if(total GREATER CORVANTIS_UNITY_LINES)
        math(EXPR batch "${batch} + 1")
        set(lines 0)
      endif()
    endif()
    math(EXPR lines "${lines} + ${count}")
    set_property(SOURCE ${src} PROPERTY UNITY_GROUP ${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A batch is one translation unit, so GCC takes a class of one file that uses a type
  # of another file's unnamed namespace (a test fixture, say) for a header's class.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# corvantis_library(name DIRS dir... LINK target... [EXCLUDE file...])
# Sources are every .cpp/.h directly inside the folders (not their subfolders,
# which are libraries of their own), so adding a file needs no edit here. EXCLUDE
# names files (relative to the source tree) that belong to another target.
function(corvantis_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// nothing here yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_compile_options(${name} PRIVATE ${CORVANTIS_WARNINGS})
  corvantis_use_pch(${name})
  corvantis_unity(${name})
endfunction()

function(corvantis_use_pch target)
  set(headers ${CORVANTIS_PCH_STD} <QtCore>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links MATCHES "Widgets|corvantis_ui|corvantis_windows|corvantis_report_engine")
    list(APPEND headers <QtGui> <QtWidgets>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
