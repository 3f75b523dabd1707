// A page goes into the editor a piece at a time as it is read: whatever the
// pieces cut, the editor holds the page's text, in the format OpenPage
// gives it, with the lines and styles the same text set whole gets, and a
// save gives back the same bytes.

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "core/page_format.h"
#include "support/child_process.h"
#include "support/temp_home.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;
using Sci = QsciScintillaBase;

constexpr Pos kPiece = Pos{1} << 20;

// Bytes that put `middle` across the first boundary of the editor's pieces
// of a megabyte.
std::string Across(const std::string& middle, std::size_t before = 1) {
    std::string page = "<P>" + std::string((1u << 20) - 3 - before, 'a');
    return page + middle + "</P>\r\n" + std::string(1u << 20, 'b');
}

// Short lines of LF, some `bytes` of them.
std::string Lines(std::size_t bytes) {
    std::string page;
    for (int i = 0; page.size() < bytes; ++i) {
        page += "<LI>" + std::to_string(i) + "</LI>\n";
    }
    return page;
}

std::vector<long> LineStarts(QsciScintilla& editor) {
    std::vector<long> starts;
    const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
        starts.push_back(editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
    }
    return starts;
}

// The styles of the bytes around the end of the first piece and at the end.
std::string StylesAtTheCuts(QsciScintilla& editor, Pos length) {
    std::string styles;
    for (const Pos cut : {kPiece, length}) {
        for (Pos at = std::max<Pos>(0, cut - 64); at < std::min(length, cut + 64); ++at) {
            styles += static_cast<char>(
                editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        }
    }
    return styles;
}

TEST(ScintillaLoad, APageCutIntoPiecesComesBackWholeAndInItsFormat) {
    const struct {
        const char* name;
        std::string bytes;
    } pages[] = {
        {"a character across the pieces", Across("caf\xC3\xA9 \xE2\x82\xAC", 4)},
        {"a four-byte character across them", Across("\xF0\x9F\x98\x80", 2)},
        {"CR LF across them", "<P>" + std::string((1u << 20) - 4, 'a') + "\r\n<P>two\r\n"},
        {"a CR alone at the end of the first", "<P>" + std::string((1u << 20) - 4, 'a') + "\r<P>"},
        {"Windows-1252 after the first piece",
         "<P>" + std::string((1u << 20) + 100, 'a') + "caf\xE9</P>"},
        {"a UTF-16 page", "\xFF\xFE<\0P\0>\0\r\0\n\0"s + std::string(1u << 21, 'x') + "\0"s},
        {"ASCII with a META for Latin-1",
         "<META charset=\"ISO-8859-1\">" + std::string(3u << 20, 'x')},
        {"a byte cut short at the very end", Across("x") + "\xE2\x82"},
        {"many short lines", Lines(3u << 20)},
        {"empty", ""},
    };
    const std::string folder = MakeTempDir();
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    QsciScintilla whole;
    ScintillaBuffer wholeBuffer(whole);
    for (const auto& page : pages) {
        const std::string path = folder + "/page.html";
        WriteAll(path, page.bytes);
        ASSERT_TRUE(buffer.LoadFile(path)) << page.name;
        const OpenedPage expected = OpenPage(page.bytes);
        EXPECT_TRUE(buffer.Text() == expected.text) << page.name;
        EXPECT_EQ(buffer.Format(), expected.format) << page.name;
        EXPECT_FALSE(buffer.CanUndo()) << page.name;
        wholeBuffer.SetText(expected.text);
        EXPECT_EQ(LineStarts(editor), LineStarts(whole)) << page.name;
        EXPECT_EQ(StylesAtTheCuts(editor, buffer.Length()), StylesAtTheCuts(whole, buffer.Length()))
            << page.name;
        const std::string saved = folder + "/saved.html";
        ASSERT_TRUE(buffer.SaveFile(saved)) << page.name;
        EXPECT_TRUE(ReadAll(saved) == page.bytes) << page.name;
    }
}

// Opening a page reads its title through the whole text and may write its
// address line near its end: neither grows the editor's storage, which would
// copy the page and its styles into a larger block while holding the old
// one, more than twice the page's size at once. A page in another encoding
// is decoded whole, and the editor's storage is made for the decoded text,
// not for the file first and then grown.
TEST(ScintillaLoad, OpeningAPageNeedsLittleMoreMemoryThanItsTextAndStyles) {
    if (kSanitizedMemory) {
        GTEST_SKIP() << "the sanitizers' allocator ends the process where malloc would fail";
    }
    constexpr std::size_t kPage = 32u << 20;
    const struct {
        Encoding encoding;
        std::string head;
        std::string line;
        // The memory beyond what the child holds, in quarters of the page.
        long long quarters;
    } pages[] = {
        // Its text and its styles.
        {Encoding::Utf8, "<TITLE>Big</TITLE>\r\n", "<P>" + std::string(1000, 'a') + "</P>\r\n", 9},
        // The file's bytes and their decoded copy, then its text and styles.
        {Encoding::Windows1252, "<META charset=\"windows-1252\"><TITLE>Big</TITLE>\r\n",
         "<P>" + std::string(95, 'a') + "\xE9</P>\r\n", 14},
    };
    for (const auto& page : pages) {
        std::string bytes = page.head;
        while (bytes.size() + page.line.size() < kPage) {
            bytes += page.line;
        }
        const std::string path = MakeTempDir() + "/page.html";
        WriteAll(path, bytes);
        const OpenedPage opened = OpenPage(bytes);
        ASSERT_EQ(opened.format.encoding, page.encoding);
        const std::string& text = opened.text;
        const std::string address = "<ADDRESS>A. Writer</ADDRESS>\r\n";
        const std::size_t at = text.size() - OpenPage(page.line).text.size();
        const std::string addressed = text.substr(0, at) + address + text.substr(at);
        const ChildOutput child = RunInChild([&] {
            try {
                QsciScintilla editor;
                ScintillaBuffer buffer(editor);
                if (!LimitAddressSpace(static_cast<long long>(kPage) / 4 * page.quarters)) {
                    return std::string("no limit");
                }
                if (!buffer.LoadFile(path)) {
                    return std::string("not opened");
                }
                const bool read = buffer.TextView() == text;
                buffer.SpliceText(static_cast<Pos>(at), 0, address);
                return std::to_string(read) + " " + std::to_string(buffer.TextView() == addressed);
            } catch (const std::bad_alloc&) {
                return std::string("out of memory");
            }
        });
        EXPECT_TRUE(child.ok) << page.line << " " << child.status;
        EXPECT_EQ(child.report, "1 1") << page.line;
    }
}

}  // namespace
}  // namespace quillfen::testing
