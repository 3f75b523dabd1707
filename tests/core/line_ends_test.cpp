/*
 * Checks how line ends are recognised, converted, and counted to turn positions into lines and
 * back. CR LF is one line end throughout, while a lone CR or LF is one of its own.
 */
#include "core/line_ends.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen::testing {
namespace {

TEST(LineEnds, TheFirstLineEndDecides) {
    // Text without a line end falls back to CR LF.
    const struct {
        const char* text;
        LineEnd expected;
    } cases[] = {
        {"", LineEnd::CrLf},
        {"<HTML> no line end at all", LineEnd::CrLf},
        {"a\r\nb\nc\r", LineEnd::CrLf},
        {"a\nb\r\nc", LineEnd::Lf},
        {"a\rb\r\nc", LineEnd::Cr},
        {"ends in a lone CR\r", LineEnd::Cr},
        {"\n", LineEnd::Lf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DetectLineEnd(c.text), c.expected) << c.text;
    }
}

TEST(LineEnds, EveryKindOfLineEndIsWrittenAsTheOneAsked) {
    // LF CR is two line ends, and CR CR LF is a CR followed by a pair, so there are seven in all.
    const std::string mixed = "a\r\nb\nc\rd\n\re\r\r\n";
    EXPECT_EQ(ConvertLineEnds(mixed, LineEnd::Lf), "a\nb\nc\nd\n\ne\n\n");
    EXPECT_EQ(ConvertLineEnds(mixed, LineEnd::Cr), "a\rb\rc\rd\r\re\r\r");
    EXPECT_EQ(ConvertLineEnds(mixed, LineEnd::CrLf), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n");
    EXPECT_EQ(ConvertLineEnds("no line end", LineEnd::Lf), "no line end");
}

TEST(LineEnds, LinesAreCountedByTheirEnds) {
    const std::string text = "a\r\nb\nc\rd";  // four lines, three kinds of end
    // Lines count from 0, and a position behind the text belongs to the last line.
    const struct {
        std::size_t position;
        std::size_t line;
    } cases[] = {{0, 0}, {1, 0}, {3, 1}, {5, 2}, {7, 3}, {8, 3}, {100, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(LineNumberAt(text, c.position), c.line) << c.position;
    }
    // Lines that do not exist start at the text's length, 8.
    const std::size_t starts[] = {0, 3, 5, 7, 8, 8};
    for (std::size_t line = 0; line < std::size(starts); ++line) {
        EXPECT_EQ(LineStartOf(text, line), starts[line]) << line;
    }
}

TEST(LineEnds, MarkupKeepsItsBytesInACrLfPage) {
    // A stray LF in the user's text stays as the builder composed it.
    const std::string markup = "<P> one\ntwo </P>\r\n";
    // ConvertLineEnds would turn the stray LF into CR LF; this one leaves it, but converts it for
    // the other two kinds.
    EXPECT_EQ(MarkupInLineEnd(markup, LineEnd::CrLf), markup);
    EXPECT_EQ(MarkupInLineEnd(markup, LineEnd::Lf), "<P> one\ntwo </P>\n");
    EXPECT_EQ(MarkupInLineEnd(markup, LineEnd::Cr), "<P> one\rtwo </P>\r");
}

}  // namespace
}  // namespace quillfen::testing
