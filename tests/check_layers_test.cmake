# The layer check on small trees of its own: a tree whose includes all run
# downward passes, and each include planted in it that runs upward, or beside,
# fails the check and is named in its message.
#   cmake -DCHECK=<scripts/check-layers.cmake> -DWORK=<empty folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.21)

# A tree of the project's shape, every include in it allowed. No document
# folder: a layer of the order that has no folder yet checks nothing.
set(GOOD_TREE
    "src/core/text.h|#pragma once\n#include <string>\n"
    "src/core/text.cpp|#include \"core/text.h\"\n#include <QString>\n"
    "src/settings/options.h|#include <core/text.h>\n"
    "src/ui/editor.h|#  include   \"core/text.h\"\n"
    "src/windows/dialog.h|#include \"ui/editor.h\"\n#include \"settings/options.h\"\n"
    "src/shell/main_window.h|#include \"windows/dialog.h\"\n"
    "src/shell/main.cpp|#include \"shell/main_window.h\"\n"
    "tests/support/temp_home.h|#include \"core/text.h\"\n"
    "tests/core/contract.h|#include \"support/temp_home.h\"\n"
    "tests/ui/editor_test.cpp|#include \"core/contract.h\"\n#include \"ui/editor.h\"\n"
    "tests/shell/fixture.h|#include \"shell/main_window.h\"\n"
    "tests/reliability/faults_test.cpp|#include \"shell/fixture.h\"\n"
    "bench/support/page.h|#include <string>\n"
    "bench/window_bench.cpp|#include \"support/page.h\"\n#include \"shell/main_window.h\"\n"
    "fuzz/fuzz_check.h|#include <cstdlib>\n"
    "fuzz/text_fuzz.cpp|#include \"fuzz_check.h\"\n#include \"settings/options.h\"\n")

# Each case: the file planted in the good tree, its text, and what the check's
# message must say of it.
set(BAD_CASES
    "src/core/planted.cpp|#include <shell/main_window.h>\n|src/core/planted.cpp (core) includes shell/main_window.h (shell)"
    "src/core/planted.cpp|#include \"shell/main_window.h\"\n|src/core/planted.cpp (core) includes shell/main_window.h (shell)"
    "src/core/planted.cpp|#include \"../shell/main_window.h\"\n|src/core/planted.cpp (core) includes ../shell/main_window.h (shell)"
    "src/core/planted.h|  #  include <ui/editor.h>\n|src/core/planted.h (core) includes ui/editor.h (ui)"
    "src/core/planted.h|#include \"shell/not_there_yet.h\"\n|src/core/planted.h (core) includes shell/not_there_yet.h (shell)"
    "src/maintenance/planted.h|#include \"builders/fragment.h\"\n|src/maintenance/planted.h (maintenance) includes builders/fragment.h (builders)"
    "src/ui/planted.h|#include \"settings/options.h\"\n|src/ui/planted.h (ui) includes settings/options.h (settings)"
    "src/extra/planted.h|#include <string>\n|src/extra/planted.h: its folder has no place in the layer order"
    "tests/core/planted_test.cpp|#include \"ui/editor.h\"\n|tests/core/planted_test.cpp (core) includes ui/editor.h (ui)"
    "tests/core/planted_test.cpp|#include \"shell/fixture.h\"\n|tests/core/planted_test.cpp (core) includes shell/fixture.h (shell)"
    "tests/core/planted_test.cpp|#include \"reliability/faults.h\"\n|tests/core/planted_test.cpp (core) includes reliability/faults.h (tests/reliability)"
    "tests/support/planted.h|#include \"settings/options.h\"\n|tests/support/planted.h (tests/support) includes settings/options.h (settings)"
    "fuzz/planted_fuzz.cpp|#include <ui/editor.h>\n|fuzz/planted_fuzz.cpp (fuzz) includes ui/editor.h (ui)")

# Writes the good tree into a fresh `root`, and `planted` (path|text) if given.
function(write_tree root planted)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/tests/reliability)
    file(WRITE ${root}/tests/reliability/faults.h "#pragma once\n")
    foreach(entry ${GOOD_TREE} ${planted})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 path)
        list(GET parts 1 text)
        file(WRITE ${root}/${path} "${text}")
    endforeach()
endfunction()

function(run_check root result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
write_tree(${WORK}/good "")
run_check(${WORK}/good code output)
if(NOT code EQUAL 0)
    string(APPEND failures "\nthe good tree fails the check:\n${output}")
endif()

set(n 0)
foreach(case ${BAD_CASES})
    math(EXPR n "${n} + 1")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    list(GET parts 2 expected)
    write_tree(${WORK}/bad${n} "${path}|${text}")
    run_check(${WORK}/bad${n} code output)
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    string(FIND "${flat}" "${expected}" at)
    if(code EQUAL 0)
        string(APPEND failures "\n${path} with ${text} passes the check")
    elseif(at EQUAL -1)
        string(APPEND failures "\n${path}: the message does not say \"${expected}\":\n${output}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "the layer check is wrong:${failures}")
endif()
message(STATUS "the layer check passes the good tree and fails each of ${n} planted includes")
