#include "core/page_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillfen::testing {
namespace {

struct Sample {
    Encoding encoding;
    std::string bytes;
    std::string text;  // UTF-8
};

// A word or two of each encoding, with a backslash and a tilde: those stay
// themselves in every one of them (not a yen sign in Shift_JIS).
const Sample kSamples[] = {
    {Encoding::Windows1252, "caf\xe9 \x93q\x94 \x80 \\~",
     "caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d \xe2\x82\xac \\~"},
    {Encoding::Iso8859_1, "caf\xe9 \xa9 \\~", "caf\xc3\xa9 \xc2\xa9 \\~"},
    {Encoding::Iso8859_15, "\xa4 \xbd \\~", "\xe2\x82\xac \xc5\x93 \\~"},
    {Encoding::Iso8859_2, "\xb1\xea \\~", "\xc4\x85\xc4\x99 \\~"},
    {Encoding::Windows1251, "\xcf\xf0\xe8\xe2\xe5\xf2 \\~",
     "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \\~"},
    {Encoding::Koi8R, "\xf0\xd2\xc9\xd7\xc5\xd4 \\~",
     "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \\~"},
    {Encoding::ShiftJis, "\x93\xfa\x96\x7b \xb1 \\~", "\xe6\x97\xa5\xe6\x9c\xac \xef\xbd\xb1 \\~"},
    {Encoding::EucJp, "\xc6\xfc\xcb\xdc \\~", "\xe6\x97\xa5\xe6\x9c\xac \\~"},
    {Encoding::Gb18030, "\xd6\xd0\xce\xc4 \x81\x30\x81\x30 \\~",
     "\xe4\xb8\xad\xe6\x96\x87 \xc2\x80 \\~"},
    {Encoding::Big5, "\xa4\xa4\xa4\xe5 \\~", "\xe4\xb8\xad\xe6\x96\x87 \\~"},
    {Encoding::EucKr, "\xc7\xd1\xb1\xdb \\~", "\xed\x95\x9c\xea\xb8\x80 \\~"},
    {Encoding::Utf8, "caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},
};

TEST(PageEncoding, EveryEncodingDecodesAndEncodesItsCharacters) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(std::string(EncodingName(sample.encoding)));
        EXPECT_EQ(DecodePage(sample.bytes, sample.encoding), sample.text);
        EXPECT_EQ(EncodePage(sample.text, sample.encoding), sample.bytes);
    }
}

TEST(PageEncoding, NamesAndLabels) {
    const struct {
        const char* label;
        std::optional<Encoding> expected;
    } cases[] = {
        {"utf-8", Encoding::Utf8},
        {"UTF8", Encoding::Utf8},
        {"ISO-8859-1", Encoding::Iso8859_1},
        {"latin1", Encoding::Iso8859_1},
        {"Windows-1252", Encoding::Windows1252},
        {"x-sjis", Encoding::ShiftJis},
        {"Shift_JIS", Encoding::ShiftJis},
        {"gb2312", Encoding::Gb18030},
        {"UHC", Encoding::EucKr},
        {"koi8-r", Encoding::Koi8R},
        {"UTF-16le", Encoding::Utf16Le},
        {"utf-32BE", Encoding::Utf32Be},
        {"utf-16", std::nullopt},
        {"iso-8859-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodingFromLabel(c.label), c.expected) << c.label;
    }
    std::vector<std::string> names;
    for (const Encoding encoding : OfferedEncodings()) {
        EXPECT_EQ(EncodingFromLabel(EncodingName(encoding)), encoding) << EncodingName(encoding);
        names.emplace_back(EncodingName(encoding));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UTF-8", "Windows-1252", "ISO-8859-1", "ISO-8859-15",
                                               "ISO-8859-2", "Windows-1251", "KOI8-R", "Shift_JIS",
                                               "EUC-JP", "GB18030", "Big5", "EUC-KR", "UTF-16LE",
                                               "UTF-16BE", "UTF-32LE", "UTF-32BE"}));
}

TEST(PageEncoding, ACharacterTheEncodingLacksBecomesANumericReference) {
    const struct {
        Encoding encoding;
        const char* text;
        const char* bytes;
    } cases[] = {
        // The en dash is a character of Windows-1252, not of ISO-8859-1.
        {Encoding::Windows1252, "a\xe2\x80\x93z", "a\x96z"},
        {Encoding::Iso8859_1, "a\xe2\x80\x93z", "a&#8211;z"},
        {Encoding::Windows1252, "\xe2\x86\x92", "&#8594;"},
        {Encoding::Koi8R, "caf\xc3\xa9", "caf&#233;"},
        {Encoding::ShiftJis, "\xf0\x9f\x98\x80!", "&#128512;!"},
        {Encoding::Big5, "\xc3\xa9\xe4\xb8\xad", "&#233;\xa4\xa4"},
        // Bytes that are not UTF-8 go out as they are, next to a reference.
        {Encoding::Iso8859_2, "\xff\xe2\x82\xac\x80", "\xff&#8364;\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodePage(c.text, c.encoding), c.bytes) << EncodingName(c.encoding);
    }
}

TEST(PageEncoding, BytesThatAreNoCharacterAreCarriedAsTheyAre) {
    const struct {
        Encoding encoding;
        std::string bytes;
        std::string text;
    } cases[] = {
        // Windows-1252 leaves 0x81 undefined; it shows as a byte marker.
        {Encoding::Windows1252, "a\x81z", "a\x81z"},
        {Encoding::Windows1251, "\x98\xc0", "\x98\xd0\x90"},
        // A lead byte without a trail byte, and one cut off at the end.
        {Encoding::ShiftJis, "\x81 x\x93", "\x81 x\x93"},
        {Encoding::EucKr, "\xc7\xd1\xc7", "\xed\x95\x9c\xc7"},
        {Encoding::Gb18030, "\x80\xd6\xd0", "\x80\xe4\xb8\xad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EncodingName(c.encoding)));
        EXPECT_EQ(DecodePage(c.bytes, c.encoding), c.text);
        EXPECT_EQ(EncodePage(c.text, c.encoding), c.bytes);
    }
}

TEST(PageEncoding, CarriedBytesThatWouldReadAsUtf8AreRefused) {
    // None of these bytes starts a character there, and side by side they
    // are the UTF-8 form of U+B000 and of U+0081: kept raw they would be
    // saved as those characters, so these pages cannot be shown that way.
    EXPECT_EQ(DecodePage("<P>\xeb\x80\x80</P>", Encoding::ShiftJis), std::nullopt);
    EXPECT_EQ(DecodePage("<P>\xc2\x81</P>", Encoding::Big5), std::nullopt);
    // Windows-1252's undefined bytes can never do that.
    EXPECT_EQ(DecodePage("\x81\x8d\x8f\x90\x9d", Encoding::Windows1252), "\x81\x8d\x8f\x90\x9d");
}

// Small fixed-seed generator: the same bytes on every run.
class Bytes {
  public:
    std::string Next(std::size_t size, bool highOnly) {
        std::string out(size, '\0');
        for (char& c : out) {
            state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto value = static_cast<unsigned char>(state_ >> 56);
            c = static_cast<char>(highOnly ? (value | 0x80) : value);
        }
        return out;
    }

  private:
    std::uint64_t state_ = 20261220;
};

TEST(PageEncoding, AnyBytesDecodedComeBackExactly) {
    Bytes random;
    for (const Encoding encoding : OfferedEncodings()) {
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        int decoded = 0;
        for (int round = 0; round < 300; ++round) {
            const std::string bytes = random.Next(1 + round % 40, round % 2 == 0);
            const std::optional<std::string> text = DecodePage(bytes, encoding);
            if (!text) {
                continue;
            }
            ++decoded;
            ASSERT_EQ(EncodePage(*text, encoding), bytes) << "round " << round;
        }
        // Random units are seldom all characters of a wide encoding.
        if (!IsWideEncoding(encoding)) {
            EXPECT_GT(decoded, 0) << "some pages of random bytes decode";
        }
    }
}

}  // namespace
}  // namespace quillfen::testing
