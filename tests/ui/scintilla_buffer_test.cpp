/*
 * Drives ScintillaBuffer over a real QsciScintilla widget and checks text, caret, colours, undo
 * and line counts. The shared buffer contract runs first through a small maker type. Tests of
 * keys, clicks, palettes and notifications use a fixture with an active window: Given sets text
 * and selection and zeroes the counters, then the test sends input and reads what the handlers
 * recorded. Tests of bytes, size, fonts and splices build a bare editor of their own. Where the
 * buffer could report one thing and the widget hold another, the widget is asked too, by Scintilla
 * messages or the shown-colour helpers.
 */
#include "ui/scintilla_buffer.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <random>
#include <set>

#include "core/contrast.h"
#include "core/editor_buffer_contract.h"
#include "ui/shown_colours.h"

namespace quillfen::testing {
namespace {

// The editor must stay declared above the buffer that takes a reference to it: members are built
// in this order and destroyed in reverse, so the buffer goes first.
struct ScintillaBufferMaker {
    QsciScintilla editor;
    ScintillaBuffer scintilla{editor};
    EditorBuffer& buffer() { return scintilla; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Scintilla, EditorBufferContract, ScintillaBufferMaker);

// An editor in a shown, active window with the keyboard focus, as the user
// meets it.
class ScintillaBufferWidget : public ::testing::Test {
  protected:
    ScintillaBufferWidget() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Activation comes from the window system some time after activateWindow returns, and a
        // widget cannot hold the keyboard focus in a window that is not active. Without the wait
        // the focus check below could fail by chance.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        buffer.SetFocus();
        EXPECT_TRUE(buffer.HasFocus());
        buffer.OnSelChange([this] { ++selChanges; });
        // Keeps the text as it stood when the handler ran, not just a count, so that a test can
        // tell whether the key had already acted by then.
        buffer.OnKeyDown([this] { keyDownSaw.push_back(buffer.Text()); });
    }
    // Puts the editor in a known state and then forgets everything that doing so raised. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void Given(const std::string& text, Pos start, Pos length = 0) {
        buffer.SetText(text);
        ASSERT_TRUE(buffer.SetSelStart(start));
        ASSERT_TRUE(buffer.SetSelLength(length));
        // Notifications still queued by the setup are delivered now, while they do no harm. Left
        // in the queue, they would arrive after the counters are zeroed and be counted against the
        // action under test.
        QApplication::processEvents();
        selChanges = 0;
        keyDownSaw.clear();
    }

    QWidget window;
    // The window is the parent and deletes the editor. Since the buffer is declared after the
    // window, it is destroyed before it, and so never outlives the editor it refers to.
    QsciScintilla* editor = new QsciScintilla(&window);
    ScintillaBuffer buffer{*editor};
    int selChanges = 0;
    std::vector<std::string> keyDownSaw;
};

TEST_F(ScintillaBufferWidget, KeyDownComesBeforeTheKeyActs) {
    Given("ab", 1);
    QTest::keyClick(editor, Qt::Key_X);
    ASSERT_EQ(keyDownSaw.size(), 1u);
    EXPECT_EQ(keyDownSaw[0], "ab") << "the handler ran before the character went in";
    EXPECT_EQ(buffer.Text(), "axb");
}

TEST_F(ScintillaBufferWidget, EveryKindOfKeyRaisesKeyDownOnce) {
    const Qt::Key keys[] = {Qt::Key_A,      Qt::Key_Return,   Qt::Key_Backspace, Qt::Key_Left,
                            Qt::Key_Home,   Qt::Key_PageDown, Qt::Key_Shift,     Qt::Key_Control,
                            Qt::Key_Delete, Qt::Key_F2,       Qt::Key_Escape};
    for (const Qt::Key key : keys) {
        // Set up afresh for each key, because Return, Backspace and Delete change the text and the
        // record of key presses would otherwise add up from one key to the next.
        Given("text", 2);
        QTest::keyPress(editor, key);
        // Checked between press and release, so the one call is known to come from the press.
        // Shift and Control count as well, though they type nothing.
        EXPECT_EQ(keyDownSaw.size(), 1u) << "key " << key;
        QTest::keyRelease(editor, key);
    }
}

TEST_F(ScintillaBufferWidget, UserActionsRaiseSelChange) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string after;
    };
    // Every action starts from "abcd" with the caret at 2. The arrows leave the text alone and
    // only move or extend the selection; Enter puts in two bytes, CR and LF, and must still count
    // as one change.
    const Case cases[] = {
        {"typed character", Qt::Key_X, Qt::NoModifier, "abxcd"},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "acd"},
        {"arrow", Qt::Key_Right, Qt::NoModifier, "abcd"},
        {"shift arrow", Qt::Key_Right, Qt::ShiftModifier, "abcd"},
        {"enter", Qt::Key_Return, Qt::NoModifier, "ab\r\ncd"},
    };
    for (const Case& c : cases) {
        Given("abcd", 2);
        QTest::keyClick(editor, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(buffer.Text(), c.after) << c.what;
        EXPECT_EQ(selChanges, 1) << c.what;
    }
}

TEST_F(ScintillaBufferWidget, ClickingRaisesSelChange) {
    Given("abcd\r\nefgh", 0);
    // Turns a byte position into a point in the viewport. Scintilla gives the top edge of the
    // line, so two pixels are added to land inside it. Position 8 of "abcd\r\nefgh" is on the
    // second line, between f and g, as CR and LF take up 4 and 5.
    const auto where = [this](Pos position) {
        const auto at = static_cast<unsigned long>(position);
        return QPoint(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                            static_cast<long>(at)),
                      editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                            static_cast<long>(at)) +
                          2);
    };
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, where(8));
    QApplication::processEvents();
    EXPECT_EQ(buffer.SelStart(), 8);
    EXPECT_EQ(selChanges, 1);
}

TEST_F(ScintillaBufferWidget, ProgramOperationsNotifyOnceAndNotAgainOnPaint) {
    Given("0123456789", 8, 2);
    InsertMarkup(buffer, "<P>");
    EXPECT_EQ(selChanges, 1);
    QApplication::processEvents();
    EXPECT_EQ(selChanges, 1) << "Scintilla's own late notification is not a second change";

    // Setting the start, setting the length and replacing the text count as one change each, so
    // the total goes from 1 to 1 + 3 = 4. Letting the events run afterwards must add nothing.
    ASSERT_TRUE(buffer.SetSelStart(2));
    ASSERT_TRUE(buffer.SetSelLength(3));
    buffer.SetText("new");
    EXPECT_EQ(selChanges, 4);
    QApplication::processEvents();
    EXPECT_EQ(selChanges, 4);
}

TEST_F(ScintillaBufferWidget, UndoStillWorks) {
    Given("ab", 1);
    InsertMarkup(buffer, "<HR>");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(buffer.Text(), "ab");
    EXPECT_EQ(buffer.SelStart(), 1);
    EXPECT_EQ(selChanges, 2) << "the insert, then the undo moving the caret back";
}

// The colours the editor draws in, as Scintilla holds them.
QColor StyleColour(QsciScintilla& editor, unsigned int message, unsigned long style) {
    // Scintilla packs a colour with red in the lowest byte, then green, then blue, the reverse of
    // the usual hex order. QColor(21, 83, 158), for one, is held as 0x9E5315, and the shifts take
    // out 0x15, 0x53 and 0x9E. The caret colour message takes no style, so its caller passes 0.
    const long value = editor.SendScintilla(message, style);
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

TEST_F(ScintillaBufferWidget, ColoursFollowThePaletteAndTagsStayReadable) {
    using Sci = QsciScintillaBase;
    Given("<B>bold</B> and plain words", 0);
    buffer.ColorRange(0, 3, kBrightBlue);
    // Colour ranges are collected before they are handed over, and painting is one of the moments
    // that puts them in place. The styles and the indicator are read from the widget only after
    // that.
    editor->viewport()->repaint();
    std::set<unsigned long> styles;
    // Gathers the style numbers in use from the document itself, byte by byte, so the palette
    // checks below cover whatever styles the text is really held in.
    for (unsigned long at = 0; at < static_cast<unsigned long>(buffer.Length()); ++at) {
        styles.insert(static_cast<unsigned long>(editor->SendScintilla(Sci::SCI_GETSTYLEAT, at)));
    }
    ASSERT_EQ(styles.size(), 2u) << "the text is marked in layout units";
    // Reads the colour the tag is drawn in from the indicator's value at position 1, inside "<B>".
    // The value has the same red-first layout as a style colour, and the masks drop any bits above
    // those 24.
    const auto tagShown = [&] {
        const long value =
            editor->SendScintilla(Sci::SCI_INDICATORVALUEAT, Sci::INDIC_CONTAINER, 1L);
        return Rgb{static_cast<std::uint8_t>(value & 0xff),
                   static_cast<std::uint8_t>((value >> 8) & 0xff),
                   static_cast<std::uint8_t>((value >> 16) & 0xff)};
    };
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Window, QColor(48, 48, 48));
    dark.setColor(QPalette::WindowText, QColor(200, 200, 200));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // The order matters: dark comes first, so the editor goes through a real change of colours and
    // ends on the light palette. The last check after the loop, that tags are drawn bright blue on
    // white, depends on that.
    for (const QPalette& palette : {dark, light}) {
        editor->setPalette(palette);
        const QColor base = palette.color(QPalette::Base);
        // Every style the page's text is held in (layout units mark it in
        // two that look the same), so that no word stays in the colours of
        // another palette.
        for (const unsigned long style : styles) {
            EXPECT_EQ(StyleColour(*editor, Sci::SCI_STYLEGETFORE, style),
                      palette.color(QPalette::Text))
                << style;
            EXPECT_EQ(StyleColour(*editor, Sci::SCI_STYLEGETBACK, style), base) << style;
        }
        EXPECT_EQ(StyleColour(*editor, Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER),
                  palette.color(QPalette::Window));
        EXPECT_EQ(StyleColour(*editor, Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER),
                  palette.color(QPalette::WindowText));
        EXPECT_EQ(StyleColour(*editor, Sci::SCI_GETCARETFORE, 0), palette.color(QPalette::Text));
        const Rgb background{static_cast<std::uint8_t>(base.red()),
                             static_cast<std::uint8_t>(base.green()),
                             static_cast<std::uint8_t>(base.blue())};
        // Only the contrast is tested, not an exact colour, as the drawn colour may move away from
        // the stored one to suit the background. ColorAt must still give the stored one: position
        // 1 lies in the tag, bytes 0 to 2, and position 4 is the o of "bold".
        EXPECT_GE(ContrastRatio(tagShown(), background), 4.5);
        // What a scan wrote stays bright blue for the program.
        EXPECT_EQ(buffer.ColorAt(1), kBrightBlue);
        EXPECT_EQ(buffer.ColorAt(4), kBlack);
    }
    EXPECT_EQ(tagShown(), kBrightBlue) << "on white the tags are drawn bright blue";
}

TEST_F(ScintillaBufferWidget, ChordsThatNothingBindsTypeNothing) {
    const QKeyCombination unbound[] = {
        Qt::ALT | Qt::Key_Q,  Qt::ALT | Qt::Key_O,
        Qt::ALT | Qt::Key_Z,  Qt::ALT | Qt::Key_W,
        Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::SHIFT | Qt::Key_Q,
        Qt::ALT | Qt::Key_1,  Qt::CTRL | Qt::ALT | Qt::Key_K,
    };
    for (const QKeyCombination key : unbound) {
        Given("ab", 1);
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        EXPECT_EQ(buffer.Text(), "ab") << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(buffer.SelStart(), 1) << QKeySequence(key).toString().toStdString();
    }
    // The editor's own chords still act, and letters alone or with Shift type.
    Given("one two", 0);
    // Moves by a word, from 0 to the t of "two" at 4, which is why the letters typed next land in
    // front of it.
    QTest::keyClick(editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(buffer.SelStart(), 4);
    QTest::keyClicks(editor, "aB");
    EXPECT_EQ(buffer.Text(), "one aBtwo");
    // The two letters typed in a row form a single undo step, so one chord takes out both of them.
    QTest::keyClick(editor, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(buffer.Text(), "one two") << "Alt+Backspace undoes";
}

TEST_F(ScintillaBufferWidget, MenuKeysReachTheMenuAndDoNothingInTheEditor) {
    const QKeyCombination menuKeys[] = {
        Qt::CTRL | Qt::Key_A,
        Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_C,
        Qt::CTRL | Qt::Key_V,
        QKeyCombination(Qt::Key_Delete),
        Qt::CTRL | Qt::Key_N,
        Qt::CTRL | Qt::Key_O,
        Qt::CTRL | Qt::Key_S,
        Qt::CTRL | Qt::Key_E,
        QKeyCombination(Qt::Key_F2),
        QKeyCombination(Qt::Key_F3),
        QKeyCombination(Qt::Key_F4),
    };
    // A marker that would show a cut or copy: either one would put the selected "bc" in its place.
    // A paste would show in the text instead, as "clip" where "bc" stood.
    QApplication::clipboard()->setText("clip");
    for (const QKeyCombination key : menuKeys) {
        const QString name = QKeySequence(key).toString();
        Given("abcd", 1, 2);
        // Empties the history that the setup may have left. After this, any undo step found below
        // was made by the key itself, even if the text happens to look the same.
        editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        QApplication::processEvents();
        EXPECT_EQ(buffer.Text(), "abcd") << name.toStdString();
        EXPECT_EQ(buffer.SelStart(), 1) << name.toStdString();
        EXPECT_EQ(buffer.SelLength(), 2) << name.toStdString();
        EXPECT_EQ(QApplication::clipboard()->text(), "clip") << name.toStdString();
        EXPECT_EQ(selChanges, 0) << name.toStdString();
        EXPECT_FALSE(editor->isUndoAvailable()) << name.toStdString();
    }

    // With a menu owning them, the keys trigger the menu while the editor
    // has the focus.
    for (const QKeyCombination key : menuKeys) {
        const QString name = QKeySequence(key).toString();
        QAction action(&window);
        action.setShortcut(QKeySequence(key));
        window.addAction(&action);
        int triggered = 0;
        QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
        Given("abcd", 1, 2);
        // Qt first offers a shortcut key to the focused widget, and if the widget claims it the
        // action does not fire. One trigger with the text unchanged therefore shows that the
        // editor let the key pass and did not act on it as well.
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        EXPECT_EQ(triggered, 1) << name.toStdString();
        EXPECT_EQ(buffer.Text(), "abcd") << name.toStdString();
        // Taken off before the next key is tried, so each round has a single action on the window.
        window.removeAction(&action);
    }
}

TEST_F(ScintillaBufferWidget, ColoursSurvivePaintingEditingAndNeverReachTheFile) {
    Given("<B>bold</B>", 0, 3);
    buffer.SetSelColor(kBrightBlue);
    buffer.ColorRange(7, 4, kBrightBlue);
    QApplication::processEvents();
    ASSERT_TRUE(buffer.SetSelStart(7));
    InsertMarkup(buffer, "er");
    QApplication::processEvents();
    // One digit per byte, 1 for blue. The tags held bytes 0 to 2 and 7 to 10; "er" goes in at 7
    // and comes in black, which pushes the closing tag to 9 to 12. That leaves three blue bytes,
    // six black ones and four blue ones.
    const std::string expected = "1110000001111";
    ASSERT_EQ(buffer.Length(), 13);
    for (Pos i = 0; i < 13; ++i) {
        EXPECT_EQ(buffer.ColorAt(i), expected[i] == '1' ? kBrightBlue : kBlack) << i;
    }
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 1UL), 8)
        << "the coloured text keeps the editor's font";
    const std::string path = MakeTempDir() + "/page.htm";
    ASSERT_TRUE(buffer.SaveFile(path));
    EXPECT_EQ(ReadAll(path), "<B>bolder</B>");
}

TEST(ScintillaBuffer, FontIsMsSansSerifOrTheDefaultSansAtEightPoints) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    QFont expected;
    // What is expected depends on the fonts installed, so the test holds on machines with and
    // without this one. In the other branch the style hint has to be set before defaultFamily is
    // asked, since the answer follows the hint.
    if (QFontDatabase::families().contains("MS Sans Serif", Qt::CaseInsensitive)) {
        expected.setFamily("MS Sans Serif");
    } else {
        expected.setStyleHint(QFont::SansSerif);
        expected.setFamily(expected.defaultFamily());
    }
    // Scintilla writes the name and its closing NUL here without being told the size, so the array
    // must be roomy enough for any family name.
    char family[256] = {};
    editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, QsciScintillaBase::STYLE_DEFAULT,
                         family);
    EXPECT_EQ(QString::fromUtf8(family), expected.family());
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE,
                                   static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT)),
              8);
}

TEST(ScintillaBuffer, PositionsAreBytesEvenInsideACharacter) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    // Two characters of two bytes each. The selection from 1 to 3 takes the second half of one and
    // the first half of the other, and replacing it with "<" leaves the outer bytes C3 and A9 on
    // either side, with the caret after the new byte at 2.
    buffer.SetText("\xc3\xa9\xc3\xa9");
    ASSERT_TRUE(buffer.SetSelStart(1));
    ASSERT_TRUE(buffer.SetSelLength(2));
    EXPECT_EQ(buffer.SelStart(), 1);
    EXPECT_EQ(buffer.SelText(), "\xa9\xc3");
    buffer.SetSelText("<");
    EXPECT_EQ(buffer.Text(), "\xc3<\xa9");
    EXPECT_EQ(buffer.SelStart(), 2);
}

// Builds at least the given number of bytes from randomly picked pieces. The fixed seed gives the
// same bytes on every run with the same standard library; the distribution's results may differ
// between libraries. The NUL is built with an explicit count because a plain "\0" literal would
// convert to an empty string.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    // Mostly markup-like text, with NULs, lone CRs and LFs and invalid UTF-8.
    const std::string pieces[] = {
        "<P>",  "text ", "\r\n",     "\r",           "\n",          std::string(1, '\0'),
        "\xff", "\xc3(", "\xe2\x82", "caf\xc3\xa9 ", "\xed\xa0\x80"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string bytes;
    // The loop stops at the first piece that reaches the size. The longest piece has 6 bytes, so
    // the result runs over by 5 at most and the 8 spare bytes avoid another allocation.
    bytes.reserve(size + 8);
    while (bytes.size() < size) {
        bytes += pieces[pick(random)];
    }
    return bytes;
}

TEST(ScintillaBuffer, BigDocumentsStayByteExact) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    // A UTF-8 page (its byte-order mark says so): the editor holds its bytes
    // as they are, whatever they are.
    const std::string bytes = "\xef\xbb\xbf" + RandomBytes(4 << 20, 7);
    const std::string dir = MakeTempDir();
    WriteAll(dir + "/big.htm", bytes);

    ASSERT_TRUE(buffer.LoadFile(dir + "/big.htm"));
    ASSERT_EQ(buffer.Length(), static_cast<Pos>(bytes.size()));
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both texts of several megabytes if
    // they differed.
    EXPECT_TRUE(buffer.Text() == bytes);

    // A plain string that receives the same edit as the editor and serves as the right answer. The
    // middle is wherever half the size falls, so the cut may well split a character or a CR LF.
    std::string model = bytes;
    const Pos middle = static_cast<Pos>(bytes.size() / 2);
    ASSERT_TRUE(buffer.SetSelStart(middle));
    ASSERT_TRUE(buffer.SetSelLength(1000));
    // The length is spelled out because the text begins with a NUL, at which the constructor
    // without a length would stop. These 7 bytes are also how far the caret must end up past the
    // middle.
    const std::string inserted("\0\r\xfe<A>\n", 7);
    EXPECT_TRUE(buffer.SelText() == model.substr(middle, 1000));
    buffer.SetSelText(inserted);
    model.replace(middle, 1000, inserted);
    EXPECT_EQ(buffer.SelStart(), middle + 7);

    ASSERT_TRUE(buffer.SaveFile(dir + "/out.htm"));
    EXPECT_TRUE(ReadAll(dir + "/out.htm") == model);
    buffer.SetText(bytes);
    EXPECT_TRUE(buffer.Text() == bytes);
}

TEST(ScintillaBuffer, ReplacingTheTextOfAWrappingEditorWrapsOnlyWhatIsShown) {
    QsciScintilla editor;
    editor.setWrapMode(QsciScintilla::WrapWord);
    editor.resize(400, 300);
    editor.show();
    ScintillaBuffer buffer(editor);
    std::string page;
    while (page.size() < (2 << 20)) {
        page += "<P>a line of plain page text, long enough to be wrapped somewhere</P>\r\n";
    }
    buffer.SetText(page);
    // Paints at once instead of queuing a request, so the lines on the screen have been laid out
    // by the time the text is read back.
    editor.viewport()->repaint();
    EXPECT_TRUE(buffer.Text() == page);
    // What keeps the layout to the lines on the screen (timed in bench/):
    // layouts cached for the page shown only, and no annotations, whose
    // display would lay out every changed line at once.
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETLAYOUTCACHE),
              QsciScintillaBase::SC_CACHE_PAGE);
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_ANNOTATIONGETVISIBLE),
              QsciScintillaBase::ANNOTATION_HIDDEN);
}

TEST(ScintillaBuffer, ColouringEveryTagOfATenMegabytePageColoursExactlyTheTags) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    std::string page;
    // Each line has 30 bytes, so the loop makes 333,334 of them with one tag each, comfortably
    // above the number asserted below.
    while (page.size() < 10'000'000) {
        page += "<P>a line of plain page text\r\n";
    }
    buffer.SetText(page);
    std::vector<std::pair<Pos, Pos>> tags;
    for (std::size_t open = page.find('<'); open != std::string::npos;
         open = page.find('<', open + 1)) {
        // The length counts both brackets: for the first tag, 2 - 0 + 1 = 3.
        tags.emplace_back(open, page.find('>', open) - open + 1);
    }
    ASSERT_GE(tags.size(), 330'000u);

    for (const auto& [start, length] : tags) {
        buffer.ColorRange(start, length, kBrightBlue);
    }
    // Reading a colour back makes sure every run has reached the editor.
    EXPECT_EQ(buffer.ColorAt(tags.back().first), kBrightBlue);

    std::string expected(page.size(), '0');
    for (const auto& [start, length] : tags) {
        // Overwrites as many digits as the tag has bytes, so the string keeps the page's length
        // and later positions still match.
        expected.replace(start, length, length, '1');
    }
    EXPECT_TRUE(ShownColours(editor) == expected) << "every tag coloured and nothing else";

    // A second scan over coloured text, then the whole page back to black.
    for (const auto& [start, length] : tags) {
        buffer.ColorRange(start, length, kBrightBlue);
    }
    buffer.ColorRange(0, buffer.Length(), kBlack);
    EXPECT_EQ(buffer.ColorAt(tags.back().first), kBlack);
    EXPECT_FALSE(ShownInColour(editor, 3));
}

// Colours are handed to the editor in batches; whoever changes the text or
// paints must find them in place.
TEST_F(ScintillaBufferWidget, CollectedColoursLandBeforePaintingAndBeforeAnyEdit) {
    Given("<A> and <B> and <C>", 0);
    buffer.ColorRange(0, 3, kBrightBlue);
    buffer.ColorRange(8, 3, kBrightBlue);
    editor->viewport()->repaint();
    EXPECT_TRUE(ShownInColour(*editor, 9)) << "painted with its colours";

    // Still only collected when the insert below happens. It must be put in place first and then
    // move with the text to 18; applied afterwards at 16, it would sit two bytes too early. The
    // other two tags move from 0 and 8 to 2 and 10.
    buffer.ColorRange(16, 3, kBrightBlue);
    // An edit made straight through the widget, as a paste or an undo is.
    editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "xx");
    const std::string expected = "001110000011100000111";
    ASSERT_EQ(buffer.Length(), 21);
    for (Pos i = 0; i < 21; ++i) {
        EXPECT_EQ(buffer.ColorAt(i), expected[i] == '1' ? kBrightBlue : kBlack) << i;
    }
    EXPECT_EQ(buffer.Text(), "xx<A> and <B> and <C>");

    buffer.ColorRange(0, 21, kBlack);
    // Blue for bytes 2 to 4 of the old text is left waiting when the text is replaced. It must not
    // come out on the same bytes of "fresh".
    buffer.ColorRange(2, 3, kBrightBlue);
    buffer.SetText("fresh");
    EXPECT_EQ(buffer.ColorAt(2), kBlack) << "new text comes in black";
}
// A splice of pieces where the bytes that stay put a CR beside an LF across
// pieces emptied one after another, or where a piece parts them, or where a
// piece takes a line end away or puts one in, with the editor's gap before,
// inside or after it: the editor's lines are those of the new text, and those
// of the old one after Undo.
TEST(ScintillaBufferPieces, LinesFollowTheLineEndsThatMeetOrPart) {
    using Sci = QsciScintillaBase;
    // A piece gives its offset within the stretch, not the page, then how many bytes it takes out
    // and how many it puts in. The new bytes of all the pieces stand end to end in one string, in
    // the order of the pieces.
    struct Case {
        std::string page;
        Pos start;
        Pos length;
        std::vector<SplicePiece> pieces;
        std::string bytes;
        std::string expected;
        // Where the editor's gap stands before the splice; -1 where the
        // text was set.
        Pos gap = -1;
    };
    // In the first case the stretch is "xy\n". Taking out x and y, one after the other, brings the
    // CR before the stretch up against its LF, so three lines become two. In the case "ab\r\ncd",
    // b becomes z and the two bytes at offset 2 go, which joins both lines into "azcd".
    const Case cases[] = {
        {"a\rxy\nb", 2, 3, {{0, 1, 0}, {1, 1, 0}}, "", "a\r\nb"},
        {"a\rxyz\nb", 2, 4, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, "", "a\r\nb"},
        {"\rxy\n", 1, 3, {{0, 1, 0}, {1, 1, 0}}, "", "\r\n"},
        {"a\rxy\nb", 2, 3, {{0, 1, 0}, {1, 1, 1}}, "z", "a\rz\nb"},
        {"a\rxy\nb", 2, 3, {{0, 1, 1}, {1, 1, 0}}, "z", "a\rz\nb"},
        {"a\r\nb", 1, 2, {{1, 0, 1}}, "z", "a\rz\nb"},
        {"ab\ncd", 1, 3, {{0, 3, 1}}, "z", "azd", 0},
        {"ab\ncd", 1, 3, {{0, 3, 1}}, "z", "azd", 3},
        {"ab\ncd", 1, 3, {{0, 3, 1}}, "z", "azd", 2},
        {"ab\rcd", 1, 3, {{0, 3, 1}}, "z", "azd", 2},
        {"ab\rcd", 1, 3, {{0, 3, 1}}, "z", "azd", 3},
        {"ab\r\ncd", 0, 6, {{1, 1, 1}, {2, 2, 0}}, "z", "azcd", 3},
        {"abcd", 1, 2, {{0, 1, 1}, {1, 1, 3}}, "xy\nz", "axy\nzd"},
        {"abcd", 1, 2, {{0, 1, 2}, {1, 1, 1}}, "x\ry", "ax\ryd", 2},
    };
    // Counts lines apart from the editor: one, plus one for each LF and for each CR with no LF
    // after it. A CR LF pair is thus counted once, at its LF: "a\r\nb" gives 2 and "a\rxy\nb"
    // gives 3. A CR at the very end counts too.
    const auto lines = [](const std::string& text) {
        long count = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            count += text[i] == '\n' ||
                     (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        }
        return count;
    };
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    for (const Case& c : cases) {
        buffer.SetText(c.page);
        if (c.gap >= 0) {
            // The gap of the editor's storage moves to where an edit is made, so putting in one
            // byte and taking it out again leaves the gap there and the text as it was.
            editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(c.gap), "q");
            editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(c.gap), 1L);
            ASSERT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), c.gap) << c.expected;
        }
        // Also drops the two edits that moved the gap. The single Undo below then has only the
        // splice to take back.
        buffer.ClearUndoHistory();
        buffer.SplicePieces(c.start, c.length, c.pieces, c.bytes);
        EXPECT_EQ(buffer.Text(), c.expected) << c.expected;
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETLINECOUNT), lines(c.expected)) << c.expected;
        buffer.Undo();
        EXPECT_EQ(buffer.Text(), c.page) << c.expected;
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETLINECOUNT), lines(c.page)) << c.expected;

        // The same where the editor keeps no undo history.
        editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        // The Undo above has brought the old page back, so the same offsets fit again.
        buffer.SplicePieces(c.start, c.length, c.pieces, c.bytes);
        EXPECT_EQ(buffer.Text(), c.expected) << c.expected << ", no history";
        EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETLINECOUNT), lines(c.expected))
            << c.expected << ", no history";
        // Switched on again for the next case, which relies on Undo.
        editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    }
}

// A splice of pieces wherever the editor's gap stands, before, inside or
// after the stretch, with pieces that first make it longer and then shorter
// and the other way round, adjacent ones and ones at its ends: the text is
// the new one, a snapshot taken before still reads the old one, and Undo and
// Redo give each back byte for byte.
TEST(ScintillaBufferPieces, ReplaceWhereverTheGapStands) {
    using Sci = QsciScintillaBase;
    std::string page;
    for (int i = 0; i < 300; ++i) {
        page += "<P>river \xC3\xA9t\xC3\xA9 " + std::to_string(i) + "</P>\r\n";
    }
    const Pos start = 1;
    // The stretch leaves out the first byte and the last seven, so there is text on both sides
    // that must stay untouched.
    const Pos length = Pos(page.size()) - 8;
    const std::string stretch = page.substr(std::size_t(start), std::size_t(length));
    // Every "river" of the stretch; then bytes put in at its start, its
    // first two bytes, and its last byte.
    std::vector<SplicePiece> growing;
    for (std::size_t at = stretch.find("river"); at != std::string::npos;
         at = stretch.find("river", at + 1)) {
        // The size is read before the piece is added, so the first 150 words grow from 5 bytes to
        // 9 and the other 150 vanish. The text is up by 600 bytes halfway and then loses 750.
        growing.push_back({Pos(at), 5, growing.size() < 150 ? 9 : 0});
    }
    std::vector<SplicePiece> shrinking = growing;
    for (SplicePiece& piece : shrinking) {
        // Swaps the two halves, so this list first loses 750 bytes and then gains 600. It has to
        // happen before the pieces at the ends are added, whose new lengths it would set to 0.
        piece.newLength = piece.newLength == 0 ? 9 : 0;
    }
    for (std::vector<SplicePiece>* pieces : {&growing, &shrinking}) {
        // Two pieces share offset 0: one that only puts bytes in, then one that replaces the first
        // two bytes. They go in front, and the one for the last byte at the back, to keep the list
        // in order of position.
        pieces->insert(pieces->begin(), {{0, 0, 2}, {0, 2, 1}});
        pieces->push_back({length - 1, 1, 3});
    }
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    for (const std::vector<SplicePiece>* pieces : {&growing, &shrinking}) {
        std::string bytes;
        for (const SplicePiece& piece : *pieces) {
            bytes +=
                std::string(std::size_t(piece.newLength), "stream\xE2\x82\xAC"[bytes.size() % 9]);
        }
        // The right answer is worked out on plain strings, with the untouched bytes before and
        // after the stretch put back around it.
        const std::string expected = page.substr(0, std::size_t(start)) +
                                     SplicedPieces(stretch, *pieces, bytes) +
                                     page.substr(std::size_t(start + length));
        // In turn: the start of the page, the start of the stretch, inside it, before its last
        // byte, just after it, and the end of the page.
        for (const Pos gap : {Pos(0), start, Pos(page.size()) / 3, start + length - 1,
                              start + length, Pos(page.size())}) {
            for (const std::string& room : {std::string("q"), std::string(1 << 16, 'q')}) {
                const std::string where = std::to_string(gap) + " " + std::to_string(room.size()) +
                                          (pieces == &growing ? " growing" : " shrinking");
                buffer.SetText(page);
                // A gap too narrow for the pieces, and one wide enough, where
                // the storage stays and the snapshot reads it.
                editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(gap),
                                     room.c_str());
                editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(gap),
                                     static_cast<long>(room.size()));
                ASSERT_EQ(editor.SendScintilla(Sci::SCI_GETGAPPOSITION), gap) << where;
                buffer.ClearUndoHistory();
                // Taken before the splice but read only after it. If it shared storage that the
                // splice wrote over, the new bytes would show up in the old page.
                const auto snapshot = buffer.Snapshot();
                buffer.SplicePieces(start, length, *pieces, bytes);
                EXPECT_TRUE(buffer.Text() == expected) << where;
                std::string read;
                static_cast<void>(snapshot->Pieces([&read](std::string_view piece) {
                    read.append(piece);
                    return IoResult::Success();
                }));
                EXPECT_TRUE(read == page) << where;
                // No piece takes out or puts in a CR or LF, so the 300 line ends remain, and the
                // empty line after the last one makes 301.
                EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETLINECOUNT), 301) << where;
                buffer.Undo();
                EXPECT_TRUE(buffer.Text() == page) << where;
                buffer.Redo();
                EXPECT_TRUE(buffer.Text() == expected) << where;
            }
        }
    }
}

}  // namespace
}  // namespace quillfen::testing
