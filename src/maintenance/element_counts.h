#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillfen {

inline constexpr std::size_t kCountedElementCount = 15;

// What the Document Settings window counts, in the order of its count labels
// HLvl(1) to HLvl(15): the six heading levels, paragraphs, the three kinds of
// list, tables, forms, rules, images and links/anchors. "<P", "<TABLE", "<IMG"
// and "<A " match a tag with attributes too; the others only the bare tag.
inline constexpr std::array<std::string_view, kCountedElementCount> kCountedStrings{
    "<H1>", "<H2>", "<H3>",   "<H4>",   "<H5>", "<H6>", "<P",  "<OL>",
    "<UL>", "<DL>", "<TABLE", "<FORM>", "<HR>", "<IMG", "<A ",
};

using ElementCounts = std::array<std::int64_t, kCountedElementCount>;

// How often each counted string occurs in the text, ignoring letter case.
// Every occurrence counts, inside comments and attribute values too.
ElementCounts CountElements(std::string_view text);

}  // namespace quillfen
