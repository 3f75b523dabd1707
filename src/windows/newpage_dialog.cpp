/*
 * Shows a form for a title and some text, and turns them into a whole new page in the editor's
 * buffer. The constructor builds the widgets, lays them out and connects the two buttons; nothing
 * reaches the buffer until Create runs. Create stops at an empty title, and otherwise replaces
 * both the text and the format of the buffer before it closes the window.
 */
#include "windows/newpage_dialog.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/easy_page.h"
#include "core/line_ends.h"

namespace quillfen {
namespace {

// One pixel of an etched separator: a dark line over a light one.
QFrame* SeparatorLine(QRgb colour) {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // Without this a plain child widget does not paint its Window colour, and the line would be
    // invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    line->setPalette(palette);
    return line;
}

// Zero spacing makes the two lines touch, so they read as one groove two pixels high.
QVBoxLayout* Separator(QFrame* dark, QFrame* light) {
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(dark);
    pair->addWidget(light);
    return pair;
}

}  // namespace

// The widgets are made without a parent and become children of the window when the layouts are
// attached to it. The buffer is held by reference and must outlive the window.
HTML_NewPage::HTML_NewPage(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksFocusedButton),
      buffer_(buffer),
      titleLabel_(Named(new QLabel(QStringLiteral("Enter a Title for the Page")), "Label1")),
      titleField_(Named(new QLineEdit, "NewTitle")),
      titleRuleDark_(Named(SeparatorLine(0x808080), "Line1")),
      titleRuleLight_(Named(SeparatorLine(0xE0E0E0), "Line2")),
      textLabel_(Named(new QLabel(QStringLiteral(
                           "Enter the Text of the Page (Use \"Enter\" key to separate paragraphs.  "
                           "You can add Headings, Separators, Images, Links, Tables and Other "
                           "Effects Later)")),
                       "Label2")),
      textField_(Named(new MultiLineField, "NewText")),
      textRuleDark_(Named(SeparatorLine(0x808080), "Line3")),
      textRuleLight_(Named(SeparatorLine(0xE0E0E0), "Line4")),
      createButton_(Named(new QPushButton(QStringLiteral("Create")), "Command2")),
      cancelButton_(Named(new QPushButton(QStringLiteral("Cancel")), "Command1")) {
    setObjectName(QStringLiteral("HTML_NewPage"));
    setWindowTitle(QStringLiteral("Quillfen - Create New Page"));

    // Neither button is the default: Enter in the title does nothing.
    titleLabel_->setBuddy(titleField_);
    textLabel_->setBuddy(textField_);
    createButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    textLabel_->setWordWrap(true);
    textField_->setMinimumSize(480, 220);
    connect(createButton_, &QPushButton::clicked, this, &HTML_NewPage::Create);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel_);
    titleRow->addWidget(titleField_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(createButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(titleRow);
    layout->addLayout(Separator(titleRuleDark_, titleRuleLight_));
    layout->addWidget(textLabel_);
    layout->addSpacing(6);
    layout->addWidget(textField_);
    layout->addLayout(Separator(textRuleDark_, textRuleLight_));
    layout->addLayout(buttons);

    // Qt links the tab order only between widgets of one window, so this comes after the layouts
    // have brought them in.
    ChainTabOrder({titleField_, textField_, createButton_, cancelButton_});
    titleField_->setFocus();
    AllowAnyLength(*this);
}

void HTML_NewPage::Create() {
    const std::string title = titleField_->text().toStdString();
    // Only a title with no characters is refused; a single space passes, and the text field is not
    // checked at all.
    if (title.empty()) {
        titleField_->setFocus();
        return;
    }
    // A new page, in the line end of the page it replaces.
    const LineEnd lineEnd = buffer_.Format().lineEnd;
    // The line end was read before this call, and it is used both to convert the markup and to set
    // the format, so the two agree.
    buffer_.SetText(MarkupInLineEnd(EasyPage(title, textField_->Text()), lineEnd));
    // The new page is UTF-8 whatever encoding the old one had; only the line end is carried over.
    buffer_.SetFormat({Encoding::Utf8, lineEnd});
    accept();
}

void ShowNewPage(QWidget* parent, EditorBuffer& buffer) {
    HTML_NewPage dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
