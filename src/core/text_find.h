#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_buffer.h"

namespace quillfen {

// How a search reads its pattern and the page.
struct FindOptions {
    bool matchCase = false;
    // The match must not have a letter, digit or underscore right before or
    // after it.
    bool wholeWord = false;
    // The pattern is a Perl-style regular expression; otherwise it is taken
    // literally.
    bool regex = false;
    // A search that reaches one end of the page goes on from the other.
    bool wrap = true;
};

struct TextMatch {
    Pos start = 0;
    Pos length = 0;
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// Why Replace All left the page as it was.
enum class ReplaceRefusal {
    None,
    // The search was cut short somewhere: not every match is known.
    GaveUp,
    // The new text would be longer than the longest asked for.
    TooLong,
    // The new text and its working copies would not fit in memory.
    NoMemory,
};

// What Replace All would do, known before any of the new text is made.
struct ReplacePlan {
    Pos start = 0;
    Pos length = 0;
    // The size of what the stretch becomes.
    Pos newLength = 0;
    Pos count = 0;
};

// The stretch of the page that Replace All rewrites, from the start of the
// first match to the end of the last, and what it becomes.
struct Replacement {
    Pos start = 0;
    Pos length = 0;
    // What the stretch becomes; where `pieces` are listed, only what they
    // become, one after another (the bytes between them stay).
    std::string text;
    Pos count = 0;
    // Where a caret given to ReplaceAll stands in the new text: moved with the
    // text around it, or to the end of a replacement when it stood inside
    // the replaced match.
    Pos caret = 0;
    // Set when nothing is replaced though something matched (count 0, no
    // text).
    ReplaceRefusal refused = ReplaceRefusal::None;
    // Each match and what it became, counted from `start`, where the list
    // is kept (see PieceListBytes); empty otherwise.
    std::vector<SplicePiece> pieces;
};

// Where a caret at `caret` stands once `pieces`, counted from `start`, have
// become what they become: moved with the text around it, or to the end of
// what a piece becomes when it stood inside the piece.
Pos CaretAfterPieces(Pos caret, Pos start, std::span<const SplicePiece> pieces);

// What the stretch of `text` (the text given to ReplaceAll) becomes.
std::string ReplacedStretch(const Replacement& change, std::string_view text);

// The bytes Replace All's list of the matches and what each became takes,
// or 0 where it keeps none: where the matches are so close together that
// the list would outgrow the stretch they stand in.
Pos PieceListBytes(const ReplacePlan& plan);

// The offset of the character after the one that starts at `at`. CR LF
// counts as one character, so nothing is ever found between its two bytes.
Pos NextCharacter(std::string_view text, Pos at);

// A pattern ready to be searched for in the bytes of a page, read as UTF-8:
// letters match regardless of case (all of Unicode, not only ASCII) unless
// matchCase is set; bytes that are not valid UTF-8 are never part of a match,
// and they are skipped over, never misread. A regular expression treats CR
// LF, CR and LF alike as line ends for ^, $ and the dot.
class TextQuery {
  public:
    // Empty, with the reason in `error`, for an empty pattern or a regular
    // expression that does not compile.
    static std::optional<TextQuery> Compile(std::string_view pattern, const FindOptions& options,
                                            std::string* error = nullptr);
    ~TextQuery();
    TextQuery(TextQuery&&) noexcept;
    TextQuery& operator=(TextQuery&&) noexcept;

    const FindOptions& Options() const { return options_; }
    // Whether a search was cut short by the regular expression library's
    // limits since the query was compiled: its "not found" is then not sure.
    bool GaveUp() const { return gaveUp_; }

    // The first match that starts at or after `from`.
    std::optional<TextMatch> Next(std::string_view text, Pos from) const;
    // The match that starts at `at`, if one does.
    std::optional<TextMatch> At(std::string_view text, Pos at) const;
    // The last match that starts before `before`.
    std::optional<TextMatch> Previous(std::string_view text, Pos before) const;
    // The first match after `from`, going on from the start of the text when
    // there is none and wrapping is on; `wrapped` tells which.
    std::optional<TextMatch> NextWrapping(std::string_view text, Pos from,
                                          bool* wrapped = nullptr) const;
    // The last match before `before`, going on from the end when wrapping.
    std::optional<TextMatch> PreviousWrapping(std::string_view text, Pos before,
                                              bool* wrapped = nullptr) const;

    // What `replacement` stands for at `match`. In a regular expression
    // search \0 to \9 are the whole match and its groups, \n, \r and \t
    // their control characters and \\ a backslash; otherwise it is literal.
    std::string Expand(std::string_view replacement, std::string_view text,
                       const TextMatch& match) const;

    // Every match, one after another from the start of the page, replaced:
    // one pass finds them all and measures the result, which `check` may
    // refuse, and a second makes the new text. All or nothing: a search cut
    // short anywhere replaces nothing (refused GaveUp). Nothing to replace
    // gives a count of 0.
    using ReplaceCheck = std::function<ReplaceRefusal(const ReplacePlan&)>;
    Replacement ReplaceAll(std::string_view text, std::string_view replacement, Pos caret = 0,
                           const ReplaceCheck& check = {}) const;

    static constexpr Pos kAnywhere = std::numeric_limits<Pos>::max();

  private:
    struct Compiled;
    TextQuery(std::unique_ptr<Compiled> compiled, const FindOptions& options);
    // The first match at or after `from` that starts before `before`, whole
    // words or not; then the same for whole words where they are asked for.
    std::optional<TextMatch> Raw(std::string_view text, Pos from, Pos before) const;
    std::optional<TextMatch> NextBefore(std::string_view text, Pos from, Pos before) const;
    bool WholeWordAt(std::string_view text, const TextMatch& match) const;

    std::unique_ptr<Compiled> compiled_;
    FindOptions options_;
    mutable bool gaveUp_ = false;
};
}  // namespace quillfen
