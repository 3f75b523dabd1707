#pragma once

#include <string>

#include "core/line_ends.h"
#include "core/page_encoding.h"

namespace quillfen {

// How a page's bytes relate to the text the editor holds: the encoding they
// are in, and the line end that text entering the page takes.
struct PageFormat {
    Encoding encoding = Encoding::Utf8;
    LineEnd lineEnd = LineEnd::CrLf;
    friend bool operator==(const PageFormat&, const PageFormat&) = default;
};

// A page that was never a file: UTF-8 with CR LF.
inline constexpr PageFormat kNewPageFormat{};

// A page read from a file, as the editor holds it.
struct OpenedPage {
    std::string text;
    PageFormat format;
};

// Decides the page's encoding and line end and decodes its bytes. A UTF-8
// page is taken over as it is, without a copy. Should the detected encoding
// fail to carry the bytes exactly, the page is read as Windows-1252, which
// always can.
OpenedPage OpenPage(std::string bytes);

}  // namespace quillfen
