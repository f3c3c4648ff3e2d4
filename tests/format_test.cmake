# Checks that every C++ source of the project is formatted as .clang-format says. Run as
#   cmake -DROOT=<source tree> -DCLANG_FORMAT=<clang-format> -P format_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "ROOT and CLANG_FORMAT must be set (scripts/setup installs clang-format)")
endif()

set(sources)
foreach(folder framework utility tables charts app tests tools bench fuzz)
  file(GLOB_RECURSE found "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "/tests/data/")

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message("${errors}")
  message(FATAL_ERROR "some sources are not formatted: run clang-format -i on them")
endif()
list(LENGTH sources count)
message("${count} sources formatted as .clang-format says")
