#pragma once

#include <cstddef>
#include <string>

namespace quillfen::bench {

// A hand-written-looking HTML page of exactly `bytes` bytes (for any size of
// at least a few hundred): the usual skeleton around headings, paragraphs
// with links and bold text, lists, images, small tables, rules and breaks,
// in CR LF lines. The same size always gives the same page.
std::string GeneratePage(std::size_t bytes);

}  // namespace quillfen::bench
