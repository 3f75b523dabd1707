#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string_view>

#include "shell/menu_table.h"
#include "shell/resize_rule.h"
#include "shell/window_geometry.h"

class QsciScintilla;

namespace quillfen {

class ScintillaBuffer;
class StatusLine;
class EditorBuffer;

// The document window: the editor (Text1) under the full menu bar.
class Quillfen : public QMainWindow {
    Q_OBJECT

  public:
    // Where the window first appears, outer place and size in twips.
    static constexpr TwipsRect kInitialPlace{2964, 1800, 5784, 6348};

    explicit Quillfen(const TwipsScale& scale, QWidget* parent = nullptr);
    ~Quillfen() override;

    EditorBuffer& Editor();
    // The same buffer, with its signals.
    ScintillaBuffer& Buffer();
    QsciScintilla& EditorWidget() { return *editor_; }
    // The status line in the band the resize rule leaves under the editor.
    StatusLine& Status() { return *status_; }

    // What the menu items run; see MenuCommands.
    MenuCommands& Commands() { return commands_; }
    // The menu item of that name; it must exist.
    QAction& Item(std::string_view name) const { return *items_.find(name)->second; }
    const MenuItems& Items() const { return items_; }

    // The editor's place and wrap width in twips, as the last resize left it.
    const EditorPlacement& Placement() const { return placement_; }

    // Asked on every close request; the window closes only when it answers
    // true. Without it the window closes.
    std::function<bool()> onCloseRequest;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyResizeRule();

    TwipsScale scale_;
    MenuCommands commands_;
    QsciScintilla* editor_;
    StatusLine* status_;
    std::unique_ptr<ScintillaBuffer> buffer_;
    MenuItems items_;
    EditorPlacement placement_;
};

}  // namespace quillfen
