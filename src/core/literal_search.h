#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editor_buffer.h"

namespace quillfen {

// A plain pattern of ASCII characters, found in a page without the regular
// expression engine: byte for byte, or with ASCII letters in either case,
// scanning 32 or 16 bytes at a time for its first two. It finds exactly what the
// engine finds for the same pattern in UTF-8 text, which is why it takes no
// pattern where the two could differ.
class LiteralSearch {
  public:
    // Empty for a pattern with a byte above 0x7F and, ignoring case, for one
    // holding k or s, whose other cases include the Kelvin sign and the long
    // s; and for an empty one.
    static std::optional<LiteralSearch> For(std::string_view pattern, bool matchCase);

    // Where the first match at or after `from` starts, if it starts before
    // `before`; -1 otherwise.
    Pos Find(std::string_view text, Pos from, Pos before) const;

    Pos Length() const { return static_cast<Pos>(pattern_.size()); }

  private:
    LiteralSearch(std::string pattern, bool matchCase);
    bool MatchesAt(const char* at) const;

    // Letters in small letters when case is ignored.
    std::string pattern_;
    // 0x20 for each letter whose case is ignored, else 0: a byte b matches
    // pattern byte p when (b | fold) == p.
    std::string fold_;
    bool matchCase_;
};

}  // namespace quillfen
