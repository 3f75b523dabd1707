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
    Author = AddText(&Settings::Author, "Author");
    ScanChk = AddCheck(&Settings::ScanChk, "ScanChk", "Give Internet Etiquette Tips");
    ToolsChk = AddCheck(&Settings::ToolsChk, "ToolsChk", "Open Tools Window on Start-Up");
    SplashChk = AddCheck(&Settings::SplashChk, "SplashChk", "Splash Screen on Start-Up");
    UpAddrChk = AddCheck(&Settings::UpAddrChk, "UpAddrChk", "Update Address Line");
    SaveSetChk = AddCheck(&Settings::SaveSetChk, "SaveSetChk", "Save Settings on Exit");
    Email = AddText(&Settings::Email, "Email");
    TitleChk = AddCheck(&Settings::TitleChk, "TitleChk", "Title Name");
    AuthorChk = AddCheck(&Settings::AuthorChk, "AuthorChk", "Author Name");
    EmailChk = AddCheck(&Settings::EmailChk, "EmailChk", "Email Address");
    RDateChk = AddCheck(&Settings::RDateChk, "RDateChk", "Revision Date");
    Command1 = new QPushButton("&Save");
    Command1->setObjectName("Command1");
    Command3 = new QPushButton("&Ok");
    Command3->setObjectName("Command3");
    for (QPushButton* button : {Command1, Command3}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(MakeHeading("Author"));
    left->addWidget(Author);
    for (QCheckBox* box : {ScanChk, ToolsChk, SplashChk, UpAddrChk, SaveSetChk}) {
        left->addWidget(box);
    }
    left->addStretch();

    auto* addressFrame = new QGroupBox("Address Options");
    auto* address = new QVBoxLayout(addressFrame);
    for (QCheckBox* box : {TitleChk, AuthorChk, EmailChk, RDateChk}) {
        address->addWidget(box);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(MakeHeading("Email Address"));
    right->addWidget(Email);
    right->addWidget(addressFrame);
    right->addStretch();

    auto* userFrame = new QGroupBox("User Settings");
    auto* columns = new QHBoxLayout(userFrame);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command3);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(userFrame);
    outer->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &HTML_Options::Save);
    connect(Command3, &QPushButton::clicked, this, &QWidget::hide);

    Reload();
}

QLineEdit* HTML_Options::AddText(std::string Settings::*field, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { settings_.*field = TypedText(text); });
    return edit;
}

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
         {std::pair{Author, &Settings::Author}, std::pair{Email, &Settings::Email}}) {
        const QSignalBlocker blocker(edit);
        edit->setText(ShownText(settings_.*field));
    }
    for (const auto& [box, field] : checks_) {
        const QSignalBlocker blocker(box);
        box->setChecked(settings_.*field != 0);
    }
}

void HTML_Options::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void HTML_Options::Save() {
    const IoResult result = SaveSettings(settings_, paths_, true);
    if (!result) {
        prompts_.Inform("Quillfen", "The settings could not be saved.\n" + result.reason);
    }
}

}  // namespace quillfen
