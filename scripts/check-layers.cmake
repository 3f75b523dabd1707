# Fails when a file under src/ includes a header of a layer above its own.
#   cmake -DROOT=<source folder> -P scripts/check-layers.cmake
#
# A file's layer is its folder. From the bottom up:
#   core < settings < document (the page's life) < session           the logic
#   core < settings < maintenance, builders (fragments) < session
#   core < ui                                    the toolkit adapter
#   windows: the logic below session, and ui
#   shell: everything
# Layers side by side (document, maintenance and builders) do not include
# each other.
# The libraries in CMakeLists.txt link the same way.

cmake_minimum_required(VERSION 3.21)

set(MAY_INCLUDE_core core)
set(MAY_INCLUDE_settings core settings)
set(MAY_INCLUDE_maintenance core settings maintenance)
set(MAY_INCLUDE_builders core settings builders)
set(MAY_INCLUDE_document core settings document)
set(MAY_INCLUDE_session core settings document maintenance builders session)
set(MAY_INCLUDE_ui core ui)
set(MAY_INCLUDE_windows core settings document maintenance builders ui windows)
set(MAY_INCLUDE_shell core settings document maintenance builders session ui windows shell)

if(NOT ROOT)
    message(FATAL_ERROR "check-layers: give the source folder as -DROOT=<folder>")
endif()

# The layer of a path relative to src/, or "" when its folder is not in src/.
function(layer_of path out)
    set(layer "")
    if(path MATCHES "^([^/]+)/" AND IS_DIRECTORY ${ROOT}/src/${CMAKE_MATCH_1})
        set(layer ${CMAKE_MATCH_1})
    endif()
    set(${out} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
list(SORT files)
set(faults "")
foreach(file ${files})
    layer_of(${file} layer)
    if(NOT DEFINED MAY_INCLUDE_${layer})
        string(APPEND faults "\n  src/${file}: its folder has no place in the layer order")
        continue()
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
        # A name without a folder is found next to the file that includes it.
        if(NOT included MATCHES "/" AND EXISTS ${ROOT}/src/${folder}/${included})
            set(included ${folder}/${included})
        endif()
        layer_of(${included} target)
        if(target STREQUAL "")
            continue()
        endif()
        if(NOT target IN_LIST MAY_INCLUDE_${layer})
            string(APPEND faults
                   "\n  src/${file} (${layer}) includes \"${included}\" (${target})")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "includes that run up the layers:${faults}")
endif()
message(STATUS "check-layers: every include under src/ runs downward")
