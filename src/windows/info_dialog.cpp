#include "windows/info_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/insert_markup.h"
#include "windows/builder_widgets.h"

namespace quillfen {

HTML_Info::HTML_Info(QWidget* parent)
    : BuilderDialog(parent, EscKey::Cancels, EnterKey::ClicksDefault),
      Label1(Named(new QLabel(QStringLiteral("Enter a Title for the Page")), "Label1")),
      Text1(Named(new QLineEdit, "Text1")),
      Text2(Named(new MultiLineField, "Text2")),
      Frame1(Named(new QGroupBox(QStringLiteral("Paragraph")), "Frame1")),
      None(Named(new QRadioButton(QStringLiteral("None")), "None")),
      Bold(Named(new QRadioButton(QStringLiteral("Bold")), "Bold")),
      Italics(Named(new QRadioButton(QStringLiteral("Italics")), "Italics")),
      Fixed(Named(new QRadioButton(QStringLiteral("Fixed Width")), "Fixed")),
      Check1(Named(new QCheckBox(QStringLiteral("Centered")), "Check1")),
      Frame2(Named(new QGroupBox(QStringLiteral("Heading Size")), "Frame2")),
      VScroll1(Named(new QScrollBar(Qt::Vertical), "VScroll1")),
      Label2(Named(new QLabel(QStringLiteral("1")), "Label2")),
      Command1(Named(new QPushButton(QStringLiteral("&Ok")), "Command1")),
      Command2(Named(new QPushButton(QStringLiteral("Cancel")), "Command2")) {
    setObjectName(QStringLiteral("HTML_Info"));
    setWindowTitle(QStringLiteral("Quillfen"));

    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Text1->setMinimumWidth(360);
    Text2->setMinimumHeight(120);
    Text2->hide();

    auto* styles = new QVBoxLayout(Frame1);
    auto* styleGroup = new QButtonGroup(this);
    for (QRadioButton* style : {None, Bold, Italics, Fixed}) {
        styles->addWidget(style);
        styleGroup->addButton(style);
    }
    styles->addWidget(Check1);
    None->setChecked(true);
    TabStopAtCheckedOption(*styleGroup);

    // Size 1 at the top; each arrow step changes it by one.
    VScroll1->setRange(1, 6);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(1);
    VScroll1->setFixedHeight(64);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumWidth(24);
    auto* size = new QHBoxLayout(Frame2);
    size->addStretch();
    size->addWidget(VScroll1);
    size->addWidget(Label2);
    size->addStretch();
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { Label2->setText(QString::number(value)); });

    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Text2);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    ChainTabOrder({Text1, Text2, None, Bold, Italics, Fixed, Check1, VScroll1, Command1, Command2});
    AllowAnyLength(*this);
}

void HTML_Info::Prepare(InfoKind kind) {
    const bool heading = kind == InfoKind::Heading;
    Text1->clear();
    Text1->setVisible(heading);
    Text2->setVisible(!heading);
    setWindowTitle(heading ? QStringLiteral("Quillfen - Heading")
                           : QStringLiteral("Quillfen - Paragraph"));
    Label1->setText(heading ? QStringLiteral("Enter a Heading")
                            : QStringLiteral("Enter a Paragraph"));
    Frame1->setVisible(true);
    Frame2->setVisible(heading);
    if (heading) {
        Text1->setFocus();
    } else {
        Text2->setFocus();
    }
}

InfoValues HTML_Info::Values(InfoKind kind) const {
    InfoValues values;
    if (kind == InfoKind::Heading) {
        values.text = Text1->text().toStdString();
        values.size = VScroll1->value();
    } else {
        values.text = Text2->Text();
    }
    if (Bold->isChecked()) {
        values.style = InfoStyle::Bold;
    } else if (Italics->isChecked()) {
        values.style = InfoStyle::Italics;
    } else if (Fixed->isChecked()) {
        values.style = InfoStyle::Fixed;
    }
    values.centered = Check1->isChecked();
    return values;
}

void HTML_Info::done(int result) {
    infoCancelled_ = result != QDialog::Accepted;
    QDialog::done(result);
}

void HTML_Info::closeEvent(QCloseEvent* event) {
    // The window stays for the whole run; a close only hides it.
    infoCancelled_ = true;
    QDialog::closeEvent(event);
}

InfoBuilder::InfoBuilder(QWidget* parent, EditorBuffer& buffer)
    : parent_(parent), buffer_(buffer) {}

InfoBuilder::~InfoBuilder() {
    delete info_.data();
}

void InfoBuilder::ShowHeading() {
    Build(InfoKind::Heading);
}

void InfoBuilder::ShowParagraph() {
    Build(InfoKind::Paragraph);
}

void InfoBuilder::ShowInfoDialog(InfoKind kind, const std::function<void()>& closed) {
    if (!info_) {
        info_ = new HTML_Info(parent_);
    }
    info_->Prepare(kind);
    RunBuilderWindow(*info_, buffer_, closed);
}

void InfoBuilder::Build(InfoKind kind) {
    ShowInfoDialog(kind, [this, kind] {
        if (!info_->InfoCancelled()) {
            const InfoValues values = info_->Values(kind);
            InsertMarkup(buffer_, kind == InfoKind::Heading ? HeadingFragment(values)
                                                            : ParagraphFragment(values));
        }
        info_->close();
    });
}

}  // namespace quillfen
