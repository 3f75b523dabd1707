#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/page_format.h"

namespace quillfen {

// Follows a page's bytes a piece at a time, however they are cut, and tells
// at the end what OpenPage would: whether the page is kept as its bytes (a
// UTF-8 page, its bytes its text) and in which line end. So a page can go
// into the editor as it is read, never held whole beside it; only a page in
// another encoding is read again and decoded whole.
class Utf8PageScan {
  public:
    // Takes the next piece. False once the page cannot be kept as its
    // bytes, whatever follows: the rest need not be read.
    bool Add(std::string_view piece);
    // After the last piece: the page's format when OpenPage keeps the bytes
    // as they are, none when it decodes them from another encoding.
    std::optional<PageFormat> Finish() const;

  private:
    // The first bytes, where the byte-order mark and the META charset are.
    std::string front_;
    // A sequence cut by the end of the last piece.
    std::string cut_;
    bool ascii_ = true;
    bool valid_ = true;
    std::optional<LineEnd> lineEnd_;
    // The last piece ended in a CR, the first line end seen.
    bool lastWasCr_ = false;
};

}  // namespace quillfen
