/*
 * Builds headings and paragraphs from one reusable window. InfoBuilder creates it on first use,
 * calls Prepare to fit it to the kind, and shows it through RunBuilderWindow with a callback for
 * when it has been hidden. The window records in infoCancelled_ how it ended, and the callback
 * reads that flag before taking the values and inserting the fragment. The same kind has to be
 * given to Prepare and to Values, because it decides which field is shown and which is read.
 */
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

// The widgets are created without a parent; the layouts filled below give them one, and with it an
// owner. A widget added here but left out of the layouts would become a separate window when shown
// and would not be deleted with this one.
HTML_Info::HTML_Info(QWidget* parent)
    : BuilderDialog(parent, EscKey::Cancels, EnterKey::ClicksDefault),
      textLabel_(Named(new QLabel(QStringLiteral("Enter a Title for the Page")), "Label1")),
      headingField_(Named(new QLineEdit, "Text1")),
      paragraphField_(Named(new MultiLineField, "Text2")),
      styleFrame_(Named(new QGroupBox(QStringLiteral("Paragraph")), "Frame1")),
      plainOption_(Named(new QRadioButton(QStringLiteral("None")), "None")),
      boldOption_(Named(new QRadioButton(QStringLiteral("Bold")), "Bold")),
      italicsOption_(Named(new QRadioButton(QStringLiteral("Italics")), "Italics")),
      fixedOption_(Named(new QRadioButton(QStringLiteral("Fixed Width")), "Fixed")),
      centredBox_(Named(new QCheckBox(QStringLiteral("Centered")), "Check1")),
      sizeFrame_(Named(new QGroupBox(QStringLiteral("Heading Size")), "Frame2")),
      sizeScroll_(Named(new QScrollBar(Qt::Vertical), "VScroll1")),
      sizeLabel_(Named(new QLabel(QStringLiteral("1")), "Label2")),
      okButton_(Named(new QPushButton(QStringLiteral("&Ok")), "Command1")),
      cancelButton_(Named(new QPushButton(QStringLiteral("Cancel")), "Command2")) {
    setObjectName(QStringLiteral("HTML_Info"));
    setWindowTitle(QStringLiteral("Quillfen"));

    QFont bold = textLabel_->font();
    bold.setBold(true);
    textLabel_->setFont(bold);
    textLabel_->setAlignment(Qt::AlignCenter);
    headingField_->setMinimumWidth(360);
    paragraphField_->setMinimumHeight(120);
    paragraphField_->hide();

    auto* styles = new QVBoxLayout(styleFrame_);
    auto* styleGroup = new QButtonGroup(this);
    for (QRadioButton* style : {plainOption_, boldOption_, italicsOption_, fixedOption_}) {
        styles->addWidget(style);
        styleGroup->addButton(style);
    }
    styles->addWidget(centredBox_);
    // The group is exclusive, so with one option checked from the start there is always exactly
    // one checked.
    plainOption_->setChecked(true);
    TabStopAtCheckedOption(*styleGroup);

    // Size 1 at the top; each arrow step changes it by one.
    sizeScroll_->setRange(1, 6);
    sizeScroll_->setSingleStep(1);
    // Qt's default page step of 10 would make a click in the trough jump from 1 straight to 6.
    sizeScroll_->setPageStep(1);
    sizeScroll_->setValue(1);
    sizeScroll_->setFixedHeight(64);
    // A scroll bar takes no keyboard focus by default; without this, Tab would not reach it and
    // the arrow keys could not change the size.
    sizeScroll_->setFocusPolicy(Qt::StrongFocus);
    sizeLabel_->setAlignment(Qt::AlignCenter);
    sizeLabel_->setMinimumWidth(24);
    auto* size = new QHBoxLayout(sizeFrame_);
    size->addStretch();
    size->addWidget(sizeScroll_);
    size->addWidget(sizeLabel_);
    size->addStretch();
    // Connected after the starting value is set, so the label's initial text "1" has to agree with
    // that value by itself.
    connect(sizeScroll_, &QScrollBar::valueChanged, this,
            [this](int value) { sizeLabel_->setText(QString::number(value)); });

    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* frames = new QHBoxLayout;
    frames->addWidget(styleFrame_);
    frames->addWidget(sizeFrame_, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    // Besides preventing resizing, this makes the window fit itself again when Prepare shows or
    // hides fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(textLabel_);
    layout->addWidget(headingField_);
    layout->addWidget(paragraphField_);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    // Both text fields are in the chain, as Tab passes over hidden widgets; one order therefore
    // serves both kinds.
    ChainTabOrder({headingField_, paragraphField_, plainOption_, boldOption_, italicsOption_,
                   fixedOption_, centredBox_, sizeScroll_, okButton_, cancelButton_});
    AllowAnyLength(*this);
}

void HTML_Info::Prepare(InfoKind kind) {
    const bool heading = kind == InfoKind::Heading;
    headingField_->clear();
    headingField_->setVisible(heading);
    paragraphField_->setVisible(!heading);
    setWindowTitle(heading ? QStringLiteral("Quillfen - Heading")
                           : QStringLiteral("Quillfen - Paragraph"));
    textLabel_->setText(heading ? QStringLiteral("Enter a Heading")
                                : QStringLiteral("Enter a Paragraph"));
    // The prompt names the field it is shown above.
    textLabel_->setBuddy(heading ? static_cast<QWidget*>(headingField_) : paragraphField_);
    styleFrame_->setVisible(true);
    sizeFrame_->setVisible(heading);
    // Qt remembers the focus widget of a window that is not yet shown, so the right field is ready
    // for typing once it appears.
    if (heading) {
        headingField_->setFocus();
    } else {
        paragraphField_->setFocus();
    }
}

InfoValues HTML_Info::Values(InfoKind kind) const {
    InfoValues values;
    if (kind == InfoKind::Heading) {
        values.text = headingField_->text().toStdString();
        values.size = sizeScroll_->value();
    } else {
        values.text = paragraphField_->Text();
    }
    // None has no branch of its own: style then keeps the default that InfoValues gives it. The
    // size is likewise left at its default for a paragraph.
    if (boldOption_->isChecked()) {
        values.style = InfoStyle::Bold;
    } else if (italicsOption_->isChecked()) {
        values.style = InfoStyle::Italics;
    } else if (fixedOption_->isChecked()) {
        values.style = InfoStyle::Fixed;
    }
    values.centered = centredBox_->isChecked();
    return values;
}

// Both accept and reject end up here, so one assignment covers Ok and Cancel. It comes before
// QDialog::done, which hides the window, so the flag is already right for code that runs once the
// window is hidden.
void HTML_Info::done(int result) {
    infoCancelled_ = result != QDialog::Accepted;
    QDialog::done(result);
}

void HTML_Info::closeEvent(QCloseEvent* event) {
    // The window stays for the whole run; a close only hides it.
    infoCancelled_ = true;
    // QDialog rejects a visible window on close, but for a hidden one it does not call done, which
    // is why the flag is also set directly above.
    QDialog::closeEvent(event);
}

InfoBuilder::InfoBuilder(QWidget* parent, EditorBuffer& buffer)
    : parent_(parent), buffer_(buffer) {}

InfoBuilder::~InfoBuilder() {
    // The QPointer becomes null if the parent has already destroyed the window, and deleting null
    // does nothing, so the window is never deleted twice.
    delete info_.data();
}

void InfoBuilder::ShowHeading() {
    Build(InfoKind::Heading);
}

void InfoBuilder::ShowParagraph() {
    Build(InfoKind::Paragraph);
}

void InfoBuilder::ShowInfoDialog(InfoKind kind, const std::function<void()>& closed) {
    // True on first use, and again if the window has been destroyed along with its parent.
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
        // Must stay after the flag and the values are read, because closeEvent sets the flag back
        // to cancelled.
        info_->close();
    });
}

}  // namespace quillfen
