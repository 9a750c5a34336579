# The layer check on a scratch tree of two layers, `low` and `high` (high links low), one include
# line at a time: an include of the layer above or of a file no target lists fails in either
# form; an include of the layer below, of a system header or of the file's own folder passes.
# Run as cmake -DWORK=<scratch folder> -P CheckLayersTest.cmake.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/low/Low.h "#pragma once\n")
file(WRITE ${WORK}/high/High.h "#pragma once\n")
file(WRITE ${WORK}/high/Unlisted.h "#pragma once\n")
file(WRITE ${WORK}/layers.cmake "set(ROOT \"${WORK}\")
set(FOLDERS \"\")
set(TARGETS \"low;high\")
set(low_FILES \"${WORK}/low/Low.h;${WORK}/low/Low.cpp\")
set(low_ALLOWED \"low\")
set(low_INCLUDES \"${WORK}\")
set(low_LIBRARY ON)
set(high_FILES \"${WORK}/high/High.h;${WORK}/high/High.cpp\")
set(high_ALLOWED \"high;low\")
set(high_INCLUDES \"${WORK}\")
set(high_LIBRARY ON)
")

# file|include line|expected
set(cases
  "low/Low.cpp|#include \"high/High.h\"|fails"
  "low/Low.cpp|#include <high/High.h>|fails"
  "low/Low.cpp|  #  include <high/High.h> // spaced|fails"
  "low/Low.h|#include <high/High.h>|fails"
  "high/High.cpp|#include <high/Unlisted.h>|fails"
  "high/High.cpp|#include <low/Low.h>|passes"
  "high/High.cpp|#include \"High.h\"|passes"
  "low/Low.cpp|#include <vector>|passes"
  "low/Low.cpp|#include <high>|passes"
)
set(wrong "")
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 line)
  list(GET case 2 expected)
  file(WRITE ${WORK}/low/Low.cpp "")
  file(WRITE ${WORK}/high/High.cpp "")
  file(WRITE ${WORK}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DDATA=${WORK}/layers.cmake -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(got passes)
  elseif(out MATCHES "Layer check failed")
    set(got fails)
  else()
    set(got "stops: ${out}")
  endif()
  if(NOT got STREQUAL expected)
    string(APPEND wrong "  ${file}: ${line}: ${got}, expected ${expected}\n")
  endif()
  file(WRITE ${WORK}/low/Low.h "#pragma once\n")
endforeach()
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "Layer check fixture:\n${wrong}")
endif()
