/*
 * Finds the words of a page that a spell checker does not know, builds the text that replaces one,
 * and cuts out the sentence around it for display. Positions are byte offsets into the page, and a
 * word may consist of several pieces with tags between them. NextUnknownWord rests on
 * ForEachUnknownWord and stops it at the first hit; ReplacedWord and SentenceOf work from the
 * ReadWord found.
 */
#include "maintenance/spelling.h"

#include <algorithm>

namespace quillfen {

void ForEachUnknownWord(std::string_view page, Pos from, Pos to, SpellChecker& checker,
                        const std::function<bool(const ReadWord&)>& visit) {
    ForEachReadWord(page, from, to, [&](const ReadWord& word) {
        // True means go on, so a known word moves the walk along without reaching visit.
        return checker.Knows(word.text, word.language) || visit(word);
    });
}

std::optional<ReadWord> NextUnknownWord(std::string_view page, Pos from, SpellChecker& checker) {
    std::optional<ReadWord> found;
    ForEachUnknownWord(page, from, static_cast<Pos>(page.size()), checker,
                       [&](const ReadWord& word) {
                           // Passes over a word that `from` falls inside, so that a search begun
                           // in mid-word does not return that word.
                           if (word.Start() < from) {
                               return true;
                           }
                           found = word;
                           return false;
                       });
    return found;
}

// Pieces at [10, 12) and [15, 18) give the replacement followed by page[12, 15), so a tag opened
// within the word keeps its partner further on. The pieces must be in page order without overlap,
// or the length passed to substr would wrap round.
std::string ReplacedWord(std::string_view page, const ReadWord& word,
                         std::string_view replacement) {
    std::string text(replacement);
    for (std::size_t i = 1; i < word.pieces.size(); ++i) {
        const Pos from = word.pieces[i - 1].end;
        text += page.substr(std::size_t(from), std::size_t(word.pieces[i].start - from));
    }
    return text;
}

namespace {

// The text of page[from, to) with tags left out and blanks joined.
std::string Shown(std::string_view page, Pos from, Pos to) {
    std::string text;
    bool inTag = false;
    for (Pos i = from; i < to; ++i) {
        const char c = page[std::size_t(i)];
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            // Blanks join across a tag too: a line end, a tag and a space between two words come
            // out as one space.
            const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!blank) {
                text += c;
            } else if (text.empty() || text.back() != ' ') {
                text += ' ';
            }
        }
    }
    return text;
}

bool EndsSentence(char c) {
    return c == '.' || c == '!' || c == '?';
}

}  // namespace

Sentence SentenceOf(std::string_view page, const ReadWord& word, Pos reach) {
    const Pos from = std::max<Pos>(0, word.Start() - reach);
    const Pos to = std::min<Pos>(Pos(page.size()), word.End() + reach);
    std::string before = Shown(page, from, word.Start());
    const std::string after = Shown(page, word.End(), to);
    // From just after the last sentence's end before the word.
    std::size_t start = 0;
    // Searches backwards for an end mark with a blank after it, so the dot in "3.5" does not
    // count. For "It is. The " it stops at i = 6 and start becomes 7, which leaves "The ".
    for (std::size_t i = before.size(); i > 0; --i) {
        if (EndsSentence(before[i - 1]) && i < before.size() && before[i] == ' ') {
            start = i + 1;
            break;
        }
    }
    // Gives npos when nothing but blanks, or nothing at all, stands before the word; the min below
    // turns that into erasing everything.
    start = std::max(start, before.find_first_not_of(' '));
    before.erase(0, std::min(start, before.size()));
    // Stays at the full length when no end mark is found within reach.
    std::size_t end = after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (EndsSentence(after[i]) && (i + 1 == after.size() || after[i + 1] == ' ')) {
            end = i + 1;
            break;
        }
    }
    Sentence sentence;
    // Taken after the trimming, so that text.substr(at, length) is the word itself, without the
    // tags it may have in the page.
    sentence.at = before.size();
    sentence.length = word.text.size();
    sentence.text = before + word.text + after.substr(0, end);
    return sentence;
}

}  // namespace quillfen
