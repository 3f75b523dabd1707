// Whatever bytes a page holds, opening it in the real editor and saving it
// gives back the identical file.

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <ostream>
#include <string>

#include "core/text_sniff.h"
#include "session/document_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// A shown editor and a session over it, with nothing that rewrites the page
// on open (the address line is off).
class RoundTrip : public ::testing::Test {
  protected:
    RoundTrip() {
        settings.UpAddrChk = 0;
        editor.resize(600, 400);
        editor.show();
    }

    // Opens the file as File > Open would, Yes to the question whether to
    // open a file that is not text, lets the editor lay it out and paint,
    // then saves it with File > Save.
    void OpenAndSave(const std::string& path) {
        session.PendingOpenPath = path;
        if (!LooksLikeText(ReadAll(path).substr(0, kTextSniffBytes))) {
            prompts.AnswerYes();
        }
        session.OpenDocument();
        QApplication::processEvents();
        session.Page().Edited();
        session.SaveDocument(false);
    }

    QsciScintilla editor;
    ScintillaBuffer buffer{editor};
    Settings settings;
    TitleStore title;
    ScriptedPrompts prompts;
    Document document{buffer, prompts};
    DocumentSession session{
        document, settings, title, prompts,
        SessionHooks{[](const std::string&) {}, [] {}, [] { return std::string(); }}};
};

struct Page {
    const char* name;
    std::string bytes;
    friend void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }
};

class RoundTripPages : public RoundTrip, public ::testing::WithParamInterface<Page> {};

TEST_P(RoundTripPages, OpenThenSaveKeepsEveryByte) {
    const std::string path = MakeTempDir() + "/page.html";
    WriteAll(path, GetParam().bytes);
    OpenAndSave(path);
    EXPECT_TRUE(prompts.Exhausted());
    for (const ScriptedPrompts::Shown& shown : prompts.shown()) {
        EXPECT_EQ(shown.kind, ScriptedPrompts::Shown::Kind::YesNo) << shown.text;
    }
    EXPECT_TRUE(session.DocumentSaved());
    // The editor holds the page decoded; encoded back it is the file again.
    ASSERT_TRUE(buffer.PageBytes() == GetParam().bytes) << "the page in the editor differs";
    EXPECT_TRUE(ReadAll(path) == GetParam().bytes) << "the saved file differs";
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, RoundTripPages,
    ::testing::Values(
        Page{"empty", ""},
        Page{"invalid_utf8",
             "<P>\xff\xfe lone \x80 cont, \xc3\x28 bad pair, \xc0\xaf overlong, "
             "\xed\xa0\x80 surrogate, \xf4\x90\x80\x80 too high, cut \xe2\x82"},
        Page{"latin1", "<TITLE>Caf\xe9 cr\xe8me \xa9 1996</TITLE>\r\nna\xefve \xfc\xdf\xb5\r\n"},
        Page{"nul_bytes", "\0<HTML>\0\0in the middle\0\r\n\0"s},
        Page{"cr_only", "<HTML>\r<BODY>\rline\r\r</BODY>\r</HTML>\r"},
        Page{"lf_only", "<HTML>\n<BODY>\nline\n\n</BODY>\n</HTML>\n"},
        Page{"mixed_line_ends", "a\r\nb\nc\rd\n\re\r\r\nf\n\n\r\r"},
        Page{"no_final_line_end", "<HTML>\r\n<BODY>text</BODY>\r\n</HTML>"},
        Page{"utf8_byte_order_mark", "\xef\xbb\xbf<HTML>\r\ncaf\xc3\xa9\r\n</HTML>\r\n"},
        Page{"utf16_byte_order_mark", "\xff\xfe<\0H\0T\0M\0L\0>\0\r\0\n\0"s},
        Page{"every_byte_value",
             [] {
                 std::string all;
                 for (int round = 0; round < 4; ++round) {
                     for (int b = 0; b < 256; ++b) {
                         all.push_back(static_cast<char>(b));
                     }
                 }
                 return all;
             }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Long lines, every kind of line end, invalid bytes and NULs through 50 MB.
std::string BigPage() {
    const std::string block =
        "<P>caf\xc3\xa9 \xe9\xff\0 tags <B>bold</B> and a long run of text "s +
        std::string(3000, 'w') + "\r\nlf\ncr\r\xef\xbb\xbf";
    std::string page;
    page.reserve((50u << 20) + block.size());
    while (page.size() < (50u << 20)) {
        page += block;
    }
    page.resize(50u << 20);
    page += "end without a line end";
    return page;
}

TEST_F(RoundTrip, AFiftyMegabytePageKeepsEveryByte) {
    const std::string bytes = BigPage();
    const std::string path = MakeTempDir() + "/big.html";
    WriteAll(path, bytes);
    OpenAndSave(path);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "big.html does not look like a text file. Open it anyway?");
    EXPECT_TRUE(session.DocumentSaved());
    const std::string saved = ReadAll(path);
    ASSERT_EQ(saved.size(), bytes.size());
    EXPECT_TRUE(saved == bytes) << "first difference at byte "
                                << std::mismatch(saved.begin(), saved.end(), bytes.begin()).first -
                                       saved.begin();
}

}  // namespace
}  // namespace quillfen::testing
