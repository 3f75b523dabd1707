#pragma once

#include <cstddef>
#include <string>

namespace quillfen::bench {

// A hand-written-looking page of about `bytes` bytes: headings, paragraphs with
// links and emphasis, images, lists and tables, one tag every 30 bytes or so,
// CR LF line ends. The same size always gives the same page.
std::string MakeTagPage(std::size_t bytes);

}  // namespace quillfen::bench
