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
      Label1(Named(BoldLabel(new QLabel), "Label1")),
      Link(Named(new QRadioButton(QStringLiteral("Link")), "Link")),
      Anchor(Named(new QRadioButton(QStringLiteral("Anchor")), "Anchor")),
      Text1(Named(new QLineEdit, "Text1")),
      Command1(Named(new QPushButton(QStringLiteral("Browse")), "Command1")),
      Label2(Named(BoldLabel(new QLabel), "Label2")),
      Text2(Named(new QLineEdit, "Text2")),
      Frame1(Named(new QGroupBox(QStringLiteral("Link Type")), "Frame1")),
      modes_(new QButtonGroup(this)),
      kinds_(new QButtonGroup(this)),
      Command2(Named(new QPushButton(QStringLiteral("&Ok")), "Command2")),
      Command3(Named(new QPushButton(QStringLiteral("&Cancel")), "Command3")) {
    setObjectName(QStringLiteral("HTML_Anchor"));
    setWindowTitle(QStringLiteral("Quillfen - Anchor"));

    // The prompt reads on into the captions of the two mode options.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setAlignment(Qt::AlignCenter);
    Link->setFont(Label1->font());
    Anchor->setFont(Label1->font());
    modes_->addButton(Link);
    modes_->addButton(Anchor);
    Link->setChecked(true);
    connect(Link, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            form_.SwitchToLink();
            Refresh();
        }
    });
    connect(Anchor, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            form_.SwitchToAnchor();
            Refresh();
        }
    });

    auto* kindGrid = new QGridLayout(Frame1);
    for (const LinkKindInfo& info : kLinkKinds) {
        auto* option = new QRadioButton(
            QString::fromUtf8(info.caption.data(), static_cast<int>(info.caption.size())));
        option->setObjectName(
            QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size())));
        const int index = static_cast<int>(kinds_->buttons().size());
        kindGrid->addWidget(option, index / 3, index % 3);
        kinds_->addButton(option);
        connect(option, &QRadioButton::toggled, this, [this, kind = info.kind](bool checked) {
            if (checked) {
                form_.PickKind(kind);
            }
        });
    }

    Text1->setMinimumWidth(300);
    for (QPushButton* button : {Command1, Command2, Command3}) {
        button->setAutoDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &HTML_Anchor::Browse);
    connect(Command2, &QPushButton::clicked, this, &HTML_Anchor::Ok);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Label1, 1);
    modeRow->addWidget(Link);
    modeRow->addWidget(Anchor);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(Text1);
    locationRow->addWidget(Command1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(modeRow);
    layout->addLayout(locationRow);
    layout->addWidget(Label2);
    layout->addWidget(Text2);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    std::vector<QWidget*> order{Link, Anchor, Text1, Command1, Text2};
    for (QAbstractButton* kind : kinds_->buttons()) {
        order.push_back(kind);
    }
    order.insert(order.end(), {Command2, Command3});
    ChainTabOrder(order);
    Refresh();
    Text1->setFocus();
    AllowAnyLength(*this);
}

void HTML_Anchor::Refresh() {
    Label1->setText(QString::fromStdString(form_.LocationPrompt()));
    Label2->setText(QString::fromStdString(form_.TextPrompt()));
    const QList<QAbstractButton*> kinds = kinds_->buttons();
    for (std::size_t i = 0; i < kLinkKinds.size(); ++i) {
        const LinkKind kind = kLinkKinds[i].kind;
        kinds[static_cast<int>(i)]->setEnabled(form_.KindEnabled(kind));
        if (kind == form_.Kind()) {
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
    if (Anchor->isChecked()) {
        Link->setChecked(true);
    } else {
        form_.PickKind(LinkKind::Relative);
        Refresh();
    }
    Text1->setText(ShownText(PathFromPage(pageFile_, *chosen)));
}

void HTML_Anchor::Ok() {
    InsertMarkup(buffer_, AnchorFragment({form_.Mode(), form_.Kind(), Text1->text().toStdString(),
                                          Text2->text().toStdString()}));
    accept();
}

void ShowLinkAnchor(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                    const std::string& pageFile) {
    HTML_Anchor dialog(parent, buffer, prompts, pageFile);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
