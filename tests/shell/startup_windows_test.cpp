#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "shell/application_fixture.h"

namespace quillfen::testing {
namespace {

// Every window that exists apart from the menus of a menu bar, by object
// name or else by class, sorted.
std::vector<std::string> Windows() {
    std::vector<std::string> names;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QMenu*>(widget) == nullptr) {
            names.push_back(widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                           : widget->objectName().toStdString());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StartupWindowsTest : public ApplicationTest {};

// Start-up creates the windows of its own steps and no other: every builder
// window, message box and file dialog waits for its first use.
TEST_F(StartupWindowsTest, OnlyTheStartUpWindowsExistAfterwards) {
    WriteSettings(SettingsLine());
    const std::vector<std::string> before = Windows();
    Start();
    std::vector<std::string> created = Windows();
    for (const std::string& name : before) {
        if (const auto left = std::find(created.begin(), created.end(), name);
            left != created.end()) {
            created.erase(left);
        }
    }
    EXPECT_EQ(created,
              (std::vector<std::string>{"HTML_DocSet", "HTML_Options", "HTML_Tools", "Quillfen"}));
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
}  // namespace quillfen::testing
