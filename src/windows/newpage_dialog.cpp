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
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    line->setPalette(palette);
    return line;
}

QVBoxLayout* Separator(QFrame* dark, QFrame* light) {
    auto* pair = new QVBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(dark);
    pair->addWidget(light);
    return pair;
}

}  // namespace

HTML_NewPage::HTML_NewPage(QWidget* parent, EditorBuffer& buffer)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksFocusedButton),
      buffer_(buffer),
      Label1(Named(new QLabel(QStringLiteral("Enter a Title for the Page")), "Label1")),
      NewTitle(Named(new QLineEdit, "NewTitle")),
      Line1(Named(SeparatorLine(0x808080), "Line1")),
      Line2(Named(SeparatorLine(0xE0E0E0), "Line2")),
      Label2(Named(new QLabel(QStringLiteral(
                       "Enter the Text of the Page (Use \"Enter\" key to separate paragraphs.  "
                       "You can add Headings, Separators, Images, Links, Tables and Other "
                       "Effects Later)")),
                   "Label2")),
      NewText(Named(new MultiLineField, "NewText")),
      Line3(Named(SeparatorLine(0x808080), "Line3")),
      Line4(Named(SeparatorLine(0xE0E0E0), "Line4")),
      Command2(Named(new QPushButton(QStringLiteral("Create")), "Command2")),
      Command1(Named(new QPushButton(QStringLiteral("Cancel")), "Command1")) {
    setObjectName(QStringLiteral("HTML_NewPage"));
    setWindowTitle(QStringLiteral("Quillfen - Create New Page"));

    // Neither button is the default: Enter in the title does nothing.
    Command2->setAutoDefault(false);
    Command1->setAutoDefault(false);
    Label2->setWordWrap(true);
    NewText->setMinimumSize(480, 220);
    connect(Command2, &QPushButton::clicked, this, &HTML_NewPage::Create);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(Label1);
    titleRow->addWidget(NewTitle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(titleRow);
    layout->addLayout(Separator(Line1, Line2));
    layout->addWidget(Label2);
    layout->addSpacing(6);
    layout->addWidget(NewText);
    layout->addLayout(Separator(Line3, Line4));
    layout->addLayout(buttons);

    ChainTabOrder({NewTitle, NewText, Command2, Command1});
    NewTitle->setFocus();
    AllowAnyLength(*this);
}

void HTML_NewPage::Create() {
    const std::string title = NewTitle->text().toStdString();
    if (title.empty()) {
        NewTitle->setFocus();
        return;
    }
    // A new page, in the line end of the page it replaces.
    const LineEnd lineEnd = buffer_.Format().lineEnd;
    buffer_.SetText(MarkupInLineEnd(EasyPage(title, NewText->Text()), lineEnd));
    buffer_.SetFormat({Encoding::Utf8, lineEnd});
    accept();
}

void ShowNewPage(QWidget* parent, EditorBuffer& buffer) {
    HTML_NewPage dialog(parent, buffer);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
