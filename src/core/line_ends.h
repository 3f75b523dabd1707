#pragma once

#include <string>
#include <string_view>

namespace quillfen {

// The line end a page uses: the first one in it decides.
enum class LineEnd { CrLf, Lf, Cr };

// The bytes of the line end.
std::string_view LineEndBytes(LineEnd lineEnd);

// The page's own line end: the first CR LF, LF or CR in the text; CR LF when
// the text has none.
LineEnd DetectLineEnd(std::string_view text);

// The text with every line end in it (CR LF, a lone LF, a lone CR) written
// as `lineEnd`.
std::string ConvertLineEnds(std::string_view text, LineEnd lineEnd);

// The number of line ends (CR LF, LF or CR) before `position`.
std::size_t LineNumberAt(std::string_view text, std::size_t position);

// Where the line after that many line ends starts; the end of the text when
// it has fewer.
std::size_t LineStartOf(std::string_view text, std::size_t line);

// Markup the program composed (with CR LF) as a page with `lineEnd` takes
// it: unchanged, byte for byte, for CR LF; converted for the others.
std::string MarkupInLineEnd(std::string_view markup, LineEnd lineEnd);

}  // namespace quillfen
