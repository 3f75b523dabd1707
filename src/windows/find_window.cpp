#include "windows/find_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <string>

#include "core/qt_text.h"
#include "ui/busy_cursor.h"
#include "ui/scintilla_buffer.h"

namespace quillfen {
namespace {

constexpr char kGaveUp[] = "The expression takes too long to search for on this page";

// The longest selection that is offered as what to find.
constexpr Pos kLongestOffered = 200;

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

HTML_Find::HTML_Find(EditorBuffer& editor, std::function<void()> changed, QWidget* parent)
    : QDialog(parent), editor_(editor), changed_(std::move(changed)) {
    setObjectName("HTML_Find");
    setModal(false);

    findField = new QLineEdit(this);
    findField->setObjectName("FindText");
    replaceField = new QLineEdit(this);
    replaceField->setObjectName("ReplaceText");
    auto* findLabel = new QLabel("&Find what:", this);
    findLabel->setBuddy(findField);
    replaceLabel_ = new QLabel("Replace wi&th:", this);
    replaceLabel_->setBuddy(replaceField);
    matchCaseBox = Check("MatchCaseChk", "Match &case", this);
    wholeWordBox = Check("WholeWordChk", "&Whole word", this);
    regexBox = Check("RegexChk", "Regular e&xpression", this);
    wrapBox = Check("WrapChk", "Wra&p around", this);
    wrapBox->setChecked(true);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName("Status");

    findNextButton = Button("FindNextButton", "Find &Next", this);
    findNextButton->setDefault(true);
    findPreviousButton = Button("FindPreviousButton", "Find Pre&vious", this);
    replaceButton = Button("ReplaceButton", "&Replace", this);
    replaceAllButton = Button("ReplaceAllButton", "Replace &All", this);
    closeButton = Button("CloseButton", "Close", this);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findField, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceField, 1, 1);
    fields->addWidget(matchCaseBox, 2, 0);
    fields->addWidget(wholeWordBox, 2, 1);
    fields->addWidget(regexBox, 3, 0);
    fields->addWidget(wrapBox, 3, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {findNextButton, findPreviousButton, replaceButton, replaceAllButton, closeButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(statusLabel);

    connect(findNextButton, &QPushButton::clicked, this, [this] { Find(true); });
    connect(findPreviousButton, &QPushButton::clicked, this, [this] { Find(false); });
    connect(replaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    connect(replaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(findField, &QLineEdit::textEdited, statusLabel, &QLabel::clear);
    // The main window's keys for searching again work here too.
    connect(new QShortcut(QKeySequence("Ctrl+G"), this), &QShortcut::activated, this,
            [this] { Find(true); });
    connect(new QShortcut(QKeySequence("Ctrl+Shift+G"), this), &QShortcut::activated, this,
            [this] { Find(false); });
}

void HTML_Find::ShowFind() {
    Present(false);
}

void HTML_Find::ShowReplace() {
    Present(true);
}

void HTML_Find::Present(bool replacing) {
    setWindowTitle(replacing ? "Quillfen - Replace" : "Quillfen - Find");
    replaceLabel_->setVisible(replacing);
    replaceField->setVisible(replacing);
    replaceButton->setVisible(replacing);
    replaceAllButton->setVisible(replacing);
    statusLabel->clear();
    // Only a short selection is offered, so a long one is never copied.
    if (const Pos length = editor_.SelLength(); length > 0 && length <= kLongestOffered) {
        const std::string selected = editor_.SelText();
        if (selected.find_first_of("\r\n") == std::string::npos) {
            findField->setText(ShownText(selected));
        }
    }
    adjustSize();
    if (!placed_ && parentWidget() != nullptr) {
        // Beside the main window, where it hides none of the page, when the
        // screen has room for it there; otherwise where the window system
        // puts it.
        placed_ = true;
        const QRect main = parentWidget()->window()->frameGeometry();
        const QRect beside(QPoint(main.right() + 1, main.top()), frameGeometry().size());
        if (const QScreen* screen = parentWidget()->screen();
            screen != nullptr && screen->availableGeometry().contains(beside)) {
            move(beside.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
    findField->setFocus();
    findField->selectAll();
}

void HTML_Find::FindNext() {
    if (findField->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(true);
}

void HTML_Find::FindPrevious() {
    if (findField->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(false);
}

std::optional<TextQuery> HTML_Find::Query() {
    FindOptions options;
    options.matchCase = matchCaseBox->isChecked();
    options.wholeWord = wholeWordBox->isChecked();
    options.regex = regexBox->isChecked();
    options.wrap = wrapBox->isChecked();
    std::string error;
    std::optional<TextQuery> query =
        TextQuery::Compile(TypedText(findField->text()), options, &error);
    if (!query) {
        statusLabel->setText(options.regex && !findField->text().isEmpty()
                                 ? ShownText("Not a valid regular expression: " + error)
                                 : QString());
    }
    return query;
}

void HTML_Find::Find(bool forward) {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    ShowOutcome(FindInEditor(editor_, *query, forward), forward, *query);
}

void HTML_Find::ShowOutcome(FindOutcome outcome, bool forward, const TextQuery& query) {
    switch (outcome) {
        case FindOutcome::Found:
            statusLabel->clear();
            break;
        case FindOutcome::FoundAfterWrapping:
            statusLabel->setText(forward ? "Went on from the start" : "Went on from the end");
            break;
        case FindOutcome::NotFound:
            statusLabel->setText(query.GaveUp() ? kGaveUp : "Not found");
            break;
    }
}

void HTML_Find::Replace() {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    bool replaced = false;
    const FindOutcome outcome =
        ReplaceInEditor(editor_, *query, TypedText(replaceField->text()), &replaced);
    if (replaced) {
        changed_();
    }
    // Replace goes on to the next match as Find Next does.
    ShowOutcome(outcome, true, *query);
}

void HTML_Find::ReplaceAll() {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    bool tooLong = false;
    const Pos count = ReplaceAllInEditor(editor_, *query, TypedText(replaceField->text()),
                                         kMaxPageBytes, &tooLong);
    if (tooLong) {
        statusLabel->setText("Not replaced: the page would be too long for the editor");
        return;
    }
    if (count == 0) {
        statusLabel->setText(query->GaveUp() ? kGaveUp : "Not found");
        return;
    }
    changed_();
    statusLabel->setText(count == 1 ? QString("Replaced 1 match")
                                    : QString("Replaced %1 matches").arg(count));
}

}  // namespace quillfen
