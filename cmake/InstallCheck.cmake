# `cmake --install` of a build into a scratch prefix puts the program, the udev rule and the desktop
# entry in their usual places; the desktop entry is validated where desktop-file-validate is found.
# Run as cmake -DBUILD=<build folder> -DPREFIX=<scratch prefix> -P InstallCheck.cmake.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(program ${PREFIX}/bin/ZorlaTools)
set(rule ${PREFIX}/lib/udev/rules.d/70-zorla-programmer.rules)
set(entry ${PREFIX}/share/applications/zorla-tools.desktop)
set(missing "")
foreach(f ${program} ${rule} ${entry})
  if(NOT EXISTS ${f})
    string(APPEND missing "  ${f}\n")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "Not installed:\n${missing}")
endif()

execute_process(COMMAND test -x ${program} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${program} is not executable")
endif()

file(READ ${rule} text)
if(NOT text MATCHES "ATTRS{idVendor}==\"04d8\", ATTRS{idProduct}==\"0066\"")
  message(FATAL_ERROR "${rule} does not match the programmer")
endif()

file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=ZorlaTools")
  message(FATAL_ERROR "${entry}: ${exec}, expected Exec=ZorlaTools")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry}:\n${out}")
  endif()
endif()
