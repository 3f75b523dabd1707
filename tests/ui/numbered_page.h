#pragma once

#include <cstddef>
#include <string>

namespace quillfen {

// A page of at least `size` bytes whose every line differs, so a byte moved
// to or read from the wrong place shows.
inline std::string NumberedPage(std::size_t size) {
    std::string page;
    page.reserve(size + 32);
    for (std::size_t line = 0; page.size() < size; ++line) {
        page += "<P>line " + std::to_string(line) + "</P>\r\n";
    }
    return page;
}

}  // namespace quillfen
