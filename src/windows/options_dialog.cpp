/*
 * Edits the program's settings through a window that stays alive while hidden. AddText and
 * AddCheck tie each control to one member of Settings, so a change by the user is stored at once.
 * Reload goes the other way and fills the controls from the Settings with their signals blocked.
 * Save therefore reads no control: it writes out the Settings as they stand.
 */
#include "windows/options_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/qt_text.h"

namespace quillfen {
namespace {

QLabel* MakeHeading(const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The Settings and the Prompts are held by reference and must outlive the window; the paths are
// its own copy.
HTML_Options::HTML_Options(Settings& settings, SettingsPaths paths, Prompts& prompts,
                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      settings_(settings),
      paths_(std::move(paths)),
      prompts_(prompts) {
    setObjectName("HTML_Options");
    setWindowTitle("Quillfen - Options");

    // Created in the order of the settings table, which is also the tab order;
    // the window opens with the focus in the first, Author.
    authorField_ = AddText(&Settings::Author, "Author");
    tipsBox_ = AddCheck(&Settings::ScanChk, "ScanChk", "Give Internet Etiquette Tips");
    toolsBox_ = AddCheck(&Settings::ToolsChk, "ToolsChk", "Open Tools Window on Start-Up");
    splashBox_ = AddCheck(&Settings::SplashChk, "SplashChk", "Splash Screen on Start-Up");
    updateAddressBox_ = AddCheck(&Settings::UpAddrChk, "UpAddrChk", "Update Address Line");
    saveSettingsBox_ = AddCheck(&Settings::SaveSetChk, "SaveSetChk", "Save Settings on Exit");
    emailField_ = AddText(&Settings::Email, "Email");
    titleBox_ = AddCheck(&Settings::TitleChk, "TitleChk", "Title Name");
    authorBox_ = AddCheck(&Settings::AuthorChk, "AuthorChk", "Author Name");
    emailBox_ = AddCheck(&Settings::EmailChk, "EmailChk", "Email Address");
    dateBox_ = AddCheck(&Settings::RDateChk, "RDateChk", "Revision Date");
    saveButton_ = new QPushButton("&Save");
    saveButton_->setObjectName("Command1");
    okButton_ = new QPushButton("&Ok");
    okButton_->setObjectName("Command3");
    for (QPushButton* button : {saveButton_, okButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* left = new QVBoxLayout;
    QLabel* authorHeading = MakeHeading("Author");
    authorHeading->setBuddy(authorField_);
    left->addWidget(authorHeading);
    left->addWidget(authorField_);
    for (QCheckBox* box : {tipsBox_, toolsBox_, splashBox_, updateAddressBox_, saveSettingsBox_}) {
        left->addWidget(box);
    }
    left->addStretch();

    auto* addressFrame = new QGroupBox("Address Options");
    auto* address = new QVBoxLayout(addressFrame);
    for (QCheckBox* box : {titleBox_, authorBox_, emailBox_, dateBox_}) {
        address->addWidget(box);
    }

    auto* right = new QVBoxLayout;
    QLabel* emailHeading = MakeHeading("Email Address");
    emailHeading->setBuddy(emailField_);
    right->addWidget(emailHeading);
    right->addWidget(emailField_);
    right->addWidget(addressFrame);
    right->addStretch();

    auto* userFrame = new QGroupBox("User Settings");
    auto* columns = new QHBoxLayout(userFrame);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(userFrame);
    outer->addLayout(buttons);

    connect(saveButton_, &QPushButton::clicked, this, &HTML_Options::Save);
    connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);

    // The controls are still blank here and already connected, so they are filled through Reload,
    // which keeps the blanks and the fill from being written to the Settings.
    Reload();
}

// The pointer to member says which setting the field edits, and the lambda keeps its own copy of
// it. textChanged also fires when code sets the text, not just when the user types, so such code
// must block signals as Reload does.
QLineEdit* HTML_Options::AddText(std::string Settings::*field, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { settings_.*field = TypedText(text); });
    return edit;
}

// Stores a tick as 1 and no tick as 0. The box is also noted in checks_ with its setting, so
// Reload covers a new check box without further work.
QCheckBox* HTML_Options::AddCheck(int Settings::*field, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), this);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this,
            [this, field](bool checked) { settings_.*field = checked ? 1 : 0; });
    checks_.emplace_back(box, field);
    return box;
}

void HTML_Options::Reload() {
    // Setting a control must not write back: a text shown in a field is not
    // always byte for byte the text held.
    for (auto [edit, field] :
         {std::pair{authorField_, &Settings::Author}, std::pair{emailField_, &Settings::Email}}) {
        const QSignalBlocker blocker(edit);
        edit->setText(ShownText(settings_.*field));
    }
    for (const auto& [box, field] : checks_) {
        // Any value but 0 shows as a tick. A stored 2 stays 2 while the box is merely shown; once
        // the user clears and ticks it again it becomes 1.
        const QSignalBlocker blocker(box);
        box->setChecked(settings_.*field != 0);
    }
}

// Ignoring the event stops Qt from closing the window, so it has to be hidden by hand.
void HTML_Options::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

// A failure is reported with its reason and the window stays as it is; success is silent.
void HTML_Options::Save() {
    const IoResult result = SaveSettings(settings_, paths_, true);
    if (!result) {
        prompts_.Inform("Quillfen", "The settings could not be saved.\n" + result.reason);
    }
}

}  // namespace quillfen
