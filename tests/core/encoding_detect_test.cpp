/*
 * Checks which encoding is chosen for a page given only its bytes. DetectEncoding is run over
 * pages that each bring one kind of evidence, or two that disagree, to pin down which wins.
 * DeclaredEncoding is tested alone for what a META tag names. The longer samples are kept as UTF-8
 * and turned into the bytes of the wanted encoding by In.
 */
#include "core/encoding_detect.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen::testing {
namespace {

// Throws, failing the test, if EncodePage gives no result.
std::string In(Encoding encoding, const std::string& utf8) {
    return EncodePage(utf8, encoding).value();
}

// Kept as a full sentence because the detector judges by the bytes it sees and needs enough of
// them. The same sentence serves for KOI8-R and Windows-1251 pages.
const std::string kRussian =
    "<P>\xd0\xa1\xd1\x8a\xd0\xb5\xd1\x88\xd1\x8c \xd0\xb6\xd0\xb5 \xd0\xb5\xd1\x89\xd1\x91 "
    "\xd1\x8d\xd1\x82\xd0\xb8\xd1\x85 \xd0\xbc\xd1\x8f\xd0\xb3\xd0\xba\xd0\xb8\xd1\x85 "
    "\xd1\x84\xd1\x80\xd0\xb0\xd0\xbd\xd1\x86\xd1\x83\xd0\xb7\xd1\x81\xd0\xba\xd0\xb8\xd1\x85 "
    "\xd0\xb1\xd1\x83\xd0\xbb\xd0\xbe\xd0\xba, \xd0\xb4\xd0\xb0 \xd0\xb2\xd1\x8b\xd0\xbf\xd0\xb5"
    "\xd0\xb9 \xd1\x87\xd0\xb0\xd1\x8e.</P>";
const std::string kJapanese =
    "<P>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x9a\xe3\x83\xbc\xe3\x82\xb8"
    "\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82\xe3\x81\x93\xe3\x82\x8c\xe3\x81\xaf\xe6\x89\x8b\xe3"
    "\x81\xa7\xe6\x9b\xb8\xe3\x81\x8b\xe3\x82\x8c\xe3\x81\x9f\xe3\x82\xa6\xe3\x82\xa7\xe3\x83"
    "\x96\xe3\x83\x9a\xe3\x83\xbc\xe3\x82\xb8\xe3\x81\xae\xe4\xbe\x8b\xe3\x81\xa7\xe3\x81\x99"
    "\xe3\x80\x82</P>";
const std::string kKorean =
    "<P>\xec\x9d\xb4\xea\xb2\x83\xec\x9d\x80 \xec\x86\x90\xec\x9c\xbc\xeb\xa1\x9c \xec\x93\xb4 "
    "\xec\x9b\xb9 \xed\x8e\x98\xec\x9d\xb4\xec\xa7\x80\xec\x9d\x98 \xec\x98\x88\xec\x9e\x85\xeb"
    "\x8b\x88\xeb\x8b\xa4. \xec\x98\xa4\xeb\x8a\x98 \xec\x84\x9c\xec\x9a\xb8\xec\x9d\x98 \xeb"
    "\x82\xa0\xec\x94\xa8\xeb\x8a\x94 \xeb\xa7\x91\xec\x8a\xb5\xeb\x8b\x88\xeb\x8b\xa4.</P>";

TEST(EncodingDetect, DecidesInTheOrderBomUtf8MetaDetectorFallback) {
    // The stray continuation byte 0xBF after "Za" rules out UTF-8, which leaves the decision to
    // the META.
    const std::string latin2 = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb1";
    // A mark wins even over bytes that are not UTF-8. The UTF-32LE mark begins with the UTF-16LE
    // one, so the longer must be tried first. Valid UTF-8 overrides a META only if it has
    // non-ASCII characters: plain ASCII with a Shift_JIS META stays Shift_JIS. The http-equiv row
    // holds KOI8-R bytes under a windows-1251 label, which shows the META beating the detector.
    const struct {
        const char* name;
        // A std::string, since some pages contain NUL bytes; those rows pass an explicit length,
        // without which the text would end at the first NUL.
        std::string page;
        Encoding expected;
    } cases[] = {
        {"byte-order mark", "\xef\xbb\xbf<P>caf\xe9</P>", Encoding::Utf8},
        {"UTF-16LE mark", std::string("\xff\xfe<\0P\0>\0", 8), Encoding::Utf16Le},
        {"UTF-16BE mark", std::string("\xfe\xff\0<\0P\0>", 8), Encoding::Utf16Be},
        {"UTF-32LE mark", std::string("\xff\xfe\0\0<\0\0\0", 8), Encoding::Utf32Le},
        {"UTF-32BE mark", std::string("\0\0\xfe\xff\0\0\0<", 8), Encoding::Utf32Be},
        {"META naming a wide encoding", "<meta charset=utf-16le><P>plain</P>", Encoding::Utf8},
        {"UTF-8 over a META", "<META charset=\"iso-8859-1\"><P>caf\xc3\xa9</P>", Encoding::Utf8},
        {"META quoted", "<HEAD><meta charset=\"iso-8859-2\"></HEAD>" + latin2, Encoding::Iso8859_2},
        {"META single-quoted", "<meta charset='KOI8-R'>" + In(Encoding::Koi8R, kRussian),
         Encoding::Koi8R},
        {"META unquoted", "<META CHARSET=x-sjis>" + In(Encoding::ShiftJis, kJapanese),
         Encoding::ShiftJis},
        {"META http-equiv",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">" +
             In(Encoding::Koi8R, kRussian),
         Encoding::Windows1251},
        {"META with a label not offered",
         "<meta charset=iso-8859-5>" + In(Encoding::Windows1251, kRussian), Encoding::Windows1251},
        {"META too far down",
         std::string(1100, ' ') + "<meta charset=iso-8859-2>" + In(Encoding::Koi8R, kRussian),
         Encoding::Koi8R},
        {"detector, Japanese", In(Encoding::EucJp, kJapanese), Encoding::EucJp},
        {"detector, after 300 KB of ASCII",
         "<P>" + std::string(300 * 1024, 'x') + "</P>" + In(Encoding::Koi8R, kRussian),
         Encoding::Koi8R},
        {"detector, Korean", In(Encoding::EucKr, kKorean), Encoding::EucKr},
        {"detector, Latin", "<P>caf\xe9 cr\xe8me</P>", Encoding::Iso8859_1},
        {"no guess", "\x81\x8d\x8f\x90\x9d", Encoding::Windows1252},
        {"ASCII", std::string("<HTML><P>plain</P>\0</HTML>", 26), Encoding::Utf8},
        {"ASCII with a META", "<meta charset=\"Shift_JIS\"><P>plain</P>", Encoding::ShiftJis},
        {"empty", "", Encoding::Utf8},
    };
    for (const auto& c : cases) {
        // Names are compared so that a failure prints them readably.
        EXPECT_EQ(EncodingName(DetectEncoding(c.page)), EncodingName(c.expected)) << c.name;
    }
}

TEST(EncodingDetect, TheFirstMetaThatNamesAnEncodingCounts) {
    // The author META names no encoding and is passed over; big5 then counts, and the later utf-8
    // is ignored.
    EXPECT_EQ(DeclaredEncoding("<meta name=\"author\" content=\"x\">"
                               "<meta http-equiv=content-type content='text/html;charset=big5'>"
                               "<meta charset=utf-8>"),
              Encoding::Big5);
    EXPECT_EQ(DeclaredEncoding("<P>charset=utf-8 outside a META</P>"), std::nullopt);
    EXPECT_EQ(DeclaredEncoding("<meta charset=>"), std::nullopt);
}

}  // namespace
}  // namespace quillfen::testing
