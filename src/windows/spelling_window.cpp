/*
 * Walks the unknown words of a page one at a time and applies the user's choice to each. Start
 * notes the caret in origin_ and calls Advance, which looks for a word from next_ and ends in Show
 * or in Done. Replace, ReplaceAll, Ignore, IgnoreAll and Add first ask Current whether the shown
 * word still stands, then do their work, set next_ past the word and call Advance again. Positions
 * are byte offsets into the page, so a replacement has to correct origin_ and next_ before the
 * walk goes on.
 */
#include "windows/spelling_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "maintenance/spelling.h"

namespace quillfen {
namespace {

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps a focused button from becoming the default, a role that stays with Replace.
    button->setAutoDefault(false);
    return button;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HTML_Spelling::HTML_Spelling(EditorBuffer& editor, SpellChecker& checker,
                             std::function<void()> changed, QWidget* parent)
    : QDialog(parent), editor_(editor), checker_(checker), changed_(std::move(changed)) {
    setObjectName("HTML_Spelling");
    setWindowTitle("Quillfen - Spelling");
    setModal(false);

    sentenceView = new QLabel(this);
    sentenceView->setObjectName("sentenceView");
    // Rich text is needed for the bold word; Show escapes what it puts in here.
    sentenceView->setTextFormat(Qt::RichText);
    sentenceView->setWordWrap(true);
    sentenceView->setFrameShape(QFrame::StyledPanel);
    sentenceView->setMinimumHeight(sentenceView->fontMetrics().height() * 3);
    sentenceView->setAccessibleName("Sentence");
    wordField = new QLineEdit(this);
    wordField->setObjectName("wordField");
    wordField->setReadOnly(true);
    replacementField = new QLineEdit(this);
    replacementField->setObjectName("replacementField");
    suggestionsList = new QListWidget(this);
    suggestionsList->setObjectName("suggestionsList");
    status = new QLabel(this);
    status->setObjectName("status");
    status->setWordWrap(true);

    const auto label = [this](const QString& caption, QWidget* buddy) {
        auto* made = new QLabel(caption, this);
        made->setBuddy(buddy);
        // The accessible name is the caption without its marks: "Change &to:" becomes "Change to".
        buddy->setAccessibleName(QString(caption).remove('&').remove(':'));
        return made;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(label("&Not in dictionary:", wordField), 0, 0);
    fields->addWidget(wordField, 0, 1);
    fields->addWidget(label("Change &to:", replacementField), 1, 0);
    fields->addWidget(replacementField, 1, 1);
    fields->addWidget(label("&Suggestions:", suggestionsList), 2, 0, Qt::AlignTop);
    fields->addWidget(suggestionsList, 2, 1);

    replaceButton = Button("replaceButton", "&Replace", this);
    replaceButton->setDefault(true);
    replaceAllButton = Button("replaceAllButton", "Replace A&ll", this);
    ignoreButton = Button("ignoreButton", "&Ignore", this);
    ignoreAllButton = Button("ignoreAllButton", "I&gnore All", this);
    addButton = Button("addButton", "&Add", this);
    closeButton = Button("closeButton", "Close", this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button :
         {replaceButton, replaceAllButton, ignoreButton, ignoreAllButton, addButton, closeButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sentenceView);
    layout->addLayout(columns);
    layout->addWidget(status);

    connect(replaceButton, &QPushButton::clicked, this, &HTML_Spelling::Replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &HTML_Spelling::ReplaceAll);
    connect(ignoreButton, &QPushButton::clicked, this, &HTML_Spelling::Ignore);
    connect(ignoreAllButton, &QPushButton::clicked, this, &HTML_Spelling::IgnoreAll);
    connect(addButton, &QPushButton::clicked, this, &HTML_Spelling::Add);
    // Hiding keeps the window and its state; Start resets the walk when it is shown again.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(suggestionsList, &QListWidget::currentTextChanged, replacementField,
            &QLineEdit::setText);
    connect(suggestionsList, &QListWidget::itemActivated, this, &HTML_Spelling::Replace);
}

void HTML_Spelling::Start() {
    origin_ = editor_.SelStart();
    next_ = origin_;
    wrapped_ = false;
    show();
    raise();
    activateWindow();
    Advance();
}

// Searches from next_ to the end of the page, then once more from 0 up to origin_. With the caret
// at 100 and unknown words at 40 and 150, ignoring each, it shows 150, then 40, then meets 150
// again and drops it, as that is past origin_ on the second pass. The loop runs at most twice in
// one call, because the second round has wrapped_ set and must end in Show or Done.
void HTML_Spelling::Advance() {
    while (true) {
        const std::string_view page = editor_.TextView();
        std::optional<ReadWord> word = NextUnknownWord(page, next_, checker_);
        if (word && wrapped_ && word->Start() >= origin_) {
            word.reset();
        }
        if (word) {
            Show(*word);
            return;
        }
        // A walk begun at 0 has covered the whole page in its first pass, so there is nothing to
        // come round to.
        if (wrapped_ || origin_ == 0) {
            Done();
            return;
        }
        wrapped_ = true;
        next_ = 0;
    }
}

void HTML_Spelling::Show(const ReadWord& word) {
    current_ = word;
    static_cast<void>(editor_.SetSelStart(word.Start()));
    static_cast<void>(editor_.SetSelLength(word.End() - word.Start()));
    const Sentence sentence = SentenceOf(editor_.TextView(), word);
    const std::string_view text = sentence.text;
    // The offsets count bytes of the plain sentence, so it is cut first and each part escaped
    // afterwards. A "<" or "&" in the page then shows as text instead of acting as markup.
    sentenceView->setText(FromUtf8(text.substr(0, sentence.at)).toHtmlEscaped() + "<b>" +
                          FromUtf8(text.substr(sentence.at, sentence.length)).toHtmlEscaped() +
                          "</b>" +
                          FromUtf8(text.substr(sentence.at + sentence.length)).toHtmlEscaped());
    wordField->setText(FromUtf8(word.text));
    // Clearing a list with a current row can blank replacementField through currentTextChanged, so
    // the field is filled after the list.
    suggestionsList->clear();
    for (const std::string& suggestion : checker_.Suggestions(word.text, word.language)) {
        suggestionsList->addItem(FromUtf8(suggestion));
    }
    // With no suggestion the field holds the word itself, ready to be edited by hand.
    replacementField->setText(suggestionsList->count() > 0 ? suggestionsList->item(0)->text()
                                                           : FromUtf8(word.text));
    if (suggestionsList->count() > 0) {
        suggestionsList->setCurrentRow(0);
    }
    status->clear();
    // Done switches these off, and a new walk has to switch them on again.
    for (QPushButton* button :
         {replaceButton, replaceAllButton, ignoreButton, ignoreAllButton, addButton}) {
        button->setEnabled(true);
    }
}

void HTML_Spelling::Done() {
    current_.reset();
    sentenceView->clear();
    wordField->clear();
    replacementField->clear();
    suggestionsList->clear();
    for (QPushButton* button :
         {replaceButton, replaceAllButton, ignoreButton, ignoreAllButton, addButton}) {
        button->setEnabled(false);
    }
    QString text = "The spelling check of the page is complete.";
    // An empty language name stands for the desktop's own. For "" and "fr" the message lists: the
    // desktop's language, "fr".
    const std::vector<std::string> missing = checker_.Missing();
    if (!missing.empty()) {
        QStringList languages;
        for (const std::string& language : missing) {
            languages << (language.empty() ? QString("the desktop's language")
                                           : "\"" + FromUtf8(language) + "\"");
        }
        text += " No dictionary is installed for " + languages.join(", ") +
                ": words in it were not checked.";
    }
    status->setText(text);
    // The other buttons were just disabled, so the focus goes to the one still of use.
    closeButton->setFocus();
}

// Looks the shown word up again from its old start and returns the fresh result if place and text
// agree. Otherwise, whether the word was edited, moved or has become known, it restarts the search
// at the old place, which shows another word or ends the walk, and returns nothing. Callers must
// then stop: the user's choice was meant for a word that is gone.
std::optional<ReadWord> HTML_Spelling::Current() {
    if (!current_) {
        return std::nullopt;
    }
    // The page may have been edited since: the word must still be there.
    std::optional<ReadWord> now = NextUnknownWord(editor_.TextView(), current_->Start(), checker_);
    if (now && now->Start() == current_->Start() && now->text == current_->text) {
        return now;
    }
    next_ = current_->Start();
    current_.reset();
    Advance();
    return std::nullopt;
}

// Adjusts origin_ alone; the caller sets next_. An origin of 100 with a word at 40 that shrinks by
// 3 becomes 97. An origin of 42 shrinking by 5 would land at 37, before the word, and is held at
// 40.
void HTML_Spelling::Shift(Pos at, Pos delta) {
    if (origin_ > at) {
        origin_ = std::max(at, origin_ + delta);
    }
}

void HTML_Spelling::Replace() {
    const std::optional<ReadWord> word = Current();
    if (!word) {
        return;
    }
    // Kept in a local because the string_view handed on below points into it.
    const QByteArray replacement = replacementField->text().toUtf8();
    const std::string text = ReplacedWord(editor_.TextView(), *word,
                                          std::string_view(replacement.data(), replacement.size()));
    const Pos length = word->End() - word->Start();
    editor_.SpliceText(word->Start(), length, text);
    changed_();
    // Measured on the text put into the page, not on what was typed. A word from 10 to 14 replaced
    // by 6 bytes gives a delta of 2 and next_ 16, so the replacement itself is not checked.
    Shift(word->Start(), Pos(text.size()) - length);
    next_ = word->Start() + Pos(text.size());
    Advance();
}

void HTML_Spelling::ReplaceAll() {
    const std::optional<ReadWord> word = Current();
    if (!word) {
        return;
    }
    const QByteArray replacement = replacementField->text().toUtf8();
    const std::string_view replacing(replacement.data(), replacement.size());
    const std::string_view page = editor_.TextView();
    // Every place the same unknown word stands, put right in one splice.
    std::vector<ReadWord> places;
    // Collects the places across the whole page, including those already ignored one by one.
    // Matching is by exact text, so the same word in another case is left alone.
    ForEachUnknownWord(page, 0, Pos(page.size()), checker_, [&](const ReadWord& found) {
        if (found.text == word->text) {
            places.push_back(found);
        }
        return true;
    });
    // front() and back() below need at least one place.
    if (places.empty()) {
        return;
    }
    const Pos first = places.front().Start();
    const Pos last = places.back().End();
    std::string text;
    Pos at = first;
    Pos deltaBeforeOrigin = 0;
    Pos deltaBeforeWord = 0;
    // Builds the new text from the first place to the end of the last: the unchanged stretch
    // before each place, then its replacement. This relies on the places coming in page order
    // without overlap. The page view is read to the end here, before the splice changes the
    // buffer.
    for (const ReadWord& place : places) {
        text += page.substr(std::size_t(at), std::size_t(place.Start() - at));
        const std::string put = ReplacedWord(page, place, replacing);
        const Pos delta = Pos(put.size()) - (place.End() - place.Start());
        if (place.Start() < origin_) {
            deltaBeforeOrigin += delta;
        }
        // Tells how far the shown word moves. With places at 10, 50 and 90, each growing by 2, a
        // shown word at 50 moves to 52; an origin of 60 has two places before it and moves to 64.
        if (place.Start() < word->Start()) {
            deltaBeforeWord += delta;
        }
        text += put;
        at = place.End();
    }
    editor_.SpliceText(first, last - first, text);
    changed_();
    origin_ += deltaBeforeOrigin;
    next_ = word->Start() + deltaBeforeWord + Pos(replacing.size());
    Advance();
}

void HTML_Spelling::Ignore() {
    if (const std::optional<ReadWord> word = Current()) {
        // Passes over this one place; the same word further on is shown again.
        next_ = word->End();
        Advance();
    }
}

void HTML_Spelling::IgnoreAll() {
    if (const std::optional<ReadWord> word = Current()) {
        // The checker has to know the word before Advance asks it for the next unknown one, or its
        // other places would still be shown. The same holds for Add.
        checker_.IgnoreAll(word->text);
        next_ = word->End();
        Advance();
    }
}

void HTML_Spelling::Add() {
    if (const std::optional<ReadWord> word = Current()) {
        checker_.Add(word->text, word->language);
        next_ = word->End();
        Advance();
    }
}

}  // namespace quillfen
