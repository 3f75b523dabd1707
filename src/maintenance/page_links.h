#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// A reference a page makes: the value of an HREF, SRC or BACKGROUND
// attribute of any element, as written, and the line (from 1) it stands on.
struct PageReference {
    std::string value;
    std::size_t line = 0;
    // It is the HREF of the page's BASE element.
    bool base = false;
};

// What a page holds for a link check.
struct PageLinks {
    std::vector<PageReference> references;
    // The values of every NAME= and ID= attribute: the places a "#name" part
    // of a link can go to.
    std::vector<std::string> anchors;
};

// Reads the tags of a page: attribute names in any letter case, values
// quoted with " or ' or not at all, character references in them decoded
// (&amp; is &). Comments, and what SCRIPT and STYLE elements hold, are no
// part of it. CR LF, LF and CR each end a line.
PageLinks ScanPageLinks(std::string_view text);

}  // namespace quillfen
