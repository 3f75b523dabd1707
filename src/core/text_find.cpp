#include "core/text_find.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

#include "core/literal_search.h"

namespace quillfen {
namespace {

bool IsWordByte(unsigned char c) {
    // Bytes of UTF-8 sequences belong to letters of other scripts.
    return c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// How far back a backward search first looks; it doubles the stretch until
// it finds a match or reaches the start.
constexpr Pos kBackwardWindow = 64 * 1024;

}  // namespace

Pos NextCharacter(std::string_view text, Pos at) {
    const auto size = static_cast<Pos>(text.size());
    if (at + 1 < size && text[std::size_t(at)] == '\r' && text[std::size_t(at) + 1] == '\n') {
        return at + 2;
    }
    ++at;
    while (at < size && (static_cast<unsigned char>(text[std::size_t(at)]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

struct TextQuery::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    pcre2_match_context* context = nullptr;
    // Set where a plain pattern can be found without the engine.
    std::optional<LiteralSearch> literal;
    ~Compiled() {
        pcre2_match_context_free(context);
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

TextQuery::TextQuery(std::unique_ptr<Compiled> compiled, const FindOptions& options)
    : compiled_(std::move(compiled)), options_(options) {}
TextQuery::~TextQuery() = default;
TextQuery::TextQuery(TextQuery&&) noexcept = default;
TextQuery& TextQuery::operator=(TextQuery&&) noexcept = default;

std::optional<TextQuery> TextQuery::Compile(std::string_view pattern, const FindOptions& options,
                                            std::string* error) {
    if (pattern.empty()) {
        if (error != nullptr) {
            *error = "Nothing to find";
        }
        return std::nullopt;
    }
    std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_USE_OFFSET_LIMIT;
    flags |= options.matchCase ? 0 : PCRE2_CASELESS;
    flags |= options.regex ? PCRE2_MULTILINE : PCRE2_LITERAL;
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_unique<Compiled>();
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   flags, &code, &offset, context);
    pcre2_compile_context_free(context);
    if (compiled->code == nullptr) {
        if (error != nullptr) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(code, message, sizeof message);
            *error = reinterpret_cast<const char*>(message);
        }
        return std::nullopt;
    }
    // Without the just-in-time compiler the interpreter still matches.
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);
    compiled->match = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    compiled->context = pcre2_match_context_create(nullptr);
    if (!options.regex) {
        compiled->literal = LiteralSearch::For(pattern, options.matchCase);
    }
    return TextQuery(std::move(compiled), options);
}

std::optional<TextMatch> TextQuery::Raw(std::string_view text, Pos from, Pos before) const {
    if (from < 0 || from > static_cast<Pos>(text.size()) || from >= before) {
        return std::nullopt;
    }
    if (compiled_->literal) {
        const Pos start = compiled_->literal->Find(text, from, before);
        if (start < 0) {
            return std::nullopt;
        }
        return TextMatch{start, compiled_->literal->Length()};
    }
    // An empty text still has an address to match at.
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
    pcre2_set_offset_limit(compiled_->context,
                           before == kAnywhere ? PCRE2_UNSET : static_cast<PCRE2_SIZE>(before - 1));
    const int found =
        pcre2_match(compiled_->code, subject, text.size(), static_cast<PCRE2_SIZE>(from), 0,
                    compiled_->match, compiled_->context);
    if (found < 0) {
        // Anything but no match is a search cut short (an expression that
        // would take too long on this page).
        gaveUp_ = gaveUp_ || found != PCRE2_ERROR_NOMATCH;
        return std::nullopt;
    }
    const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(compiled_->match);
    // A \K in the pattern can put the end before the start.
    const Pos start = static_cast<Pos>(groups[0]);
    const Pos end = std::max(start, static_cast<Pos>(groups[1]));
    return TextMatch{start, end - start};
}

bool TextQuery::WholeWordAt(std::string_view text, const TextMatch& match) const {
    // A word may not go on past either end of the match: the characters on
    // the two sides of each end must not both be part of a word.
    const auto word = [&](Pos i) {
        return i >= 0 && i < static_cast<Pos>(text.size()) &&
               IsWordByte(static_cast<unsigned char>(text[std::size_t(i)]));
    };
    const Pos end = match.start + match.length;
    return !(word(match.start - 1) && word(match.start)) && !(word(end - 1) && word(end));
}

std::optional<TextMatch> TextQuery::Next(std::string_view text, Pos from) const {
    return NextBefore(text, from, kAnywhere);
}

std::optional<TextMatch> TextQuery::At(std::string_view text, Pos at) const {
    return NextBefore(text, at, at + 1);
}

std::optional<TextMatch> TextQuery::NextBefore(std::string_view text, Pos from, Pos before) const {
    std::optional<TextMatch> match = Raw(text, from, before);
    while (match && options_.wholeWord && !WholeWordAt(text, *match)) {
        if (match->start >= static_cast<Pos>(text.size())) {
            return std::nullopt;
        }
        match = Raw(text, NextCharacter(text, match->start), before);
    }
    return match;
}

std::optional<TextMatch> TextQuery::Previous(std::string_view text, Pos before) const {
    before = std::min(before, static_cast<Pos>(text.size()) + 1);
    // Every match that starts in a stretch just before `before` is visited,
    // each start once; the last one is the answer. The match found at a
    // start does not depend on where the search began, so looking at a
    // growing stretch gives what a search from the start of the page would.
    Pos window = kBackwardWindow;
    Pos limit = before;
    while (limit > 0) {
        const Pos low = std::max<Pos>(0, limit - window);
        std::optional<TextMatch> last;
        for (std::optional<TextMatch> match = NextBefore(text, low, limit); match;
             match = NextBefore(text, NextCharacter(text, match->start), limit)) {
            last = match;
        }
        if (last) {
            return last;
        }
        limit = low;
        window *= 2;
    }
    return std::nullopt;
}

std::optional<TextMatch> TextQuery::NextWrapping(std::string_view text, Pos from,
                                                 bool* wrapped) const {
    if (wrapped != nullptr) {
        *wrapped = false;
    }
    std::optional<TextMatch> match = Next(text, from);
    if (!match && options_.wrap && from > 0) {
        match = Next(text, 0);
        if (wrapped != nullptr) {
            *wrapped = match.has_value();
        }
    }
    return match;
}

std::optional<TextMatch> TextQuery::PreviousWrapping(std::string_view text, Pos before,
                                                     bool* wrapped) const {
    if (wrapped != nullptr) {
        *wrapped = false;
    }
    std::optional<TextMatch> match = Previous(text, before);
    const Pos end = static_cast<Pos>(text.size()) + 1;
    if (!match && options_.wrap && before < end) {
        match = Previous(text, end);
        if (wrapped != nullptr) {
            *wrapped = match.has_value();
        }
    }
    return match;
}

std::string TextQuery::Expand(std::string_view replacement, std::string_view text,
                              const TextMatch& match) const {
    if (!options_.regex) {
        return std::string(replacement);
    }
    const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(compiled_->match);
    if (groups[0] != static_cast<PCRE2_SIZE>(match.start)) {
        // The groups of another match: search for this one again where it
        // starts.
        Raw(text, match.start, kAnywhere);
    }
    const std::uint32_t count = pcre2_get_ovector_count(compiled_->match);
    std::string out;
    out.reserve(replacement.size());
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '\\' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[++i];
        if (next >= '0' && next <= '9') {
            const auto group = static_cast<std::uint32_t>(next - '0');
            if (group < count && groups[2 * group] != PCRE2_UNSET &&
                groups[2 * group + 1] >= groups[2 * group]) {
                out.append(
                    text.substr(groups[2 * group], groups[2 * group + 1] - groups[2 * group]));
            }
        } else if (next == 'n') {
            out += '\n';
        } else if (next == 'r') {
            out += '\r';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            out += '\\';
            out += next;
        }
    }
    return out;
}

Pos PieceListBytes(const ReplacePlan& plan) {
    const Pos bytes = plan.count * static_cast<Pos>(sizeof(SplicePiece));
    return bytes <= plan.length ? bytes : 0;
}

Pos CaretAfterPieces(Pos caret, Pos start, std::span<const SplicePiece> pieces) {
    Pos shift = 0;  // how much longer the text before the piece at hand became
    for (const SplicePiece& piece : pieces) {
        const Pos at = start + piece.start;
        if (caret <= at) {
            return caret + shift;
        }
        if (caret < at + piece.length) {
            return at + shift + piece.newLength;
        }
        shift += piece.newLength - piece.length;
    }
    return caret + shift;
}

std::string ReplacedStretch(const Replacement& change, std::string_view text) {
    if (change.pieces.empty()) {
        return change.text;
    }
    return SplicedPieces(text.substr(std::size_t(change.start), std::size_t(change.length)),
                         change.pieces, change.text);
}

Replacement TextQuery::ReplaceAll(std::string_view text, std::string_view replacement, Pos caret,
                                  const ReplaceCheck& check) const {
    const Pos size = static_cast<Pos>(text.size());
    // A plain pattern not kept to whole words is looked for straight away.
    const LiteralSearch* literal =
        compiled_->literal && !options_.wholeWord ? &*compiled_->literal : nullptr;
    const auto next = [&](Pos from) -> std::optional<TextMatch> {
        if (literal == nullptr) {
            return Next(text, from);
        }
        const Pos start = literal->Find(text, from, kAnywhere);
        return start < 0 ? std::nullopt : std::optional<TextMatch>({start, literal->Length()});
    };
    // Calls `visit` with each match and what it becomes, one after another;
    // false when the search was cut short on the way.
    const auto walk = [&](const auto& visit) {
        const bool gaveUpBefore = gaveUp_;
        gaveUp_ = false;
        for (Pos from = 0; from <= size;) {
            const std::optional<TextMatch> match = next(from);
            if (!match) {
                break;
            }
            if (options_.regex) {
                visit(*match, std::string_view(Expand(replacement, text, *match)));
            } else {
                visit(*match, replacement);
            }
            const Pos end = match->start + match->length;
            // An empty match does not hold the search in place: the character
            // after it is kept and the search goes on past it.
            from = match->length > 0 ? end : NextCharacter(text, end);
        }
        const bool whole = !gaveUp_;
        gaveUp_ = gaveUp_ || gaveUpBefore;
        return whole;
    };

    Replacement result;
    result.caret = caret;
    ReplacePlan plan;
    Pos end = -1;
    // A plain pattern's matches all become the same text: they are kept from
    // the first walk, as the pieces of the stretch from the first of them,
    // while their list stays within the size of the stretch they stand in
    // (and a little), so that the page is searched once.
    std::vector<SplicePiece> kept;
    bool keeping = !options_.regex;
    constexpr Pos kKeptAlways = 64 * 1024;
    const bool whole = walk([&](const TextMatch& match, std::string_view expanded) {
        if (end < 0) {
            plan.start = match.start;
            end = match.start;
        }
        if (keeping) {
            const auto bytes = static_cast<Pos>((kept.size() + 1) * sizeof(SplicePiece));
            if (bytes > match.start + match.length - plan.start + kKeptAlways) {
                keeping = false;
                kept = {};
            } else {
                kept.push_back(
                    {match.start - plan.start, match.length, static_cast<Pos>(expanded.size())});
            }
        }
        plan.newLength += match.start - end + static_cast<Pos>(expanded.size());
        end = match.start + match.length;
        if (match.length == 0 && end < size) {
            const Pos next = std::min(NextCharacter(text, end), size);
            plan.newLength += next - end;
            end = next;
        }
        ++plan.count;
    });
    if (!whole) {
        result.refused = ReplaceRefusal::GaveUp;
        return result;
    }
    if (plan.count == 0) {
        return result;
    }
    plan.length = end - plan.start;
    if (check && (result.refused = check(plan)) != ReplaceRefusal::None) {
        return result;
    }

    result.start = plan.start;
    result.length = plan.length;
    result.count = plan.count;
    const bool listed = PieceListBytes(plan) > 0;
    if (listed && keeping) {
        // The list is the one kept, each piece becoming the replacement.
        result.pieces = std::move(kept);
        result.text.resize(result.pieces.size() * replacement.size());
        for (std::size_t i = 0; i < result.pieces.size(); ++i) {
            replacement.copy(result.text.data() + i * replacement.size(), replacement.size());
        }
        result.caret = CaretAfterPieces(caret, result.start, result.pieces);
        return result;
    }
    if (listed) {
        result.pieces.reserve(std::size_t(plan.count));
    } else {
        result.text.reserve(std::size_t(plan.newLength));
    }
    Pos copied = plan.start;  // how far the text is handed over
    Pos made = 0;             // how long the new stretch is so far
    const auto keep = [&](Pos to) {
        if (!listed) {
            result.text.append(text.substr(std::size_t(copied), std::size_t(to - copied)));
        }
        made += to - copied;
        copied = to;
    };
    const auto again = [&](const auto& visit) {
        if (!keeping) {
            walk(visit);
            return;
        }
        for (const SplicePiece& piece : kept) {
            visit(TextMatch{plan.start + piece.start, piece.length}, replacement);
        }
    };
    again([&](const TextMatch& match, std::string_view expanded) {
        const Pos shift = result.start + made - copied;
        if (caret >= copied && caret <= match.start) {
            result.caret = caret + shift;
        }
        keep(match.start);
        if (listed) {
            result.pieces.push_back(
                {match.start - result.start, match.length, static_cast<Pos>(expanded.size())});
        }
        result.text += expanded;
        made += static_cast<Pos>(expanded.size());
        if (caret > match.start && caret < match.start + match.length) {
            result.caret = result.start + made;
        }
        copied = match.start + match.length;
        if (match.length == 0 && copied < size) {
            keep(std::min(NextCharacter(text, copied), size));
        }
    });
    if (caret >= copied) {
        result.caret = caret - copied + result.start + made;
    }
    return result;
}

}  // namespace quillfen
