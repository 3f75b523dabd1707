/*
 * Finds and replaces text in the editor from a window that stays open beside it. Each search
 * compiles a new query from the fields and options, records the texts in the history and then runs
 * on the editor, limited to scope_ while In selection is ticked. TakeScope sets that stretch from
 * the selection, and replacements move its end by the change in page length. The result goes to
 * statusLabel, and the owner is told of changes to the page or the history through callbacks.
 */
#include "windows/find_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "core/memory_room.h"
#include "core/qt_text.h"
#include "core/recent_texts.h"
#include "ui/busy_cursor.h"
#include "ui/scintilla_buffer.h"
#include "ui/shortcut_click.h"

namespace quillfen {
namespace {

// Shared by the single searches and Replace All.
constexpr char kGaveUp[] = "The expression takes too long to search for on this page";

// The longest selection that is offered as what to find.
constexpr Pos kLongestOffered = 200;

// Without auto-default a button does not become the default when it gets the focus, so Enter stays
// with Find Next.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// An edit field with the last texts used below it; the field keeps the
// control's name.
QComboBox* FieldWithList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    // Making the box editable creates its line edit, so this must come before the calls to
    // lineEdit() below.
    list->setEditable(true);
    // The lists are the window's to fill, newest first.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxCount(int(kRecentTexts));
    // With the name "FindText" the box is called "FindTextList" and its line edit "FindText".
    list->setObjectName(QString::fromLatin1(name) + "List");
    list->lineEdit()->setObjectName(QString::fromLatin1(name));
    // What the field holds is searched for literally, as typed.
    list->setCompleter(nullptr);
    // The width follows the minimum of 20 characters and not the longest entry, so a long
    // remembered text does not widen the window.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    return list;
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// The editor is held by reference and must outlive the window's use. changed is called without a
// test and must hold a function, whereas beforeReplaceAll may be empty.
HTML_Find::HTML_Find(EditorBuffer& editor, std::function<void()> changed,
                     std::function<void()> beforeReplaceAll, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      changed_(std::move(changed)),
      beforeReplaceAll_(std::move(beforeReplaceAll)) {
    setObjectName("HTML_Find");
    setModal(false);

    findList = FieldWithList("FindText", this);
    findField = findList->lineEdit();
    replaceList = FieldWithList("ReplaceText", this);
    replaceField = replaceList->lineEdit();
    auto* findLabel = new QLabel("&Find what:", this);
    findLabel->setBuddy(findList);
    replaceLabel_ = new QLabel("Replace wi&th:", this);
    replaceLabel_->setBuddy(replaceList);
    matchCaseBox = Check("MatchCaseChk", "Match &case", this);
    wholeWordBox = Check("WholeWordChk", "&Whole word", this);
    regexBox = Check("RegexChk", "Regular e&xpression", this);
    wrapBox = Check("WrapChk", "Wra&p around", this);
    wrapBox->setChecked(true);
    inSelectionBox = Check("InSelectionChk", "In &selection", this);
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
    fields->addWidget(findList, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceList, 1, 1);
    fields->addWidget(matchCaseBox, 2, 0);
    fields->addWidget(wholeWordBox, 2, 1);
    fields->addWidget(regexBox, 3, 0);
    fields->addWidget(wrapBox, 3, 1);
    fields->addWidget(inSelectionBox, 4, 0);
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
    // Closing only hides the window, so the fields and options are still there for FindNext and
    // FindPrevious.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    // Typing a new text removes the message about the old one. Text set by the program does not
    // emit textEdited and leaves the message alone.
    connect(findField, &QLineEdit::textEdited, statusLabel, &QLabel::clear);
    // Ticking the box fixes the stretch at that moment; later selections, including those made by
    // the search itself, do not move it. Unticking needs no work, because Scope() then ignores
    // scope_.
    connect(inSelectionBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            TakeScope();
        }
    });
    // The main window's keys for searching again work here too.
    connect(new QShortcut(QKeySequence("Ctrl+G"), this), &QShortcut::activated, this,
            [this] { Find(true); });
    connect(new QShortcut(QKeySequence("Ctrl+Shift+G"), this), &QShortcut::activated, this,
            [this] { Find(false); });
    // Called once the buttons exist.
    ClickButtonsAtOnceOnShortcut(*this);
}

void HTML_Find::ShowFind() {
    Present(false);
}

void HTML_Find::ShowReplace() {
    Present(true);
}

// Find and Replace are the same window with the replace controls hidden or shown. The fields keep
// their texts when it changes from one to the other, apart from a selection taken over as what to
// find.
void HTML_Find::Present(bool replacing) {
    setWindowTitle(replacing ? "Quillfen - Replace" : "Quillfen - Find");
    replaceLabel_->setVisible(replacing);
    replaceList->setVisible(replacing);
    replaceButton->setVisible(replacing);
    replaceAllButton->setVisible(replacing);
    statusLabel->clear();
    if (inSelectionBox->isChecked()) {
        // The selection is where to search, not what to find.
        TakeScope();
    } else if (const Pos length = editor_.SelLength(); length > 0 && length <= kLongestOffered) {
        // Only a short selection is offered, so a long one is never copied.
        const std::string selected = editor_.SelText();
        // A selection with a line break is not offered, and the field keeps its earlier text.
        if (selected.find_first_of("\r\n") == std::string::npos) {
            findField->setText(ShownText(selected));
        }
    }
    // The size depends on which rows were just hidden or shown, and the placing below uses the new
    // size.
    adjustSize();
    // Tried once only, whether or not there is room, so a place the user has given the window
    // later is kept.
    if (!placed_ && parentWidget() != nullptr) {
        // Beside the main window, where it hides none of the page, when the
        // screen has room for it there; otherwise where the window system
        // puts it.
        placed_ = true;
        const QRect main = parentWidget()->window()->frameGeometry();
        // QRect::right() is the last column inside the rectangle. A main window at x 0 and 800
        // wide has right() 799, so this window starts at 800, just past its edge.
        const QRect beside(QPoint(main.right() + 1, main.top()), frameGeometry().size());
        if (const QScreen* screen = parentWidget()->screen();
            screen != nullptr && screen->availableGeometry().contains(beside)) {
            move(beside.topLeft());
        }
    }
    // The window may already be open behind another one, where show() alone would do nothing
    // visible.
    show();
    raise();
    activateWindow();
    findField->setFocus();
    // With the text selected, typing replaces it at once.
    findField->selectAll();
}

// An empty field leaves nothing to search for, so the window opens for the user to fill in.
// Otherwise the search runs without showing the window, using the options as they are ticked.
void HTML_Find::FindNext() {
    if (findField->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(true);
}

// The same as FindNext, but searching backwards.
void HTML_Find::FindPrevious() {
    if (findField->text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(false);
}

// Compiled anew for each search, so a change of text or option counts from the next one on.
// Callers must stop when the result is empty; the status line has been set by then.
std::optional<TextQuery> HTML_Find::Query() {
    FindOptions options;
    options.matchCase = matchCaseBox->isChecked();
    options.wholeWord = wholeWordBox->isChecked();
    options.regex = regexBox->isChecked();
    options.wrap = wrapBox->isChecked();
    std::string error;
    std::optional<TextQuery> query =
        TextQuery::Compile(TypedText(findField->text()), options, &error);
    // Only a regular expression that has some text gets the error message. In the other cases,
    // such as an empty field, the status is cleared.
    if (!query) {
        statusLabel->setText(options.regex && !findField->text().isEmpty()
                                 ? ShownText("Not a valid regular expression: " + error)
                                 : QString());
    }
    return query;
}

// The text is remembered only after it has compiled, so an invalid expression does not enter the
// history. It is remembered even when nothing is found.
void HTML_Find::Find(bool forward) {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    Remember(false);
    ShowOutcome(FindInEditor(editor_, *query, forward, Scope()), forward, *query);
}

// NotFound covers two cases, and the query tells them apart after the search: it looked through
// the text without a match, or it gave up on the expression.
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

// Two results come back: `replaced` says whether the page was changed, and the outcome describes
// the search for the next match. The callback depends on the first alone, so it also runs when the
// last match was replaced and no other follows.
void HTML_Find::Replace() {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    Remember(true);
    bool replaced = false;
    const Pos before = editor_.Length();
    const FindOutcome outcome =
        ReplaceInEditor(editor_, *query, TypedText(replaceField->text()), &replaced, Scope());
    if (replaced) {
        // Keeps the end of the stretch on the same text. With a stretch from 10 to 50, putting
        // "horse" for "cat" lengthens the page by 2 and the end moves to 52. The start does not
        // move.
        scope_.end += editor_.Length() - before;
        changed_();
    }
    // Replace goes on to the next match as Find Next does.
    ShowOutcome(outcome, true, *query);
}

// The query is checked first, so beforeReplaceAll_ does not run for an expression that cannot be
// used. The length is measured after that callback and just before the replacing, so the
// difference is the replacement's own.
void HTML_Find::ReplaceAll() {
    BusyUntilIdle();
    const std::optional<TextQuery> query = Query();
    if (!query) {
        return;
    }
    Remember(true);
    if (beforeReplaceAll_) {
        beforeReplaceAll_();
    }
    // Two limits for the result: the longest page allowed and the memory at hand. Each has its own
    // refusal message below.
    ReplaceRoom room;
    room.longest = kMaxPageBytes;
    room.memory = MemoryRoom();
    const Pos before = editor_.Length();
    const ReplaceAllOutcome outcome =
        ReplaceAllInEditor(editor_, *query, TypedText(replaceField->text()), room, Scope());
    // Done before the outcome is looked at, since the cases below may return. An unchanged length
    // adds 0.
    scope_.end += editor_.Length() - before;
    // Each refusal returns here, so changed_ does not run for it.
    switch (outcome.refused) {
        case ReplaceRefusal::None:
            break;
        case ReplaceRefusal::GaveUp:
            statusLabel->setText(kGaveUp);
            return;
        case ReplaceRefusal::TooLong:
            statusLabel->setText("Not replaced: the page would be too long for the editor");
            return;
        case ReplaceRefusal::NoMemory:
            statusLabel->setText("Not replaced: not enough memory to replace every match");
            return;
    }
    const Pos count = outcome.count;
    // Without a match the page is as it was, so changed_ is left out here too.
    if (count == 0) {
        statusLabel->setText("Not found");
        return;
    }
    changed_();
    statusLabel->setText(count == 1 ? QString("Replaced 1 match")
                                    : QString("Replaced %1 matches").arg(count));
}

// A selection that starts at 12 and is 5 long gives the stretch 12 to 17, the end being one past
// its last position. With nothing selected scope_ keeps its old value, but the box goes off, so
// that value is not used.
void HTML_Find::TakeScope() {
    const Pos start = editor_.SelStart();
    const Pos length = editor_.SelLength();
    if (length == 0) {
        // The box is unticked from here, possibly while its own toggled signal is being handled,
        // so no second signal is sent.
        const QSignalBlocker quiet(inSelectionBox);
        inSelectionBox->setChecked(false);
        statusLabel->setText("Select the text to search in first");
        return;
    }
    scope_ = {start, start + length};
}

// An empty result means no limit to a stretch. While the box is ticked scope_ has been set,
// because ticking it runs TakeScope.
std::optional<FindScope> HTML_Find::Scope() {
    if (!inSelectionBox->isChecked()) {
        return std::nullopt;
    }
    return scope_;
}

// Shows the lists without calling `remembered`, which is kept for later changes made by Remember.
void HTML_Find::SetHistory(std::vector<std::string> findTexts,
                           std::vector<std::string> replaceTexts,
                           std::function<void()> remembered) {
    findTexts_ = std::move(findTexts);
    replaceTexts_ = std::move(replaceTexts);
    remembered_ = std::move(remembered);
    ShowHistory();
}

// The new lists are built aside and compared first, so repeating a search neither refills the
// boxes nor runs the callback. A plain find leaves the replace list alone.
void HTML_Find::Remember(bool replacing) {
    std::vector<std::string> finds = WithRecent(findTexts_, TypedText(findField->text()));
    std::vector<std::string> replaces =
        replacing ? WithRecent(replaceTexts_, TypedText(replaceField->text())) : replaceTexts_;
    if (finds == findTexts_ && replaces == replaceTexts_) {
        return;
    }
    findTexts_ = std::move(finds);
    replaceTexts_ = std::move(replaces);
    ShowHistory();
    // Runs after both members are updated, so the callback can read the new lists through
    // FindTexts() and ReplaceTexts().
    if (remembered_) {
        remembered_();
    }
}

// Refills both boxes from the members. The box's signals are blocked meanwhile, so its index
// changes are not reported.
void HTML_Find::ShowHistory() {
    const auto fill = [](QComboBox* list, const std::vector<std::string>& texts) {
        // Filling the list must leave what the field holds.
        const QString typed = list->lineEdit()->text();
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& text : texts) {
            list->addItem(ShownText(text));
        }
        // Adding to an empty box makes the first entry current. Taking the choice away empties the
        // field, so the saved text is put back after it.
        list->setCurrentIndex(-1);
        list->lineEdit()->setText(typed);
    };
    fill(findList, findTexts_);
    fill(replaceList, replaceTexts_);
}

}  // namespace quillfen
