/*
 * Moves the process into a temporary home before the tests run.
 */
#include <gtest/gtest.h>

#include "support/temp_home.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quillfen::testing::UseTemporaryHome();
    return RUN_ALL_TESTS();
}
