/*
 * Installs Qt's own translations under a German default locale and checks that texts of two Qt
 * contexts turn German, and that removing the translator brings English back.
 */
#include "ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace quillfen {
namespace {

TEST(QtTranslations, QtsOwnTextsSpeakTheUsersLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance());
    // Restored before the assertion below can end the test, so later tests keep their locale.
    QLocale::setDefault(before);
    ASSERT_NE(translator, nullptr) << "Qt's German translations are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

}  // namespace
}  // namespace quillfen
