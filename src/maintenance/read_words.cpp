/*
 * Finds the words a reader of a page sees, in its text and in alt and title values, and hands each
 * to a visitor with its language and the byte ranges it is written in. Context first goes back
 * from the wanted range to a place where reading can begin and works out which elements are open
 * there. Walk then reads forward, gathering decoded characters into a chunk until a blank or a
 * block element ends it. Flush splits the chunk into words, and Emit drops those with digits,
 * undecoded bytes or no part in the range. The visitor's answer false stops the walk.
 */
#include "maintenance/read_words.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "maintenance/markup_scan.h"

namespace quillfen {
namespace {

// The Latin-1 entities from 160 (nbsp) to 255 (yuml), in order.
constexpr std::array<std::string_view, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedEntity {
    std::string_view name;
    char32_t character;
};
constexpr std::array<NamedEntity, 17> kOtherEntities = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"OElig", U'\u0152'},
    {"oelig", U'\u0153'},
    {"Scaron", U'\u0160'},
    {"scaron", U'\u0161'},
    {"Yuml", U'\u0178'},
    {"ndash", U'\u2013'},
    {"mdash", U'\u2014'},
    {"lsquo", U'\u2018'},
    {"rsquo", U'\u2019'},
    {"ldquo", U'\u201C'},
    {"rdquo", U'\u201D'},
    {"hellip", U'\u2026'},
}};

// Names are compared with their letter case, since "Eacute" and "eacute" are different characters.
// The place in the first table gives the code: "eacute" is at index 73, so 160 + 73 = 233, U+00E9.
std::optional<char32_t> NamedCharacter(std::string_view name) {
    for (std::size_t i = 0; i < kLatin1Entities.size(); ++i) {
        if (kLatin1Entities[i] == name) {
            return static_cast<char32_t>(160 + i);
        }
    }
    for (const NamedEntity& entity : kOtherEntities) {
        if (entity.name == name) {
            return entity.character;
        }
    }
    return std::nullopt;
}

// A character of what the reader reads and where it is written.
struct Shown {
    char32_t character;
    // Byte offsets in the page, the end just past the last byte: "&eacute;" written at 10 is one
    // character with start 10 and end 18.
    Pos start;
    Pos end;
};

// Stands for a byte that is no part of a UTF-8 character.
constexpr char32_t kUndecoded = U'\uFFFD';

// The character at text[at], decoded: a character reference, a UTF-8
// sequence, or kUndecoded for a byte that is neither.
Shown Decode(std::string_view text, Pos at, Pos end) {
    // Needs at < end. Each result covers at least one byte, so a caller that goes on from its end
    // always advances.
    const auto byte = static_cast<unsigned char>(text[std::size_t(at)]);
    if (byte == '&') {
        Pos i = at + 1;
        // Leaves room for a name of up to 32 bytes before the ";", so a stray "&" does not set off
        // a long search.
        const Pos limit = std::min(end, at + 34);
        while (i < limit && text[std::size_t(i)] != ';' && text[std::size_t(i)] != '&' &&
               !QChar::isSpace(static_cast<unsigned char>(text[std::size_t(i)]))) {
            ++i;
        }
        if (i < limit && text[std::size_t(i)] == ';') {
            const std::string_view name = text.substr(std::size_t(at + 1), std::size_t(i - at - 1));
            std::optional<char32_t> character;
            if (name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x' || name[1] == 'X';
                // strtoul needs a terminated string, which a view into the page is not.
                const std::string digits(name.substr(hex ? 2 : 1));
                char* stop = nullptr;
                const unsigned long value = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                // The stop test refuses digits followed by something else, as in "&#12x;". A
                // number too large for strtoul comes back as its maximum and fails the upper
                // bound.
                if (!digits.empty() && *stop == '\0' && value > 0 && value <= 0x10FFFF) {
                    character = static_cast<char32_t>(value);
                }
            } else {
                character = NamedCharacter(name);
            }
            if (character) {
                return {*character, at, i + 1};
            }
        }
        // Not a known reference: the "&" stands for itself and the bytes after it are read as
        // ordinary text.
        return {U'&', at, at + 1};
    }
    // The high bits of the first byte give the length: C3 >> 5 is 6, so two bytes; E2 >> 4 is 14,
    // so three. A continuation byte matches none and gets 0.
    int length = byte < 0x80         ? 1
                 : (byte >> 5) == 6  ? 2
                 : (byte >> 4) == 14 ? 3
                 : (byte >> 3) == 30 ? 4
                                     : 0;
    if (length == 1) {
        return {byte, at, at + 1};
    }
    if (length == 0 || at + length > end) {
        return {kUndecoded, at, at + 1};
    }
    // The mask keeps the data bits of the first byte: 1F, 0F or 07 for two, three or four bytes.
    // C3 A9 gives 3, then 3 << 6 | 29 hex = E9.
    char32_t character = byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[std::size_t(at + k)]);
        if ((next & 0xC0) != 0x80) {
            // Gives up just the first byte, so a valid character that starts at the next one is
            // still found.
            return {kUndecoded, at, at + 1};
        }
        character = (character << 6) | (next & 0x3F);
    }
    return {character, at, at + length};
}

// Works on decoded characters, so "&nbsp;" separates words just as a typed blank does.
bool IsBlank(char32_t c) {
    return c == U'\u00A0' || QChar::isSpace(c);
}

// Undecoded bytes hold a word together, so that the word is passed over
// whole.
bool IsWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == kUndecoded;
}

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// Brings a word to UTF-8 however the page writes it: "caf&eacute;" and the same word typed
// directly give equal text.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// `what` has to be in lower case, as only the chunk's characters are lowered.
bool Contains(const std::vector<Shown>& chunk, std::u32string_view what) {
    for (std::size_t i = 0; i + what.size() <= chunk.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < what.size() && same; ++k) {
            same = QChar::toLower(chunk[i + k].character) == what[k];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// An address ("http://...", "www.example.org") or an e-mail address.
bool IsAddress(const std::vector<Shown>& chunk) {
    if (Contains(chunk, U"://") || Contains(chunk, U"www.")) {
        return true;
    }
    // The bounds leave a neighbour on both sides, so an "@" at either end of the chunk does not
    // make it an address.
    for (std::size_t i = 1; i + 1 < chunk.size(); ++i) {
        if (chunk[i].character == U'@' && IsWordCharacter(chunk[i - 1].character) &&
            IsWordCharacter(chunk[i + 1].character)) {
            return true;
        }
    }
    return false;
}

// The first of the two attributes in the tag decides. No value at all means the element has
// neither, and the callers then use the inherited language.
std::optional<std::string> LanguageOf(std::string_view page, const MarkupTag& tag) {
    for (const MarkupAttribute& attribute : tag.attributes) {
        if (SameName(attribute.name, "lang") || SameName(attribute.name, "xml:lang")) {
            return std::string(page.substr(std::size_t(attribute.valueStart),
                                           std::size_t(attribute.valueEnd - attribute.valueStart)));
        }
    }
    return std::nullopt;
}

bool IsRead(std::string_view attribute) {
    return SameName(attribute, "alt") || SameName(attribute, "title");
}

// The last `what` that lies inside [floor, before), or -1: found by its
// first character, which is rare in a page, then compared whole.
Pos FindBack(std::string_view page, std::string_view what, Pos before, Pos floor) {
    // The match has to end at or before `before`, so a caller can pass the place of one match to
    // get the one before it. If the range is shorter than `what`, the loop does not run.
    const Pos size = Pos(what.size());
    for (Pos last = before - size; last >= floor; --last) {
        const std::string_view stretch =
            page.substr(std::size_t(floor), std::size_t(last - floor + 1));
        const std::size_t found = stretch.rfind(what.front());
        if (found == std::string_view::npos) {
            return -1;
        }
        // Jumps straight to the candidate; if the whole does not match there, the loop's own step
        // goes on one byte to its left.
        last = floor + Pos(found);
        if (page.substr(std::size_t(last), what.size()) == what) {
            return last;
        }
    }
    return -1;
}

// An element open where a walk starts, and the language its content is in.
struct Open {
    // Points into the page, so the page's text has to outlive the walk.
    std::string_view name;
    std::string language;
};

// Reads forward and reports the words that touch [from, to). It holds the visitor by reference, so
// that has to live as long as the walk.
class Walk {
  public:
    Walk(std::string_view page, Pos from, Pos to, const std::function<bool(const ReadWord&)>& visit)
        : page_(page), from_(from), to_(to), visit_(visit) {}

    // `open`: the elements open at `start`, outermost first, the first of
    // them standing for the page itself.
    void Run(Pos start, std::vector<Open> open);

  private:
    // open_ is never empty here: its first entry stands for the page, and Tag does not remove it.
    const std::string& Language() const { return open_.back().language; }
    // Reads [start, end) of the page as text, tags aside.
    void ReadText(Pos start, Pos end) {
        // Past `to` the loop goes on only while a chunk is pending, so a word that crosses the
        // border is still read to its end.
        for (Pos i = start; i < end && going_ && (i < to_ || !chunk_.empty());) {
            const Shown shown = Decode(page_, i, end);
            i = shown.end;
            if (IsBlank(shown.character)) {
                Flush();
            } else {
                if (chunk_.empty()) {
                    // Taken at the first character and kept, so a word that runs on into an inline
                    // element of another language has the language it began in.
                    chunkLanguage_ = Language();
                }
                chunk_.push_back(shown);
            }
        }
    }
    void Flush();
    void Emit(std::size_t first, std::size_t last);
    void Tag(const MarkupTag& tag);

    std::string_view page_;
    Pos from_;
    Pos to_;
    const std::function<bool(const ReadWord&)>& visit_;
    std::vector<Open> open_;
    // The characters since the last break, kept across inline tags so that a word split by them
    // can be put together.
    std::vector<Shown> chunk_;
    std::string chunkLanguage_;
    // The visitor's last answer; once false, the loops stop and no further word is reported.
    bool going_ = true;
};

void Walk::Run(Pos start, std::vector<Open> open) {
    open_ = std::move(open);
    const auto size = static_cast<Pos>(page_.size());
    Pos i = start;
    while (i < size && going_) {
        // With nothing pending, no word that starts from here on can lie in the range.
        if (i >= to_ && chunk_.empty()) {
            return;
        }
        const char* next =
            static_cast<const char*>(std::memchr(page_.data() + i, '<', std::size_t(size - i)));
        const Pos lt = next == nullptr ? size : Pos(next - page_.data());
        // Text past `to` matters only for the word that crosses it.
        ReadText(i, lt);
        i = lt;
        if (i >= size) {
            break;
        }
        switch (KindAt(page_, i)) {
            case MarkupKind::Comment:
                // A comment or a declaration ends the word before it, even with no blank between
                // them.
                Flush();
                i = SkipComment(page_, i);
                continue;
            case MarkupKind::Declaration:
                Flush();
                i = SkipDeclaration(page_, i);
                continue;
            case MarkupKind::Text:
                // A "<" that starts no markup is read as a character of the text.
                ReadText(i, i + 1);
                ++i;
                continue;
            case MarkupKind::Tag:
                break;
        }
        // Only a tag comes this far; the other kinds have gone on to the next round of the loop.
        const std::optional<MarkupTag> tag = ParseTag(page_, i, size);
        if (!tag) {
            // A tag that never ends: the rest is its.
            break;
        }
        Tag(*tag);
        i = tag->end;
        // What a script or style holds is not read as text, and a "<" in it must not be taken for
        // a tag.
        if (!tag->closing && !tag->selfClosing && IsRawTextElement(tag->name)) {
            i = SkipRawText(page_, i, tag->name);
        }
    }
    // The page can end without a blank or a tag after its last word, which is still pending then.
    Flush();
}

void Walk::Tag(const MarkupTag& tag) {
    // An inline tag leaves the chunk open: "<b>w</b>ord" is the single word "word", in the pieces
    // [3, 4) and [8, 11).
    if (!IsInlineElement(tag.name)) {
        Flush();
    }
    if (tag.closing) {
        // Looks from the innermost element outward and leaves out the first entry, the page. An
        // end tag that matches nothing open is ignored.
        const auto match = std::find_if(open_.rbegin(), std::prev(open_.rend()),
                                        [&](const Open& o) { return SameName(o.name, tag.name); });
        if (match != std::prev(open_.rend())) {
            // Also drops what was left open inside: with p and b open, "</p>" removes both. The
            // base of the next reverse iterator points at the match itself.
            open_.erase(std::next(match).base(), open_.end());
        }
        return;
    }
    // The element's own language holds for its alt and title as well as for its content.
    std::string language = LanguageOf(page_, tag).value_or(Language());
    for (const MarkupAttribute& attribute : tag.attributes) {
        if (IsRead(attribute.name) && going_) {
            // The flushes on both sides keep the value from joining the text around the tag; the
            // entry pushed for the time between makes Language() give this element's language.
            Flush();
            open_.push_back({tag.name, language});
            ReadText(attribute.valueStart, attribute.valueEnd);
            Flush();
            open_.pop_back();
        }
    }
    // The elements left out have no content that is read, so nothing would be gained by having
    // them open.
    if (!tag.selfClosing && !IsVoidElement(tag.name) && !IsRawTextElement(tag.name)) {
        open_.push_back({tag.name, std::move(language)});
    }
}

void Walk::Flush() {
    if (chunk_.empty()) {
        return;
    }
    // An address is passed over whole, so that its parts are not reported as words.
    if (!IsAddress(chunk_)) {
        std::size_t i = 0;
        while (i < chunk_.size() && going_) {
            if (!IsWordCharacter(chunk_[i].character)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            // An apostrophe belongs to the word only with a letter after it: "don't" stays whole,
            // while "dogs'" gives "dogs". A hyphen ends the word, so "well-known" is two.
            while (end < chunk_.size() &&
                   (IsWordCharacter(chunk_[end].character) ||
                    (IsApostrophe(chunk_[end].character) && end + 1 < chunk_.size() &&
                     QChar::isLetter(chunk_[end + 1].character) && end > i))) {
                ++end;
            }
            Emit(i, end);
            i = end;
        }
    }
    // Needed for passed-over addresses too: Run and ReadText take an empty chunk as the sign that
    // no word is pending.
    chunk_.clear();
}

void Walk::Emit(std::size_t first, std::size_t last) {
    ReadWord word;
    word.language = chunkLanguage_;
    for (std::size_t k = first; k < last; ++k) {
        const Shown& shown = chunk_[k];
        // One digit or undecoded byte drops the whole word, so "mp3" is not reported as "mp". The
        // walk goes on.
        if (QChar::isDigit(shown.character) || shown.character == kUndecoded) {
            return;
        }
        AppendUtf8(word.text, shown.character);
        // Characters written side by side extend the last piece; a tag between them starts a new
        // one.
        if (!word.pieces.empty() && word.pieces.back().end == shown.start) {
            word.pieces.back().end = shown.end;
        } else {
            word.pieces.push_back({shown.start, shown.end});
        }
    }
    // A word that ends exactly at `from` or starts exactly at `to` is outside; one that crosses
    // either border is reported.
    if (word.End() <= from_ || word.Start() >= to_) {
        return;
    }
    going_ = visit_(word);
}

// The language of the page's BODY, else of its HTML element, from their
// start tags at the top of the page.
std::string PageLanguage(std::string_view page) {
    // Bounds the work on a large page; a tag has to end within these bytes to be seen.
    const Pos top = std::min<Pos>(Pos(page.size()), 8192);
    std::optional<std::string> html;
    for (Pos at = 0; at < top; ++at) {
        if (page[std::size_t(at)] != '<' || KindAt(page, at) != MarkupKind::Tag) {
            continue;
        }
        const std::optional<MarkupTag> tag = ParseTag(page, at, top);
        if (!tag || tag->closing) {
            continue;
        }
        if (SameName(tag->name, "html")) {
            html = LanguageOf(page, *tag);
        } else if (SameName(tag->name, "body")) {
            // BODY settles it, with its own language or the one HTML gave; no later tag is looked
            // at.
            return LanguageOf(page, *tag).value_or(html.value_or(std::string()));
        }
    }
    return html.value_or(std::string());
}

// Where a walk toward `from` can start, and the elements open there.
std::pair<Pos, std::vector<Open>> Context(std::string_view page, Pos from) {
    // From the top the walk meets the HTML and BODY tags itself and takes their languages from
    // there, so the page entry can stay without one.
    if (from <= 0) {
        return {0, {Open{}}};
    }
    // Limits how far back the search goes, so its cost does not grow with the page.
    const Pos floor = std::max<Pos>(0, from - kReadReach);
    // From the blank before the word at `from`.
    Pos start = from;
    // A run without blanks is followed back for at most 256 bytes.
    const Pos wordFloor = std::max<Pos>(floor, from - 256);
    while (start > wordFloor &&
           !QChar::isSpace(static_cast<unsigned char>(page[std::size_t(start - 1)]))) {
        --start;
    }
    // The limit may fall inside a UTF-8 character; going back over the continuation bytes reaches
    // its first byte.
    while (start > 0 && (static_cast<unsigned char>(page[std::size_t(start)]) & 0xC0) == 0x80) {
        --start;
    }
    // Inside a tag: from its "<".
    const Pos lt = FindBack(page, "<", start, floor);
    // If the last "<" comes after the last ">", the tag is still open at the start. With no ">" at
    // all the search gives -1, which also counts as before.
    if (lt >= 0 && FindBack(page, ">", start, floor) < lt) {
        start = lt;
    }
    // Inside a comment: from its start.
    const Pos comment = FindBack(page, "<!--", start, floor);
    if (comment >= 0 && FindBack(page, "-->", start, floor) < comment) {
        start = comment;
    }
    // Inside a script or a style: from its start tag. The ancestors of the
    // start, with their languages, are the start tags not closed before it.
    // End tags met on the way back, by name, not yet matched by their start
    // tags. A page uses few names, so a short list serves.
    std::vector<std::pair<std::string_view, int>> closed;
    // The reference points into the vector, and a later call may add an entry and move it, so it
    // must not be kept across calls.
    const auto count = [&closed](std::string_view name) -> int& {
        for (auto& [known, number] : closed) {
            if (SameName(known, name)) {
                return number;
            }
        }
        return closed.emplace_back(name, 0).second;
    };
    // Innermost first, up to the first with a language.
    std::vector<std::pair<std::string_view, std::optional<std::string>>> ancestors;
    bool rawSeen = false;
    // Stops at the first ancestor with a language of its own, because languages further out no
    // longer matter to anything inside it.
    for (Pos at = FindBack(page, "<", start, floor);
         at >= 0 && (ancestors.empty() || !ancestors.back().second);
         at = FindBack(page, "<", at, floor)) {
        bool closing = false;
        const std::string_view name = TagNameAt(page, at, &closing);
        if (name.empty()) {
            continue;
        }
        const bool raw = IsRawTextElement(name);
        if (closing) {
            // Going back, an end tag met first means that the script or style was over before the
            // start.
            rawSeen = rawSeen || raw;
            ++count(name);
            continue;
        }
        if (IsVoidElement(name)) {
            continue;
        }
        int& unmatched = count(name);
        // In "<div><p>a</p>" the end tag sets p to 1, "<p>" takes it back to 0 and is passed over,
        // and "<div>" with nothing to match is an ancestor.
        if (unmatched > 0 && !raw) {
            // Taken for the start of an element ended on the way.
            --unmatched;
            continue;
        }
        const std::optional<MarkupTag> tag = ParseTag(page, at, start);
        if (!tag || tag->selfClosing) {
            continue;
        }
        if (raw) {
            if (!rawSeen) {
                // Not ended before the start: the start is inside it.
                start = at;
            }
            // Only the first script or style tag met on the way back can enclose the start;
            // earlier ones must not move it again.
            rawSeen = true;
            unmatched = std::max(0, unmatched - 1);
            continue;
        }
        ancestors.emplace_back(tag->name, LanguageOf(page, *tag));
    }
    // The way back may end before the HTML and BODY tags, so the page's language is looked up
    // separately.
    std::vector<Open> open = {Open{{}, PageLanguage(page)}};
    // Outermost first, so an element without a language takes that of the entry added just before
    // it: p with "fr" around a plain b gives both "fr".
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
        open.push_back({ancestor->first, ancestor->second.value_or(open.back().language)});
    }
    return {start, std::move(open)};
}

}  // namespace

void ForEachReadWord(std::string_view page, Pos from, Pos to,
                     const std::function<bool(const ReadWord&)>& visit) {
    // The start may lie well before `from`; words read on the way there are held back by the range
    // test in Emit.
    auto [start, open] = Context(page, from);
    Walk(page, from, to, visit).Run(start, std::move(open));
}

}  // namespace quillfen
