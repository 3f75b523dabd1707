/*
 * Checks the IMG tag built from the image fields, and the questions asked before it goes into the
 * document. ComposeImage is tested alone on exact strings. InsertImage is then run against a small
 * TextBuffer with ScriptedPrompts supplying the answers, so a case can follow the questions in
 * order and see what reached the text. An answer of No moves on to the next tip, while Yes stops
 * the insertion and leaves the document as it was.
 */
#include "builders/image_fragment.h"

#include <gtest/gtest.h>

#include "core/text_buffer.h"
#include "support/scripted_prompts.h"

namespace quillfen::testing {
namespace {

// These strings are compared with the prompts character for character, including the CRLF between
// the two sentences.
const std::string kPathTip =
    "The path and name box should be filled.\r\nDo you wish to make changes?";
const std::string kAltTip =
    "It is polite for users of text browsers to add alternate text.\r\n"
    "Do you wish to make changes?";
const std::string kSizeTip =
    "Adding the correct dimensions will speed up the display of the page.\r\n"
    "Do you wish to make changes?";

// The fields are filled by position: path, description, height, width, then the border flag. The
// first four are strings, so a swapped height and width still compiles.
struct ComposeCase {
    const char* name;
    ImageFields fields;
    std::string tag;
};

// The case as the test's name shows it.
void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeImageTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeImageTest, WritesTheTagAsTyped) {
    const ComposeCase& c = GetParam();
    EXPECT_EQ(ComposeImage(c.fields), c.tag);
}

// Height and width are written as a pair or not at all, so a lone one vanishes from the tag. SRC
// is written even when the path is empty, whereas an empty description drops ALT. Dimensions go in
// unquoted and unchecked, as "4 0" shows.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComposeImageTest,
    ::testing::Values(
        ComposeCase{"Everything",
                    {"pic.gif", "Logo", "40", "60", true},
                    "<IMG SRC=\"pic.gif\" ALT=\"Logo\" HEIGHT=40 WIDTH=60 BORDER=0 > "},
        ComposeCase{"PathOnly", {"pic.gif", "", "", "", false}, "<IMG SRC=\"pic.gif\" > "},
        ComposeCase{
            "LoneHeightIsDropped", {"pic.gif", "", "40", "", false}, "<IMG SRC=\"pic.gif\" > "},
        ComposeCase{
            "LoneWidthIsDropped", {"pic.gif", "", "", "60", false}, "<IMG SRC=\"pic.gif\" > "},
        ComposeCase{"EmptyPathWithDescription",
                    {"", "Logo", "", "", false},
                    "<IMG SRC=\"\" ALT=\"Logo\" > "},
        ComposeCase{"BorderOnly", {"", "", "", "", true}, "<IMG SRC=\"\" BORDER=0 > "},
        ComposeCase{"NothingEscapedOrTrimmed",
                    {" a\"b ", "<x>", "4 0", "wide", false},
                    "<IMG SRC=\" a\"b \" ALT=\"<x>\" HEIGHT=4 0 WIDTH=wide > "}),
    [](const auto& info) { return std::string(info.param.name); });

// The tag's fixed part is 14 characters, trailing space included. "pic.gif" makes it 21;
// ALT="Logo" with its leading space adds 11, the height 10, the width 9 and the border 9, giving
// 60.
TEST(ComposeImage, WorkedExampleLengths) {
    EXPECT_EQ(ComposeImage({"pic.gif", "Logo", "40", "60", true}).size(), 60u);
    EXPECT_EQ(ComposeImage({"pic.gif", "", "", "", false}).size(), 21u);
    EXPECT_EQ(ComposeImage({"", "Logo", "", "", false}).size(), 25u);
}

// Ok with the tips: which questions are asked, in which order, for which
// fields and answers, and what ends up in the document.
struct TipsCase {
    const char* name;
    ImageFields fields;
    // With 1 the missing fields are asked about; with 0 the tag goes in without questions, however
    // empty the fields are.
    int scanChk;
    std::vector<bool> answers;  // Yes = true
    std::vector<std::string> asked;
    std::string inserted;  // empty: nothing inserted
};

// The case as the test's name shows it.
void PrintTo(const TipsCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageTipsTest : public ::testing::TestWithParam<TipsCase> {};

TEST_P(ImageTipsTest, AsksInOrderAndStopsAtYes) {
    const TipsCase& c = GetParam();
    TextBuffer buffer;
    buffer.SetText("ab");
    // The caret sits between the two letters, so text put in the wrong place, or a letter
    // overwritten, shows in the final comparison.
    ASSERT_TRUE(buffer.SetSelStart(1));
    ScriptedPrompts prompts;
    // Answers must be queued before InsertImage runs, since it asks its questions during the call.
    for (bool yes : c.answers) {
        yes ? prompts.AnswerYes() : prompts.AnswerNo();
    }

    // An empty result means the tag was inserted; a value means the user chose to go back and make
    // changes.
    const bool inserted = !InsertImage(buffer, prompts, c.fields, c.scanChk).has_value();

    std::vector<std::string> asked;
    for (const auto& shown : prompts.shown()) {
        EXPECT_EQ(shown.kind, ScriptedPrompts::Shown::Kind::YesNo);
        EXPECT_EQ(shown.title, "Quillfen");
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        asked.push_back(shown.text);
    }
    EXPECT_EQ(asked, c.asked);
    // Leftover answers would mean that fewer questions were asked than the case planned for.
    EXPECT_TRUE(prompts.Exhausted());
    EXPECT_EQ(inserted, !c.inserted.empty());
    EXPECT_EQ(buffer.Text(), "a" + c.inserted + "b");
    // The caret moves past the inserted tag: kEmptyTag has 14 characters, so it ends at 15. When
    // nothing is inserted it stays at 1.
    EXPECT_EQ(buffer.SelStart(), 1 + static_cast<Pos>(c.inserted.size()));
}

const ImageFields kEmpty{};
const std::string kEmptyTag = "<IMG SRC=\"\" > ";

// The questions come in the order path, description, size, and a filled field skips its own.
// Either missing dimension triggers the single size question. Answering No to it with just a
// height given still inserts the tag, but without that height, as in OnlyWidthMissingNo.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImageTipsTest,
    ::testing::Values(
        TipsCase{"AllEmptyNoNoNo",
                 kEmpty,
                 1,
                 {false, false, false},
                 {kPathTip, kAltTip, kSizeTip},
                 kEmptyTag},
        TipsCase{"AllEmptyYes", kEmpty, 1, {true}, {kPathTip}, ""},
        TipsCase{"AllEmptyNoYes", kEmpty, 1, {false, true}, {kPathTip, kAltTip}, ""},
        TipsCase{
            "AllEmptyNoNoYes", kEmpty, 1, {false, false, true}, {kPathTip, kAltTip, kSizeTip}, ""},
        TipsCase{"OnlyWidthMissingNo",
                 {"pic.gif", "Logo", "40", "", false},
                 1,
                 {false},
                 {kSizeTip},
                 "<IMG SRC=\"pic.gif\" ALT=\"Logo\" > "},
        TipsCase{
            "OnlyWidthMissingYes", {"pic.gif", "Logo", "40", "", false}, 1, {true}, {kSizeTip}, ""},
        TipsCase{"DescriptionAndSizeMissingNoNo",
                 {"pic.gif", "", "40", "", false},
                 1,
                 {false, false},
                 {kAltTip, kSizeTip},
                 "<IMG SRC=\"pic.gif\" > "},
        TipsCase{"OnlyDescriptionMissingYes",
                 {"pic.gif", "", "40", "60", false},
                 1,
                 {true},
                 {kAltTip},
                 ""},
        TipsCase{"PathAndHeightMissingNoYes",
                 {"", "Logo", "", "60", false},
                 1,
                 {false, true},
                 {kPathTip, kSizeTip},
                 ""},
        TipsCase{"NothingMissingAsksNothing",
                 {"p", "d", "1", "2", false},
                 1,
                 {},
                 {},
                 "<IMG SRC=\"p\" ALT=\"d\" HEIGHT=1 WIDTH=2 > "},
        TipsCase{"TipsOffAsksNothing", kEmpty, 0, {}, {}, kEmptyTag}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
