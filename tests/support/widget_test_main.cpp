/*
 * Prepares the environment before QApplication is constructed, because Qt reads it then; a
 * platform already set is kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/temp_home.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widget tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    quillfen::testing::UseTemporaryHome();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
