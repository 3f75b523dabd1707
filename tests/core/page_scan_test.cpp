#include "core/page_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf8_scan.h"

namespace quillfen {
namespace {

using namespace std::string_literals;

// What OpenPage makes of the bytes, as the scan should tell it: the format
// when the bytes are kept as they are.
std::optional<PageFormat> Kept(const std::string& bytes) {
    const OpenedPage opened = OpenPage(bytes);
    if (opened.format.encoding != Encoding::Utf8) {
        return std::nullopt;
    }
    EXPECT_TRUE(opened.text == bytes);
    return opened.format;
}

// The scan of the bytes cut into pieces of `size`: what Finish says, or
// none as soon as Add gives up.
std::optional<PageFormat> Scanned(const std::string& bytes, std::size_t size) {
    Utf8PageScan scan;
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        if (!scan.Add(std::string_view(bytes).substr(at, size))) {
            return std::nullopt;
        }
    }
    return scan.Finish();
}

// However the pieces fall (a character, a CR LF, a byte-order mark or the
// META charset cut between two of them, a piece of one byte), the scan
// decides as OpenPage decides on the whole page.
TEST(Utf8PageScan, DecidesAsOpenPageWhereverThePiecesAreCut) {
    const std::string longAscii(3000, 'a');
    const std::vector<std::string> pages = {
        ""s,
        "<P>plain</P>\r\n<P>two</P>\r\n"s,
        "<P>lf</P>\n<P>\r\n"s,
        "<P>cr</P>\r<P>\n"s,
        "ends in a CR\r"s,
        "\r"s,
        "\n"s,
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x82\xAC\r\n"s,
        "\xEF\xBB\xBF<P>marked</P>\r\n"s,
        "\xEF\xBB\xBF<P>marked, then \xE9 not UTF-8</P>"s,
        "caf\xE9 in Windows-1252\r\n"s,
        "cut short at the end \xE2\x82"s,
        "a stray continuation \x82 byte"s,
        "an overlong \xC0\xAF slash"s,
        "a surrogate \xED\xA0\x80"s,
        "past U+10FFFF \xF4\x90\x80\x80"s,
        "a lead then ASCII \xE2"
        "AB"s,
        "\xFF\xFE<\0P\0>\0"s,
        "\xFE\xFF\0<\0P"s,
        "\xFF\xFE\0\0<\0\0\0"s,
        "\0\0\xFE\xFF\0\0\0<"s,
        "<META charset=\"ISO-8859-1\"><P>ASCII only</P>"s,
        "<META charset=\"utf-8\"><P>ASCII only</P>"s,
        "<META charset=\"ISO-8859-1\"><P>caf\xC3\xA9</P>"s,
        "<META charset=\"ISO-8859-1\"><P>caf\xE9</P>"s,
        longAscii + "<META charset=\"ISO-8859-1\">"s,
        longAscii + "caf\xC3\xA9" + longAscii,
        longAscii + "\xE9" + longAscii,
        "NUL \0 bytes \0\0 and \x7F"s,
    };
    for (const std::string& page : pages) {
        const std::optional<PageFormat> expected = Kept(page);
        for (const std::size_t size : {1, 2, 3, 4, 5, 7, 64, 1023, 1024, 1025, 1 << 20}) {
            const std::optional<PageFormat> scanned = Scanned(page, size);
            // Bytes that are not UTF-8 may be decoded whole though the
            // detector then takes them for UTF-8 after all: that gives the
            // same page.
            if (scanned || !expected) {
                EXPECT_EQ(scanned, expected)
                    << "pieces of " << size << " of \"" << page.substr(0, 60) << "\"";
            } else {
                EXPECT_FALSE(IsValidUtf8(page)) << "a UTF-8 page decoded whole: " << page;
            }
        }
    }
}

}  // namespace
}  // namespace quillfen
