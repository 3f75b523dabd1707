#pragma once

#include <cstddef>
#include <string>

namespace quillfen::bench {

// A hand-written-looking HTML page of exactly `bytes` bytes (for any size of
// at least a few hundred): the usual skeleton around headings, anchors,
// paragraphs with links, bold and italic text, bulleted, numbered and
// definition lists, images, small tables, forms, rules, breaks and comments,
// in CR LF lines. The same size always gives the same page.
std::string GeneratePage(std::size_t bytes);

// The same page with every line end turned into blanks: one line of exactly
// `bytes` bytes, as generated pages often are.
std::string GenerateOneLinePage(std::size_t bytes);

// Plain text of exactly `bytes` bytes as typed into the Create New Page
// window: lines of prose in CR LF, paragraphs parted by an empty line. The
// same size always gives the same text.
std::string GeneratePlainText(std::size_t bytes);

}  // namespace quillfen::bench
