# Fails when a source reaches a header by a relative path instead of through the include roots
# of its layer: "../x.h", "./x.h", a path with a ".." in it ("engine/../shell/x.h" goes out of
# the engine's root into a folder the engine must not see), or a path through src/. The layers
# are kept apart only by what each one's include roots hold, so such an include would be a way
# around them.
#
#   cmake -DSOURCES=<folder>[;<folder>...] [-DEXCLUDE=<regex of paths>] -P check_include_paths.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCES)
  message(FATAL_ERROR "check_include_paths: give -DSOURCES=<folder>[;<folder>...]")
endif()

set(files)
foreach(folder ${SOURCES})
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "check_include_paths: no folder ${folder}")
  endif()
  file(GLOB_RECURSE found "${folder}/*.cpp" "${folder}/*.cc" "${folder}/*.h" "${folder}/*.hpp")
  list(APPEND files ${found})
endforeach()
if(EXCLUDE)  # e.g. the tests' fixtures, some of them wrong on purpose
  list(FILTER files EXCLUDE REGEX "${EXCLUDE}")
endif()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "check_include_paths: no sources in ${SOURCES}")
endif()

set(found 0)
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]*)[>\"]")
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "^\\.\\.?/" OR path MATCHES "/\\.\\.?/" OR path MATCHES "(^|/)src/")
      message("${f}: includes by a relative path: ${line}")
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "check_include_paths: ${found} include(s) by a relative path; include "
                      "through the layer's roots (\"engine/...\", \"core/...\", \"support/...\")")
endif()
message(STATUS "check_include_paths: ${count} sources, every include goes through an include root")
