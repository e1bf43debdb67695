# Fails when a C++ source is not formatted as the committed .clang-format says: every .cpp, .cc,
# .h and .hpp under the given folders, tests/fixtures left out (its files are data, some of them
# crooked on purpose, see tests/fixtures/format).
#
#   cmake -DROOT=<source tree> -DFOLDERS="src;tests;bench;fuzz" [-DSTYLE=<.clang-format>]
#         [-DCLANG_FORMAT=<program>] -P check_format.cmake
#
# The formatter is Debian's clang-format (scripts/setup.sh installs it); another major version
# may lay some lines out differently, so the check names the version it ran.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check_format: give -DROOT=<source tree> (got '${ROOT}')")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT FOLDERS)
  message(FATAL_ERROR "check_format: give -DFOLDERS=<folders of ROOT to check>")
endif()
if(NOT STYLE)
  set(STYLE "${ROOT}/.clang-format")
endif()
if(NOT EXISTS "${STYLE}")
  message(FATAL_ERROR "check_format: no style file ${STYLE}")
endif()
if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT clang-format)
endif()
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "check_format: clang-format is not installed (scripts/setup.sh installs it)")
endif()

set(files)
foreach(folder ${FOLDERS})
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    message(FATAL_ERROR "check_format: no folder ${ROOT}/${folder}")
  endif()
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc"
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp")
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "^tests/fixtures/")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "check_format: no sources in ${FOLDERS} of ${ROOT}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
# One run over every file; each unformatted place is reported as "<file>:<line>:<col>: error".
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "--style=file:${STYLE}" ${files}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE result ERROR_VARIABLE report
                OUTPUT_QUIET)

set(bad)
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (error|warning)" places "${report}")
foreach(place ${places})
  string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning)$" "" f "${place}")
  list(APPEND bad "${f}")
endforeach()
list(REMOVE_DUPLICATES bad)
list(LENGTH bad badCount)

if(badCount GREATER 0)
  foreach(f ${bad})
    message("${f}: not formatted")
  endforeach()
  list(JOIN bad " " badList)
  message(FATAL_ERROR "check_format: ${badCount} of ${count} file(s) not formatted by ${STYLE} "
                      "(${version}); fix with: clang-format -i ${badList}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_format: clang-format failed (${result}):\n${report}")
endif()
message(STATUS "check_format: ${count} sources formatted by ${STYLE} (${version})")
