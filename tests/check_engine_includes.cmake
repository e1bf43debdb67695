# Fails when an engine source includes an engine sub-folder its own folder may not include:
# the rule of docs/architecture.md ("Inside the engine"), kept here as a table so that the
# document and the code cannot drift apart. The core (src/engine/*) includes no sub-folder;
# every sub-folder includes the core; besides that a sub-folder includes only those of its
# row. A sub-folder with no row fails too: a new one takes its place in the table (and in the
# document) when it is made.
#
#   cmake -DSOURCES=<src/engine> -P check_engine_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCES OR NOT IS_DIRECTORY "${SOURCES}")
  message(FATAL_ERROR "check_engine_includes: give -DSOURCES=<engine folder> (got '${SOURCES}')")
endif()
get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)

# sub-folder | the other sub-folders it may include (space-separated, - for none)
set(rules
  "anim|-"
  "audio|-"
  "input|physics"
  "particles|-"
  "physics|-"
  "render|particles ui"
  "sprite|input"
  "tween|-"
  "ui|particles"
  "lifecycle|audio render"
)

set(known)
foreach(r ${rules})
  string(REPLACE "|" ";" parts "${r}")
  list(GET parts 0 folder)
  list(APPEND known ${folder})
endforeach()

file(GLOB_RECURSE files RELATIVE "${SOURCES}" "${SOURCES}/*.cpp" "${SOURCES}/*.cc" "${SOURCES}/*.h")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "check_engine_includes: no sources in ${SOURCES}")
endif()

set(found 0)
set(unknown)
foreach(f ${files})
  get_filename_component(dir "${f}" DIRECTORY)
  if(dir STREQUAL "")
    set(from core)
    set(may)
  else()
    string(REGEX REPLACE "/.*" "" from "${dir}")
    if(NOT from IN_LIST known)
      if(NOT from IN_LIST unknown)
        list(APPEND unknown ${from})
        message("${from}/: an engine sub-folder with no row in check_engine_includes.cmake "
                "(and docs/architecture.md)")
        math(EXPR found "${found} + 1")
      endif()
      continue()
    endif()
    foreach(r ${rules})
      string(REPLACE "|" ";" parts "${r}")
      list(GET parts 0 folder)
      list(GET parts 1 allowed)
      if(folder STREQUAL from)
        string(REPLACE " " ";" may "${allowed}")
      endif()
    endforeach()
  endif()
  file(STRINGS "${SOURCES}/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/[^/\"]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"engine/([^/\"]+)/.*" "\\1" to "${line}")
    if(to STREQUAL from OR to IN_LIST may)
      continue()
    endif()
    message("${f}: ${from} includes ${to}/: ${line}")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()

if(found GREATER 0)
  message(FATAL_ERROR "check_engine_includes: ${found} include(s) across the engine's rule in "
                      "${SOURCES}; see docs/architecture.md, \"Inside the engine\"")
endif()
message(STATUS "check_engine_includes: ${count} sources keep the engine's sub-folder rule")
