#pragma once

#include <QPointer>

#include "shell/menu_table.h"
#include "shell/tool_window.h"
#include "shell/window_geometry.h"

namespace quillfen {

// Where the docking rule puts the tool window, in twips: against the main
// window's left edge at its top, kept on the screen; or, with the main window
// maximised, near the screen's right edge.
QPoint DockedPlace(const TwipsRect& mainWindow, bool mainMaximised, int screenWidth, int toolWidth);

// Shows, closes, docks and raises the tool window from the Tools > Tool Window
// items, and keeps those items in step with the window's existence.
class ToolWindowMenu {
  public:
    ToolWindowMenu(QWidget& mainWindow, const MenuItems& items, EditorBuffer& editor,
                   const TwipsScale& scale);
    ~ToolWindowMenu();
    ToolWindowMenu(const ToolWindowMenu&) = delete;
    ToolWindowMenu& operator=(const ToolWindowMenu&) = delete;

    // Tools > Tool Window > Visible.
    void Visible();
    // Shows the window, creating it first when it does not exist.
    void Show();
    // Tools > Tool Window > Always On Top.
    void AlwaysOnTop();
    // Tools > Tool Window > Align, the Table button's q key and the load step.
    void AlignToolWindow();

    // The window while it exists.
    HTML_Tools* Window() const { return window_; }
    // The buttons' builders, shared by every tool window created.
    ToolButtonHooks& Hooks() { return hooks_; }

  private:
    void Create();
    void Closed();

    QWidget& main_;
    QAction& visible_;
    QAction& align_;
    QAction& always_;
    EditorBuffer& editor_;
    TwipsScale scale_;
    ToolButtonHooks hooks_;
    QPointer<HTML_Tools> window_;
};

}  // namespace quillfen
