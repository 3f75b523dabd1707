/*
 * Lays out a fixed column of ten buttons and connects each to an action on the editor. Eight run a
 * builder from the shared hooks through RunBuilder, while the rule and the line break insert their
 * markup directly. Closing the window reports through onClosed and then destroys it, and a key
 * filter on the Table button reports through onAlignKey.
 */
#include "shell/tool_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "core/insert_markup.h"

namespace quillfen {

HTML_Tools::HTML_Tools(EditorBuffer& editor, const ToolButtonHooks& hooks, const TwipsScale& scale,
                       QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor),
      hooks_(hooks) {
    setObjectName("HTML_Tools");
    setWindowTitle("Tools");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ToPixels({0, 0, kWidth, kHeight}, scale).size());

    // Top to bottom; creation order is also the tab order.
    struct Button {
        // A reference to the pointer member, so that the loop below can store each new button in
        // its own field.
        QPushButton*& member;
        const char* name;
        const char* caption;
        std::function<void()> run;
    };
    // The lambdas read hooks_ at the click, so a builder set after the window was made still takes
    // effect. As hooks_ is a reference, the hooks must outlive the window.
    const Button buttons[] = {
        {headingButton, "Command2", "Heading", [this] { RunBuilder(hooks_.heading); }},
        {ruleButton, "Command1", "Horizontal Rule", [this] { InsertHorizontalRule(editor_); }},
        {paragraphButton, "Command4", "Paragraph", [this] { RunBuilder(hooks_.paragraph); }},
        {lineBreakButton, "Command3", "Line Break", [this] { InsertLineBreak(editor_); }},
        {normalListButton, "Command8", "Normal List", [this] { RunBuilder(hooks_.normalList); }},
        {definitionListButton, "Command7", "Definition List",
         [this] { RunBuilder(hooks_.definitionList); }},
        {linkButton, "Command6", "Link / Anchor", [this] { RunBuilder(hooks_.linkAnchor); }},
        {imageButton, "Command5", "Image", [this] { RunBuilder(hooks_.image); }},
        {tableButton, "Command10", "Table", [this] { RunBuilder(hooks_.table); }},
        {formButton, "Command9", "Form", [this] { RunBuilder(hooks_.form); }},
    };
    // Rows are 420 twips apart and 372 high, leaving gaps of 48. The tenth starts at 60 + 9 * 420
    // = 3840 and ends at 4212, within kHeight (4248).
    int top = 60;
    for (const auto& button : buttons) {
        button.member = new QPushButton(QString::fromLatin1(button.caption), this);
        button.member->setObjectName(QString::fromLatin1(button.name));
        button.member->setGeometry(ToPixels({0, top, 1572, 372}, scale));
        connect(button.member, &QPushButton::clicked, this, button.run);
        top += 420;
    }
    // Must follow the loop, which is what gives tableButton its value.
    tableButton->installEventFilter(this);
}

void RunBuilder(const std::function<void()>& builder) {
    // The builder gives the editor the focus back when its window closes.
    if (builder) {
        // Calling an empty std::function would throw, hence the test.
        builder();
    }
}

void InsertHorizontalRule(EditorBuffer& editor) {
    InsertMarkup(editor, "<HR>\r\n");
    // No dialog is involved here to hand the focus back, so it is done directly.
    editor.SetFocus();
}

void InsertLineBreak(EditorBuffer& editor) {
    InsertMarkup(editor, "<BR>\r\n");
    editor.SetFocus();
}

void HTML_Tools::closeEvent(QCloseEvent* event) {
    // Once the event is accepted, WA_DeleteOnClose destroys the window after this handler, so
    // onClosed still finds it alive.
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

bool HTML_Tools::eventFilter(QObject* watched, QEvent* event) {
    // The typed text is compared, not the key code, so a capital Q does not match.
    if (watched == tableButton && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("q")) {
        if (onAlignKey) {
            onAlignKey();
        }
        // The key is consumed even when no onAlignKey is set.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillfen
