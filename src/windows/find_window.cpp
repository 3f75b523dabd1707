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

    FindText = new QLineEdit(this);
    FindText->setObjectName("FindText");
    ReplaceText = new QLineEdit(this);
    ReplaceText->setObjectName("ReplaceText");
    auto* findLabel = new QLabel("&Find what:", this);
    findLabel->setBuddy(FindText);
    replaceLabel_ = new QLabel("Replace wi&th:", this);
    replaceLabel_->setBuddy(ReplaceText);
    MatchCaseChk = Check("MatchCaseChk", "Match &case", this);
    WholeWordChk = Check("WholeWordChk", "&Whole word", this);
    RegexChk = Check("RegexChk", "Regular e&xpression", this);
    WrapChk = Check("WrapChk", "Wra&p around", this);
    WrapChk->setChecked(true);
    Status = new QLabel(this);
    Status->setObjectName("Status");

    FindNextButton = Button("FindNextButton", "Find &Next", this);
    FindNextButton->setDefault(true);
    FindPreviousButton = Button("FindPreviousButton", "Find Pre&vious", this);
    ReplaceButton = Button("ReplaceButton", "&Replace", this);
    ReplaceAllButton = Button("ReplaceAllButton", "Replace &All", this);
    CloseButton = Button("CloseButton", "Close", this);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(FindText, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(ReplaceText, 1, 1);
    fields->addWidget(MatchCaseChk, 2, 0);
    fields->addWidget(WholeWordChk, 2, 1);
    fields->addWidget(RegexChk, 3, 0);
    fields->addWidget(WrapChk, 3, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {FindNextButton, FindPreviousButton, ReplaceButton, ReplaceAllButton, CloseButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(Status);

    connect(FindNextButton, &QPushButton::clicked, this, [this] { Find(true); });
    connect(FindPreviousButton, &QPushButton::clicked, this, [this] { Find(false); });
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(FindText, &QLineEdit::textEdited, Status, &QLabel::clear);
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
    ReplaceText->setVisible(replacing);
    ReplaceButton->setVisible(replacing);
    ReplaceAllButton->setVisible(replacing);
    Status->clear();
    // Only a short selection is offered, so a long one is never copied.
    if (const Pos length = editor_.SelLength(); length > 0 && length <= kLongestOffered) {
        const std::string selected = editor_.SelText();
        if (selected.find_first_of("\r\n") == std::string::npos) {
            FindText->setText(ShownText(selected));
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
    FindText->setFocus();
    FindText->selectAll();
}

void HTML_Find::FindNext() {
    if (FindText->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(true);
}

void HTML_Find::FindPrevious() {
    if (FindText->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(false);
}

std::optional<TextQuery> HTML_Find::Query() {
    FindOptions options;
    options.matchCase = MatchCaseChk->isChecked();
    options.wholeWord = WholeWordChk->isChecked();
    options.regex = RegexChk->isChecked();
    options.wrap = WrapChk->isChecked();
    std::string error;
    std::optional<TextQuery> query =
        TextQuery::Compile(TypedText(FindText->text()), options, &error);
    if (!query) {
        Status->setText(options.regex && !FindText->text().isEmpty()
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
            Status->clear();
            break;
        case FindOutcome::FoundAfterWrapping:
            Status->setText(forward ? "Went on from the start" : "Went on from the end");
            break;
        case FindOutcome::NotFound:
            Status->setText(query.GaveUp() ? kGaveUp : "Not found");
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
        ReplaceInEditor(editor_, *query, TypedText(ReplaceText->text()), &replaced);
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
    const Pos count = ReplaceAllInEditor(editor_, *query, TypedText(ReplaceText->text()),
                                         kMaxPageBytes, &tooLong);
    if (tooLong) {
        Status->setText("Not replaced: the page would be too long for the editor");
        return;
    }
    if (count == 0) {
        Status->setText(query->GaveUp() ? kGaveUp : "Not found");
        return;
    }
    changed_();
    Status->setText(count == 1 ? QString("Replaced 1 match")
                               : QString("Replaced %1 matches").arg(count));
}

}  // namespace quillfen
