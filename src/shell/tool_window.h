#pragma once

#include <QWidget>
#include <functional>

#include "core/editor_buffer.h"
#include "shell/window_geometry.h"

class QPushButton;

namespace quillfen {

// The builders behind the tool window's buttons. Each opens its dialog,
// inserts what the user composed and gives the editor the focus back; an
// empty one does nothing.
struct ToolButtonHooks {
    std::function<void()> heading;
    std::function<void()> paragraph;
    std::function<void()> normalList;
    std::function<void()> definitionList;
    std::function<void()> linkAnchor;
    std::function<void()> image;
    std::function<void()> table;
    std::function<void()> form;
};

// What the buttons do; the Insert menu runs the same. The two that no
// builder owns, and a builder's run.
void InsertHorizontalRule(EditorBuffer& editor);
void InsertLineBreak(EditorBuffer& editor);
void RunBuilder(const std::function<void()>& builder);

// The palette of ten buttons beside the main window. Destroyed when closed.
class HTML_Tools : public QWidget {
    Q_OBJECT

  public:
    // The outer size, in twips.
    static constexpr int kWidth = 1584;
    static constexpr int kHeight = 4248;

    HTML_Tools(EditorBuffer& editor, const ToolButtonHooks& hooks, const TwipsScale& scale,
               QWidget* parent = nullptr);

    // Runs when the window closes, before it is destroyed.
    std::function<void()> onClosed;
    // Runs on the q key of the Table button.
    std::function<void()> onAlignKey;

    QPushButton* ruleButton;
    QPushButton* headingButton;
    QPushButton* lineBreakButton;
    QPushButton* paragraphButton;
    QPushButton* imageButton;
    QPushButton* linkButton;
    QPushButton* definitionListButton;
    QPushButton* normalListButton;
    QPushButton* formButton;
    QPushButton* tableButton;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EditorBuffer& editor_;
    const ToolButtonHooks& hooks_;
};

}  // namespace quillfen
