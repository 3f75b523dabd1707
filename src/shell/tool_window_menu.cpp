/*
 * Creates the tool window on demand, docks it beside the main window and keeps three menu items in
 * step with it. Create installs callbacks on the window, so closing it by any route that sends a
 * close event comes back to Closed, which resets the items. The window deletes itself on closing,
 * and the QPointer window_ then turns null, which the other methods test.
 */
#include "shell/tool_window_menu.h"

#include <QAction>
#include <QScreen>
#include <algorithm>

namespace quillfen {

QPoint DockedPlace(const TwipsRect& mainWindow, bool mainMaximised, int screenWidth,
                   int toolWidth) {
    if (mainMaximised) {
        return {screenWidth - toolWidth - 20, 600};
    }
    // A main window at left 3000 puts a tool window 1584 wide at 1416. At left 1000 the result
    // would be negative, so 0 is used and the two overlap.
    return {std::max(0, mainWindow.left - toolWidth), std::max(0, mainWindow.top)};
}

ToolWindowMenu::ToolWindowMenu(QWidget& mainWindow, const MenuItems& items, EditorBuffer& editor,
                               const TwipsScale& scale)
    : main_(mainWindow),
      visible_(*items.at("TMVisible")),
      align_(*items.at("TMAlign")),
      always_(*items.at("TMAlways")),
      editor_(editor),
      scale_(scale) {}

ToolWindowMenu::~ToolWindowMenu() {
    // window_ is null if the window has already been closed and destroyed, and deleting null does
    // nothing.
    delete window_;
}

void ToolWindowMenu::Visible() {
    // The item's check follows the window's existence, whatever the click did
    // to it.
    if (window_) {
        // The close event runs Closed, which clears the check mark.
        window_->close();
    } else {
        Show();
    }
}

void ToolWindowMenu::Show() {
    if (!window_) {
        Create();
        window_->show();
        // Docked again now that the window system has given it its frame, so
        // that the frames touch.
        AlignToolWindow();
    } else {
        window_->show();
    }
}

void ToolWindowMenu::AlwaysOnTop() {
    // The item toggles its own check mark when chosen.
    if (!window_) {
        return;
    }
    // The current frame is passed along, so only the band changes and not the place.
    PlaceInBand(*window_, always_.isChecked(), window_->frameGeometry());
}

void ToolWindowMenu::AlignToolWindow() {
    if (!visible_.isChecked() || !window_) {
        return;
    }
    const QScreen* screen = main_.screen();
    // Converted to twips because DockedPlace works in twips throughout.
    const int screenWidth = screen->geometry().width() * scale_.TwipsPerPixelX;
    const int toolWidth = OuterTwips(*window_, scale_).width;
    const QPoint place =
        DockedPlace(OuterTwips(main_, scale_), main_.isMaximized(), screenWidth, toolWidth);
    // Only the corner is used, so the zero width and height do not matter.
    window_->move(ToPixels({place.x(), place.y(), 0, 0}, scale_).topLeft());
}

void ToolWindowMenu::Create() {
    window_ = new HTML_Tools(editor_, hooks_, scale_, &main_);
    window_->onClosed = [this] { Closed(); };
    window_->onAlignKey = [this] { AlignToolWindow(); };
    // Must come before AlignToolWindow below, which returns at once while this item is unchecked.
    visible_.setChecked(true);
    align_.setVisible(true);
    always_.setVisible(true);
    AlignToolWindow();
}

// window_ is not reset here: the window still exists during its close event.
void ToolWindowMenu::Closed() {
    visible_.setChecked(false);
    align_.setVisible(false);
    always_.setVisible(false);
}

}  // namespace quillfen
