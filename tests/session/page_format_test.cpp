// A page keeps its own encoding and line end through opening, editing and
// saving: nothing that enters it brings a second one.

#include <gtest/gtest.h>

#include <string>

#include "builders/anchor_fragment.h"
#include "builders/image_fragment.h"
#include "builders/info_fragment.h"
#include "builders/list_fragment.h"
#include "builders/table_fragment.h"
#include "core/encoding_detect.h"
#include "core/insert_markup.h"
#include "core/tag_content.h"
#include "session/document_session_fixture.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// Works on whole files as raw bytes: a test opens bytes, edits the buffer, which holds UTF-8
// whatever the file's encoding, and compares the bytes that a save writes.
class PageFormatTest : public DocumentSessionTest {
  protected:
    // Opens a file holding `bytes` as File > Open does; returns its path.
    std::string Open(const std::string& bytes) {
        const std::string path = FileWith("page.html", bytes);
        // Takes the place of the file dialog. If the page opened before is still modified,
        // OpenDocument asks the save question first, so the test must have scripted an answer.
        session.PendingOpenPath = path;
        session.OpenDocument();
        EXPECT_EQ(session.CurrentFileName, path);
        return path;
    }
    std::string SaveAndRead() {
        session.SaveDocument(false);
        // Not an ASSERT, since those can only be used in functions that return void. After a
        // failed save the returned text is therefore the old content of the file.
        EXPECT_FALSE(session.SaveAborted);
        return ReadAll(session.CurrentFileName);
    }
    void CaretBefore(const std::string& what) {
        // Finds the first match, as a byte offset into the UTF-8 text. A failed ASSERT below
        // leaves only this helper, and the calling test runs on.
        const auto at = buffer.Text().find(what);
        ASSERT_NE(at, std::string::npos) << what;
        ASSERT_TRUE(buffer.SetSelStart(static_cast<Pos>(at)));
    }
};

TEST_F(PageFormatTest, TypingAndInsertingInAWindows1252Page) {
    Open("<META charset=windows-1252><P>caf\xe9</P>\r\n");
    EXPECT_EQ(session.PageEncoding(), Encoding::Windows1252);
    EXPECT_EQ(EncodingName(session.PageEncoding()), "Windows-1252");
    EXPECT_NE(buffer.Text().find("caf\xc3\xa9</P>"), std::string::npos) << "shown as a letter";

    CaretBefore("</P>");
    Type("\xc3\xa9");                      // é
    InsertMarkup(buffer, "\xe2\x80\x93");  // – is in Windows-1252
    InsertMarkup(buffer, "\xe2\x86\x92");  // → is not
    // The two letters come back as the single byte e9 and the dash as 96. The arrow, U+2192, has
    // no byte in this encoding and becomes a reference with its decimal number, 8594.
    EXPECT_EQ(SaveAndRead(), "<META charset=windows-1252><P>caf\xe9\xe9\x96&#8594;</P>\r\n");
}

TEST_F(PageFormatTest, ALatin1PageWritesACharacterItLacksAsAReference) {
    Open("<meta charset=\"ISO-8859-1\"><P>na\xefve</P>");
    CaretBefore("</P>");
    Type(" \xe2\x80\x93 \xc3\xbc");  // – ü
    // The same dash that Windows-1252 stores as 96 has no place in ISO-8859-1, so it is written as
    // &#8211;, while the u with two dots fits and becomes fc.
    EXPECT_EQ(SaveAndRead(), "<meta charset=\"ISO-8859-1\"><P>na\xefve &#8211; \xfc</P>");
}

TEST_F(PageFormatTest, AShiftJisPageRoundTripsAndTakesTypedText) {
    // 日本語 in the title, a half-width katakana, a backslash, and a lead byte
    // without its trail byte that must come back as it was.
    const std::string page =
        "<HTML>\r\n<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
        "charset=Shift_JIS\">\r\n<TITLE>\x93\xfa\x96\x7b\x8c\xea</TITLE></HEAD>\r\n"
        "<BODY><P>\xb1 C:\\ \x81</P></BODY></HTML>\r\n";
    const std::string path = Open(page);
    EXPECT_EQ(session.PageEncoding(), Encoding::ShiftJis);
    EXPECT_EQ(title.Text(), "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
    // Saving without an edit must return the same bytes, including the lone 81. The byte after it
    // is \"<\", which can't be a trail byte, so the two must not be joined.
    EXPECT_EQ(SaveAndRead(), page);

    CaretBefore("</P>");
    Type("\xe8\xaa\x9e");  // 語
    std::string expected = page;
    // The typed character adds its two bytes, 8c ea, and nothing else in the file moves or
    // changes.
    expected.insert(expected.find("</P>"), "\x8c\xea");
    EXPECT_EQ(SaveAndRead(), expected);
}

TEST_F(PageFormatTest, APageItsEncodingCannotCarryIsReadAsWindows1252) {
    // Declared Shift_JIS, but bytes that would not come back from it.
    const std::string page = "<meta charset=shift_jis><P>\xeb\x80\x80 \xff</P>";
    Open(page);
    // The declaration gives way when decoding and encoding again would alter the bytes;
    // Windows-1252 is used instead, and the save below gives the page back exactly.
    EXPECT_EQ(session.PageEncoding(), Encoding::Windows1252);
    EXPECT_EQ(SaveAndRead(), page);
}

// The UTF-8 text in one of the wide encodings, a unit at a time (every
// character here is below U+10000).
std::string Wide(const std::string& ascii, int unit, bool little) {
    // Decodes just the UTF-8 sequences these tests use and writes each code point as unit bytes. A
    // character with another lead byte would need its own branch below, or its bytes would go out
    // as separate characters.
    std::string out;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        // Goes through unsigned char first, because a plain char may be signed and a byte such as
        // c3 would then turn into a huge value.
        char32_t c = static_cast<unsigned char>(ascii[i]);
        if (c == 0xC3) {  // é, ü
            // For c3 a9 this gives c0 | 29 = e9. The index moves past the second byte here, so the
            // loop doesn't see it again.
            c = 0xC0 | (static_cast<unsigned char>(ascii[++i]) & 0x3F);
        } else if (c == 0xE2 || c == 0xEF) {  // →, the byte-order mark
            // Joins 4, 6 and 6 bits: e2 86 92 gives 2000 | 180 | 12 = 2192, and the mark ef bb bf
            // gives feff.
            c = (c & 0x0F) << 12 | (static_cast<unsigned char>(ascii[i + 1]) & 0x3F) << 6 |
                (static_cast<unsigned char>(ascii[i + 2]) & 0x3F);
            i += 2;
        }
        for (int b = 0; b < unit; ++b) {
            // Little-endian sends the low byte first. For 2192 in two bytes the shifts are 0 and
            // 8, giving 92 21; big-endian in four bytes gives 00 00 21 92.
            const int shift = 8 * (little ? b : unit - 1 - b);
            out.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    }
    return out;
}

TEST_F(PageFormatTest, AUtf16OrUtf32PageWithItsMarkIsEditedAsTextAndSavedInIt) {
    const struct {
        Encoding encoding;
        int unit;
        bool little;
    } cases[] = {
        {Encoding::Utf16Le, 2, true},
        {Encoding::Utf16Be, 2, false},
        {Encoding::Utf32Le, 4, true},
        {Encoding::Utf32Be, 4, false},
    };
    // The byte-order mark is part of the text, so it stays in the buffer as the first character
    // and is written back in the page's own encoding.
    const std::string text = "\xef\xbb\xbf<P>caf\xc3\xa9</P>\n<P>\xc3\xbc</P>\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EncodingName(c.encoding)));
        const std::string page = Wide(text, c.unit, c.little);
        Open(page);
        EXPECT_EQ(session.PageEncoding(), c.encoding);
        EXPECT_EQ(buffer.Text(), text) << "shown as its characters, no NUL";
        EXPECT_EQ(buffer.Format().lineEnd, LineEnd::Lf);
        EXPECT_EQ(SaveAndRead(), page) << "byte for byte";
        // The first match is in the first paragraph, so the arrow follows the accented letter
        // there. It is stored as itself and not as a reference, because these encodings can hold
        // it.
        CaretBefore("</P>");
        Type("\xe2\x86\x92");  // →
        EXPECT_EQ(SaveAndRead(),
                  Wide("\xef\xbb\xbf<P>caf\xc3\xa9\xe2\x86\x92</P>\n<P>\xc3\xbc</P>\n", c.unit,
                       c.little));
    }
}

// Inside SCRIPT, STYLE and comments a reference is not read as the
// character, so the save stops, on the character, and writes nothing.
TEST_F(PageFormatTest, ACharacterTheEncodingLacksWhereNoReferenceIsReadStopsTheSave) {
    const struct {
        std::string before;
        std::string after;
    } places[] = {
        {"<SCRIPT>\nvar s=\"", "\";\n</SCRIPT>"},
        {"<script type=\"text/javascript\">\nvar s=\"", "\";</script>"},
        {"<style>\np::after { content: \"", "\" }</style>"},
        {"<!-- a\n", " -->"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.before);
        const std::string page =
            "<meta charset=\"ISO-8859-1\"><P>\xe9</P>\n" + place.before + place.after + "\n";
        const std::string path = Open(page);
        CaretBefore(place.after);
        // Remembers where the first of the two typed characters will stand; the save has to stop
        // at that one and not at the second.
        const Pos at = buffer.SelStart();
        Type("\xe2\x86\x92\xe2\x9c\x93");  // →✓
        // Moves the caret away, so that finding it at the character afterwards proves that the
        // save put it there.
        ASSERT_TRUE(buffer.SetSelStart(0));
        // Prompts from earlier rounds, including the save question of each reopening, are still in
        // the list, so the new message is found by index from here.
        const std::size_t shown = prompts.shown().size();
        session.SaveDocument(false);
        EXPECT_TRUE(session.SaveAborted);
        EXPECT_FALSE(session.DocumentSaved());
        EXPECT_EQ(ReadAll(path), page) << "nothing written";
        EXPECT_EQ(buffer.SelStart(), at) << "the caret on the character";
        ASSERT_EQ(prompts.shown().size(), shown + 1);
        ExpectFailureMessage(prompts.shown()[shown], "save", path);
        EXPECT_NE(prompts.shown()[shown].text.find("line 3 holds \"\xe2\x86\x92\""),
                  std::string::npos)
            << prompts.shown()[shown].text;
        prompts.AnswerNo();  // to the save question when the next page opens
    }
    // After the script a reference is read again.
    Open("<meta charset=\"ISO-8859-1\"><script>s=1</script><p></p>");
    CaretBefore("</p>");
    Type("\xe2\x86\x92");
    EXPECT_EQ(SaveAndRead(), "<meta charset=\"ISO-8859-1\"><script>s=1</script><p>&#8594;</p>");
}

TEST_F(PageFormatTest, ConvertToUtf8ChangesTheMetaCharsetAndSavesInUtf8) {
    const std::string path =
        Open("<meta charset=\"ISO-8859-1\"><P>caf\xe9</P>\n<script>s=\"\";</script>\n");
    // Puts the arrow inside the script, where the ISO-8859-1 page couldn't be saved at all;
    // converting is what makes this text storable.
    CaretBefore("\";</script>");
    Type("\xe2\x86\x92");
    prompts.AnswerNo();
    session.ConvertToUtf8();
    EXPECT_EQ(session.PageEncoding(), Encoding::Iso8859_1) << "no is no";
    prompts.AnswerYes();
    session.ConvertToUtf8();
    EXPECT_EQ(session.PageEncoding(), Encoding::Utf8);
    // Converting changes only the page in memory, so the file keeps its old bytes until the save
    // below.
    EXPECT_FALSE(session.DocumentSaved());
    // The declaration now names UTF-8, the accented letter grows from e9 to c3 a9, and the arrow
    // in the script is written as its own three bytes.
    EXPECT_EQ(SaveAndRead(),
              "<meta charset=\"UTF-8\"><P>caf\xc3\xa9</P>\n<script>s=\"\xe2\x86\x92\";</script>\n");
    EXPECT_EQ(DetectEncoding(ReadAll(path)), Encoding::Utf8) << "by its own declaration";

    // A page without a META charset only changes the encoding it is saved in.
    Open("<P>caf\xe9</P>");
    prompts.AnswerYes();
    session.ConvertToUtf8();
    // No META element is added to a page that had none; only the bytes of the letter differ.
    EXPECT_EQ(SaveAndRead(), "<P>caf\xc3\xa9</P>");
    const std::size_t shown = prompts.shown().size();
    // On a page already in UTF-8 this asks nothing, which is why no answer is scripted, and just
    // says so.
    session.ConvertToUtf8();
    ASSERT_EQ(prompts.shown().size(), shown + 1);
    EXPECT_EQ(prompts.shown()[shown].text, "The page is in UTF-8 already.");
}

// Every builder's fragment, composed with CR LF as the builders compose it.
std::vector<std::string> EveryFragment() {
    // Rows and columns count from 1, so these fill the first and last cells of the grid. The
    // paragraph below also carries a CR LF inside its own text, so line ends from the user's input
    // are covered along with those of the markup.
    TableGrid grid({2, 2});
    grid.SetCell(1, 1, "a");
    grid.SetCell(2, 2, "d");
    return {
        HeadingFragment({"Welcome", InfoStyle::Bold, true, 2}),
        ParagraphFragment({"one\r\ntwo", InfoStyle::None, false, 1}),
        NormalListFragment({{"Apples", "Pears"}, "", false}),
        NormalListFragment({{"First"}, "Second", true}),
        DefinitionListFragment({{"Tag", "A markup element"}}),
        ComposeTable(grid, {true, "Prices", true, false}),
        AnchorFragment({AnchorMode::Link, LinkKind::Relative, "next.html", "Next"}),
        ComposeImage({"cat.gif", "A cat", "10", "20", true}),
        // The tool window's Horizontal Rule and Line Break.
        "<HR>\r\n",
        "<BR>\r\n",
    };
}

TEST_F(PageFormatTest, EveryFragmentTakesThePageLineEnd) {
    // otherBytes is the character that must not occur anywhere in the saved page. A CR LF that
    // slipped through would bring a CR into the LF page or an LF into the CR page.
    const struct {
        const char* name;
        const char* lineEnd;
        const char* otherBytes;
    } pages[] = {{"LF", "\n", "\r"}, {"CR", "\r", "\n"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const std::string end = p.lineEnd;
        // No ADDRESS element: writing one adds it before </BODY>.
        Open("<HTML>" + end + "<BODY>" + end + "<P>text</P>" + end + "</BODY>" + end + "</HTML>" +
             end);
        // The s suffix makes this compare the characters; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(buffer.Format().lineEnd, p.name == "LF"s ? LineEnd::Lf : LineEnd::Cr);
        CaretBefore("</BODY>");
        // Each insertion leaves the caret behind the new text, so the fragments line up one after
        // another before </BODY>.
        for (const std::string& fragment : EveryFragment()) {
            InsertMarkup(buffer, fragment);
        }
        SetTagContent(buffer, "ADDRESS", "Pat");
        const std::string saved = SaveAndRead();
        // The element that SetTagContent creates comes with a line end of its own, which has to be
        // the page's too.
        EXPECT_NE(saved.find("<ADDRESS>Pat</ADDRESS>" + end + "</BODY>"), std::string::npos);
        // A line break from inside the table fragment, checked to have been turned into the page's
        // line end and not simply dropped.
        EXPECT_NE(saved.find("<TR>" + end + "<TH>a</TH>"), std::string::npos);
        // Searches the whole file, so one unconverted line end from a fragment, the address
        // element or the save is enough to fail.
        EXPECT_EQ(saved.find(p.otherBytes), std::string::npos) << saved;

        // The address element added with the caret at the start, as right
        // after opening, goes in by another way.
        Open("<BODY>" + end + "</BODY>" + end);
        SetTagContent(buffer, "ADDRESS", "Pat");
        EXPECT_EQ(SaveAndRead(), "<BODY>" + end + "<ADDRESS>Pat</ADDRESS>" + end + "</BODY>" + end);
    }
}

TEST_F(PageFormatTest, ACrLfPageTakesEveryFragmentByteForByte) {
    const std::string page = "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
    Open(page);
    CaretBefore("</BODY>");
    std::string all;
    for (const std::string& fragment : EveryFragment()) {
        InsertMarkup(buffer, fragment);
        // Collects the fragments in the order they go in. On a CR LF page nothing needs
        // converting, so the saved page must be the original with this string placed before
        // </BODY>.
        all += fragment;
    }
    std::string expected = page;
    expected.insert(expected.find("</BODY>"), all);
    EXPECT_EQ(SaveAndRead(), expected);
}

TEST_F(PageFormatTest, ChoosingAnEncodingShowsTheSameBytesAnotherWay) {
    // KOI8-R text under a wrong declaration: shown as Windows-1251 first.
    const std::string page = "<meta charset=windows-1251>\n<P>\xf0\xd2\xc9\xd7\xc5\xd4</P>\n";
    Open(page);
    ASSERT_EQ(session.PageEncoding(), Encoding::Windows1251);
    CaretBefore("</P>");
    // Moving the caret marks the page changed, so the flag is cleared here; otherwise the
    // DocumentSaved() check below would say nothing about ChangeEncoding.
    session.Page().Started();

    session.ChangeEncoding(Encoding::Koi8R);
    // The META line is 27 bytes and its line feed one more, so the second line starts at 28. The
    // caret was further along that line, before </P>.
    EXPECT_EQ(buffer.SelStart(), 28) << "the start of the caret's line";
    EXPECT_EQ(session.PageEncoding(), Encoding::Koi8R);
    EXPECT_NE(buffer.Text().find("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"),
              std::string::npos)
        << "Привет";
    EXPECT_TRUE(session.DocumentSaved()) << "choosing changes no byte";
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(buffer.Format().lineEnd, LineEnd::Lf);
    // The original bytes return, with the wrong declaration still in them: choosing an encoding
    // only changes how the page is read, while ConvertToUtf8 rewrites both the META charset and
    // the bytes.
    EXPECT_EQ(SaveAndRead(), page);
}

TEST_F(PageFormatTest, AnEncodingThatCannotCarryThePageIsRefused) {
    const std::string page = "<P>\xeb\x80\x80 caf\xe9</P>";
    Open(page);
    // Taken from the session and not spelled out, since the point is that a refusal leaves the
    // encoding as it was, whichever one was detected.
    const Encoding before = session.PageEncoding();
    const std::string text = buffer.Text();

    session.ChangeEncoding(Encoding::ShiftJis);
    EXPECT_EQ(session.PageEncoding(), before);
    EXPECT_EQ(buffer.Text(), text);
    // The refusal is one plain message with no question, so nothing has to be scripted for it.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].text,
              "This page cannot be shown in Shift_JIS without changing its bytes.");
    EXPECT_EQ(SaveAndRead(), page);
}

TEST_F(PageFormatTest, ANewPageIsUtf8WithCrLf) {
    Open("<meta charset=koi8-r><P>\xf0\xd2\xc9\xd7\xc5\xd4</P>\n");
    // Starts from a page that differs from the new-page format in both encoding and line end, so
    // neither value can be right below by being carried over.
    ASSERT_EQ(buffer.Format(), (PageFormat{Encoding::Koi8R, LineEnd::Lf}));
    session.Page().Started();
    session.NewDocument(false);
    // The format has to be replaced along with the text. Kept from the old page, KOI8-R would be
    // used to save the new one.
    EXPECT_EQ(buffer.Format(), kNewPageFormat);
    EXPECT_EQ(session.PageEncoding(), Encoding::Utf8);
    EXPECT_EQ(buffer.Format().lineEnd, LineEnd::CrLf);
}

}  // namespace
}  // namespace quillfen::testing
