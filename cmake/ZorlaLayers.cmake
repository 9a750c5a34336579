# Layers as libraries. Every library names its files one by one and links only the layers below
# it. Two checks hold the order:
# - each library is linked once more, whole, as a shared object with --no-undefined against only
#   what it links: a call into a layer above is an undefined symbol there;
# - zorla_check_layers() adds a build step (cmake/CheckLayers.cmake) that fails when a file
#   includes a header of a layer its target does not link, or when a source file under the
#   layers' folders is listed nowhere.

# zorla_library(name LIBS <libraries below and outside libraries> SOURCES <files relative to the root>)
function(zorla_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZORLA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  zorla_layer(${name} LIBRARY FILES ${ARG_SOURCES} LIBS ${ARG_LIBS} INCLUDES ${PROJECT_SOURCE_DIR})

  if(NOT ZORLA_SANITIZE) # shared objects leave the sanitizer runtime undefined
    set(empty ${PROJECT_BINARY_DIR}/link_check.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// The link checks' own translation unit.\nnamespace {}\n")
    endif()
    add_library(${name}_link_check SHARED ${empty})
    target_link_libraries(${name}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
    target_link_options(${name}_link_check PRIVATE LINKER:--no-undefined LINKER:--strip-debug)
    set_target_properties(${name}_link_check PROPERTIES AUTOMOC OFF AUTORCC OFF)
  endif()
endfunction()

# Records a target for the layer check: its files (absolute), the targets it links, its include
# folders (where "..." includes are looked up after the including file's own folder, <...> ones
# only there).
function(zorla_layer name)
  cmake_parse_arguments(ARG "LIBRARY" "" "FILES;LIBS;INCLUDES" ${ARGN})
  set(below)
  foreach(lib ${ARG_LIBS})
    if(lib MATCHES "^zorla_")
      list(APPEND below ${lib})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZORLA_LAYER_TARGETS ${name})
  set_property(GLOBAL PROPERTY ZORLA_LAYER_${name}_FILES ${ARG_FILES})
  set_property(GLOBAL PROPERTY ZORLA_LAYER_${name}_LIBS ${below})
  set_property(GLOBAL PROPERTY ZORLA_LAYER_${name}_INCLUDES ${ARG_INCLUDES})
  set_property(GLOBAL PROPERTY ZORLA_LAYER_${name}_LIBRARY ${ARG_LIBRARY})
endfunction()

# Everything `name` may include: its own layer and every layer it links, directly or not.
function(zorla_layer_closure name out)
  set(result ${name})
  get_property(libs GLOBAL PROPERTY ZORLA_LAYER_${name}_LIBS)
  foreach(lib ${libs})
    zorla_layer_closure(${lib} sub)
    list(APPEND result ${sub})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The check as a build step; `folders` (relative to the root) must hold only listed sources.
function(zorla_check_layers)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  get_property(targets GLOBAL PROPERTY ZORLA_LAYER_TARGETS)
  set(data "set(ROOT \"${PROJECT_SOURCE_DIR}\")\nset(FOLDERS \"${ARG_FOLDERS}\")\nset(TARGETS \"${targets}\")\n")
  set(all_files)
  foreach(t ${targets})
    get_property(files GLOBAL PROPERTY ZORLA_LAYER_${t}_FILES)
    get_property(includes GLOBAL PROPERTY ZORLA_LAYER_${t}_INCLUDES)
    get_property(library GLOBAL PROPERTY ZORLA_LAYER_${t}_LIBRARY)
    zorla_layer_closure(${t} allowed)
    string(APPEND data "set(${t}_FILES \"${files}\")\nset(${t}_ALLOWED \"${allowed}\")\n"
                       "set(${t}_INCLUDES \"${includes}\")\nset(${t}_LIBRARY ${library})\n")
    list(APPEND all_files ${files})
  endforeach()
  list(REMOVE_DUPLICATES all_files)
  set(data_file ${PROJECT_BINARY_DIR}/layers.cmake)
  file(WRITE ${data_file} "${data}")
  set(stamp ${PROJECT_BINARY_DIR}/layers.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DDATA=${data_file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${all_files} ${data_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                     COMMENT "Checking the layers" VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${stamp})
endfunction()
