# Fails when a file includes a header of a layer above its own, or beside it.
#   cmake -DROOT=<source folder> [-DSTAMP=<file>] -P scripts/check-layers.cmake
# The build runs it before it compiles anything (CMakeLists.txt), and again
# whenever a source file changes; STAMP is the file it then touches.
#
# Every `#include <...>` and `#include "..."` of every .cpp and .h under src/,
# tests/, bench/ and fuzz/ is read. An include names a header of the project
# when it is found next to the file, under src/ or under the file's own tree
# (tests/, bench/); failing that, when its first folder is a layer's name.
# Anything else (Qt, the standard library, the system) is not looked at.
#
# A file's place is its folder:
#   src/<layer>/      that layer
#   tests/<layer>/    that layer's tests: what the layer may use, tests/support
#                     and the other tests of its layer and of the layers below
#   tests/support/    the fixtures every test may use: core only
#   tests/reliability the program as a whole under faults: as shell
#   bench/            what quillfen_bench links (shell, so every layer) and
#                     bench/support
#   fuzz/             what the fuzz targets link: the logic, no toolkit layer
# Layers side by side (document, maintenance and builders; ui and the logic
# above core) do not include each other. A layer whose folder does not exist
# yet checks nothing.

cmake_minimum_required(VERSION 3.21)

# The layers from the bottom up, each with the layers it may include besides
# itself. The libraries in CMakeLists.txt link the same way.
set(LAYERS "")
macro(layer name)
    list(APPEND LAYERS ${name})
    set(MAY_INCLUDE_${name} ${ARGN} ${name})
endmacro()
layer(core)
layer(settings core)
layer(document core settings)
layer(maintenance core settings)
layer(builders core settings)
layer(session core settings document maintenance builders)
layer(ui core)
layer(windows core settings document maintenance builders ui)
layer(shell core settings document maintenance builders session ui windows)

# The places outside src/ that are not a layer's tests.
set(MAY_INCLUDE_tests/support core tests/support)
set(MAY_INCLUDE_tests/reliability ${MAY_INCLUDE_shell} tests/support tests/reliability)
set(MAY_INCLUDE_bench ${MAY_INCLUDE_shell} bench)
set(MAY_INCLUDE_fuzz core settings document maintenance builders session fuzz)

if(NOT ROOT)
    message(FATAL_ERROR "check-layers: give the source folder as -DROOT=<folder>")
endif()
file(REAL_PATH ${ROOT} ROOT)

# The place of a path relative to ROOT: a layer's name (for its sources and
# for its tests), or tests/<folder>, bench, fuzz; "" for any other path.
function(place_of path out)
    set(place "")
    if(path MATCHES "^(src|tests)/([^/]+)/" AND CMAKE_MATCH_2 IN_LIST LAYERS)
        set(place ${CMAKE_MATCH_2})
    elseif(path MATCHES "^tests/([^/]+)/")
        set(place tests/${CMAKE_MATCH_1})
    elseif(path MATCHES "^(bench|fuzz)/")
        set(place ${CMAKE_MATCH_1})
    endif()
    set(${out} "${place}" PARENT_SCOPE)
endfunction()

# The place of the header `included` names, for a file in folder `folder`
# (relative to ROOT) whose tree (src, tests, bench or fuzz) is `tree`.
function(place_of_include included folder tree out)
    foreach(base ${ROOT}/${folder} ${ROOT}/src ${ROOT}/${tree})
        if(EXISTS ${base}/${included} AND NOT IS_DIRECTORY ${base}/${included})
            file(REAL_PATH ${base}/${included} found)
            file(RELATIVE_PATH found ${ROOT} ${found})
            place_of(${found} place)
            set(${out} "${place}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(place "")
    if(included MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST LAYERS)
        set(place ${CMAKE_MATCH_1})
    endif()
    set(${out} "${place}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h)
list(SORT files)
set(faults "")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
foreach(file ${files})
    place_of(${file} place)
    string(REGEX MATCH "^[^/]+" tree ${file})
    set(allowed ${MAY_INCLUDE_${place}})
    if(file MATCHES "^tests/" AND place IN_LIST LAYERS)
        list(APPEND allowed tests/support)
    endif()
    if(place STREQUAL "" OR NOT DEFINED MAY_INCLUDE_${place})
        string(APPEND faults "\n  ${file}: its folder has no place in the layer order")
        continue()
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    file(STRINGS ${ROOT}/${file} lines REGEX "${include_line}")
    foreach(line ${lines})
        string(REGEX MATCH "${include_line}" line "${line}")
        set(included ${CMAKE_MATCH_1})
        place_of_include(${included} ${folder} ${tree} target)
        if(NOT "${target}" STREQUAL "" AND NOT target IN_LIST allowed)
            string(APPEND faults "\n  ${file} (${place}) includes ${included} (${target})")
        endif()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "includes that run up the layers:${faults}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
else()
    message(STATUS "check-layers: every include runs downward")
endif()
