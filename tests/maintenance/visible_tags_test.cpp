/*
 * Checks that TagStretches, which sorts part of a page into tag and text, agrees with the colours
 * HighlightTags gives to the whole buffer. ScanMarks and StretchMarks turn both results into
 * strings of the same marks, so a stretch is compared with the matching piece of the scan, on
 * short fixed pages and then on random ones. The last test pins down where the two may differ: a
 * tag opened too far before the stretch.
 */
#include "maintenance/visible_tags.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text_buffer.h"
#include "maintenance/tag_highlight.h"

namespace quillfen {
namespace {

// '^' for a byte Scan Document colours blue, '.' for the rest.
std::string ScanMarks(const std::string& text) {
    TextBuffer buffer;
    buffer.SetText(text);
    TagHighlightState state;
    HighlightTags(buffer, state);
    std::string marks;
    for (Pos i = 0; i < buffer.Length(); ++i) {
        marks += buffer.ColorAt(i) == kBrightBlue ? '^' : '.';
    }
    return marks;
}

// The same marks for [from, to) from the stretches, which must cover it
// exactly, in order.
std::string StretchMarks(const std::string& text, Pos from, Pos to) {
    std::string marks;
    Pos at = from;
    // Each stretch must start where the one before ended, so a gap or an overlap fails. An empty
    // range must yield no stretches, since each needs a positive length.
    for (const TagStretch& s : TagStretches(text, from, to)) {
        EXPECT_EQ(s.start, at) << text;
        EXPECT_GT(s.length, 0) << text;
        marks.append(std::size_t(s.length), s.tag ? '^' : '.');
        at = s.start + s.length;
    }
    EXPECT_EQ(at, to) << text;
    return marks;
}

TEST(TagStretches, AgreeWithTheScanOnEveryStretchOfThePage) {
    const std::string cases[] = {
        "",
        "plain text",
        "<P>Hello</P>",
        "<a<b>c",
        "<a>b>c",
        "x>y<z",
        "a<b",
        "<HTML>\r\n<BODY><P>one\r\n<A\r\nHREF=\"x\">two</A></BODY>",
        "<<>>",
    };
    for (const std::string& text : cases) {
        const std::string scan = ScanMarks(text);
        const Pos size = static_cast<Pos>(text.size());
        for (Pos from = 0; from <= size; ++from) {
            for (Pos to = from; to <= size; ++to) {
                EXPECT_EQ(StretchMarks(text, from, to),
                          scan.substr(std::size_t(from), std::size_t(to - from)))
                    << text << " [" << from << ", " << to << ")";
            }
        }
    }
}

TEST(TagStretches, AgreeWithTheScanOnRandomPages) {
    // The fixed seed gives the same pages on each run.
    std::mt19937 random(11);
    // Four of the nine characters are brackets, so short pages still hold many runs. The
    // terminating zero is left out of the draw.
    const char alphabet[] = "<<>>ab \r\n";
    for (int page = 0; page < 200; ++page) {
        std::string text(random() % 80, ' ');
        for (char& c : text) {
            c = alphabet[random() % (sizeof alphabet - 1)];
        }
        const std::string scan = ScanMarks(text);
        const Pos size = static_cast<Pos>(text.size());
        // An empty page must skip the remainder by zero. Otherwise from is below size, and to may
        // reach size itself.
        const Pos from = size == 0 ? 0 : Pos(random() % std::size_t(size));
        const Pos to = from + Pos(random() % std::size_t(size - from + 1));
        EXPECT_EQ(StretchMarks(text, from, to),
                  scan.substr(std::size_t(from), std::size_t(to - from)))
            << text << " [" << from << ", " << to << ")";
    }
}

TEST(TagStretches, ReadOnlyAsFarAsATagCanReach) {
    // A tag open far before the stretch, further than a tag can reach, is
    // taken for text; one within reach is found.
    const std::string far = "<" + std::string(std::size_t(kTagReach) + 10, 'x') + ">";
    // The '<' at 0 is kTagReach + 7 bytes before this position.
    const Pos middle = static_cast<Pos>(far.size()) - 5;
    EXPECT_EQ(TagStretches(far, middle, middle + 2), (std::vector<TagStretch>{{middle, 2, false}}));
    const std::string near = "<" + std::string(100, 'x') + ">";
    // The '>' is at 101, beyond the end of the stretch, so the text after it counts too.
    EXPECT_EQ(TagStretches(near, 50, 60), (std::vector<TagStretch>{{50, 10, true}}));
}

}  // namespace
}  // namespace quillfen
