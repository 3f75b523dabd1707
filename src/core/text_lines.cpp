#include "core/text_lines.h"

#include <cstring>

namespace quillfen {
namespace {

// Walks the line ends of a text in order. The next CR and the next LF are
// each searched for once and kept until passed, so a walk over the whole
// text is one pass whichever line ends it has.
class LineEnds {
  public:
    explicit LineEnds(std::string_view text) : text_(text) {}

    // The offset just after the next line end, or npos when there is none.
    std::size_t Next() {
        cr_ = Search('\r', cr_);
        lf_ = Search('\n', lf_);
        if (cr_ == npos && lf_ == npos) {
            return npos;
        }
        if (lf_ < cr_) {
            at_ = lf_ + 1;
        } else {
            // CR LF is one line end.
            at_ = lf_ == cr_ + 1 ? lf_ + 1 : cr_ + 1;
        }
        return at_;
    }

  private:
    static constexpr std::size_t npos = std::string_view::npos;

    // The offset of `c` at or after the walk's place, starting from the one
    // found before when it is still ahead.
    std::size_t Search(char c, std::size_t known) const {
        if (known != unknown_ && (known == npos || known >= at_)) {
            return known;
        }
        const void* found = std::memchr(text_.data() + at_, c, text_.size() - at_);
        return found != nullptr
                   ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                   : npos;
    }

    static constexpr std::size_t unknown_ = npos - 1;
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t cr_ = unknown_;
    std::size_t lf_ = unknown_;
};

}  // namespace

Pos LineCount(std::string_view text) {
    LineEnds ends(text);
    Pos lines = 1;
    while (ends.Next() != std::string_view::npos) {
        ++lines;
    }
    return lines;
}

std::optional<Pos> LineStart(std::string_view text, Pos line) {
    if (line < 1) {
        return std::nullopt;
    }
    LineEnds ends(text);
    std::size_t at = 0;
    for (Pos current = 1; current < line; ++current) {
        at = ends.Next();
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return static_cast<Pos>(at);
}

}  // namespace quillfen
