/*
 * Lets the user compose a link or a named anchor and inserts it into the editor's text. The form
 * object holds the mode and the link kind: the options' toggled handlers write to it, and Refresh
 * copies its prompts and kinds back to the controls. The location and the text stay in their two
 * fields until Ok reads them. Browse fills the location from a chosen file and turns an anchor
 * back into a link. The window runs modally and is gone when ShowLinkAnchor returns.
 */
#include "windows/anchor_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "core/insert_markup.h"
#include "core/page_paths.h"
#include "core/qt_text.h"
#include "windows/builder_widgets.h"

namespace quillfen {
namespace {

// Changes a copy of the font, since a widget takes a new font only through setFont, and returns
// the label so that the call fits in an initialiser list.
QLabel* BoldLabel(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

HTML_Anchor::HTML_Anchor(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                         std::string pageFile)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksFocusedButton),
      buffer_(buffer),
      prompts_(prompts),
      pageFile_(std::move(pageFile)),
      locationPrompt_(Named(BoldLabel(new QLabel), "Label1")),
      linkOption_(Named(new QRadioButton(QStringLiteral("Link")), "Link")),
      anchorOption_(Named(new QRadioButton(QStringLiteral("Anchor")), "Anchor")),
      locationField_(Named(new QLineEdit, "Text1")),
      browseButton_(Named(new QPushButton(QStringLiteral("Browse")), "Command1")),
      textPrompt_(Named(BoldLabel(new QLabel), "Label2")),
      textField_(Named(new QLineEdit, "Text2")),
      kindFrame_(Named(new QGroupBox(QStringLiteral("Link Type")), "Frame1")),
      modes_(new QButtonGroup(this)),
      kinds_(new QButtonGroup(this)),
      okButton_(Named(new QPushButton(QStringLiteral("&Ok")), "Command2")),
      cancelButton_(Named(new QPushButton(QStringLiteral("&Cancel")), "Command3")) {
    setObjectName(QStringLiteral("HTML_Anchor"));
    setWindowTitle(QStringLiteral("Quillfen - Anchor"));

    // The prompt reads on into the captions of the two mode options.
    locationPrompt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    locationPrompt_->setBuddy(locationField_);
    textPrompt_->setBuddy(textField_);
    textPrompt_->setAlignment(Qt::AlignCenter);
    linkOption_->setFont(locationPrompt_->font());
    anchorOption_->setFont(locationPrompt_->font());
    modes_->addButton(linkOption_);
    modes_->addButton(anchorOption_);
    // Checked before the handlers are connected: Refresh indexes the kind options, and none exists
    // yet at this point.
    linkOption_->setChecked(true);
    // A change of mode toggles both options, one off and one on; the test lets only the one now
    // checked act.
    connect(linkOption_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            form_.SwitchToLink();
            Refresh();
        }
    });
    connect(anchorOption_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            form_.SwitchToAnchor();
            Refresh();
        }
    });

    auto* kindGrid = new QGridLayout(kindFrame_);
    for (const LinkKindInfo& info : kLinkKinds) {
        auto* option = new QRadioButton(
            QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())));
        option->setObjectName(
            QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size())));
        // Counted before the option joins the group, so it is the option's own index: the fifth
        // gets 4 and stands in row 1, column 1. Options must be added in the order of kLinkKinds,
        // as Refresh matches the two by index.
        const int index = static_cast<int>(kinds_->buttons().size());
        kindGrid->addWidget(option, index / 3, index % 3);
        kinds_->addButton(option);
        connect(option, &QRadioButton::toggled, this, [this, kind = info.kind](bool checked) {
            if (checked) {
                form_.PickKind(kind);
            }
        });
    }

    locationField_->setMinimumWidth(300);
    for (QPushButton* button : {browseButton_, okButton_, cancelButton_}) {
        button->setAutoDefault(false);
    }
    connect(browseButton_, &QPushButton::clicked, this, &HTML_Anchor::Browse);
    connect(okButton_, &QPushButton::clicked, this, &HTML_Anchor::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(locationPrompt_, 1);
    modeRow->addWidget(linkOption_);
    modeRow->addWidget(anchorOption_);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(locationField_);
    locationRow->addWidget(browseButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    // Keeps the window at the size of its contents, so it follows when Refresh changes the prompts
    // and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(modeRow);
    layout->addLayout(locationRow);
    layout->addWidget(textPrompt_);
    layout->addWidget(textField_);
    layout->addWidget(kindFrame_);
    layout->addLayout(buttons);

    // Only with the layouts in place do all the controls belong to this window, which setTabOrder
    // needs of the widgets it links. AllowAnyLength below depends on the same, as it looks for the
    // fields among the window's children.
    std::vector<QWidget*> order{linkOption_, anchorOption_, locationField_, browseButton_,
                                textField_};
    for (QAbstractButton* kind : kinds_->buttons()) {
        order.push_back(kind);
    }
    order.insert(order.end(), {okButton_, cancelButton_});
    ChainTabOrder(order);
    Refresh();
    locationField_->setFocus();
    AllowAnyLength(*this);
}

void HTML_Anchor::Refresh() {
    locationPrompt_->setText(QString::fromStdString(form_.LocationPrompt()));
    textPrompt_->setText(QString::fromStdString(form_.TextPrompt()));
    const QList<QAbstractButton*> kinds = kinds_->buttons();
    for (std::size_t i = 0; i < kLinkKinds.size(); ++i) {
        const LinkKind kind = kLinkKinds[i].kind;
        kinds[static_cast<int>(i)]->setEnabled(form_.KindEnabled(kind));
        if (kind == form_.Kind()) {
            // If this changes the checked option, its handler calls PickKind with the kind the
            // form already has. That handler does not call Refresh, so the round ends there.
            kinds[static_cast<int>(i)]->setChecked(true);
        }
    }
    TabStopAtCheckedOption(*modes_);
    TabStopAtCheckedOption(*kinds_);
}

void HTML_Anchor::Browse() {
    const std::optional<std::string> chosen =
        prompts_.ChooseFile({"Quillfen - Choose Page",
                             PageFolder(pageFile_),
                             {"HTML pages (*.htm *.html)", "All files (*)"}});
    if (!chosen) {
        return;
    }
    // A file is a place to link to: an anchor becomes a link again.
    if (anchorOption_->isChecked()) {
        // The option's toggled handler does the rest, calling SwitchToLink and Refresh.
        linkOption_->setChecked(true);
    } else {
        // In link mode already, no mode option toggles, so the kind and the controls are brought
        // up to date here.
        form_.PickKind(LinkKind::Relative);
        Refresh();
    }
    locationField_->setText(ShownText(PathFromPage(pageFile_, *chosen)));
}

void HTML_Anchor::Ok() {
    // Both fields are passed on as they stand, empty ones included. The markup goes in before
    // accept closes the window; RunBuilderWindow then moves the focus to the editor.
    InsertMarkup(buffer_,
                 AnchorFragment({form_.Mode(), form_.Kind(), locationField_->text().toStdString(),
                                 textField_->text().toStdString()}));
    accept();
}

void ShowLinkAnchor(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                    const std::string& pageFile) {
    HTML_Anchor dialog(parent, buffer, prompts, pageFile);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
