// Whatever the user types or pastes into a builder window, it neither crashes
// nor hangs (the suite's time limit catches a hang; bench/ times the largest
// cases), and nothing of it is lost on the way into the page.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "windows/anchor_dialog.h"
#include "windows/deflist_dialog.h"
#include "windows/image_dialog.h"
#include "windows/info_dialog.h"
#include "windows/newpage_dialog.h"
#include "windows/numlist_dialog.h"
#include "windows/table_dialog.h"

namespace quillfen::testing {
namespace {

// 1,048,576: the least length of a long text before its end mark, and the number of digits in the
// longest table size.
constexpr int kLongText = 1 << 20;

// About a megabyte of UTF-8, marked at both ends with the field's name, so
// that a text cut short or put into the wrong place shows.
std::string LongText(const std::string& field) {
    std::string text = "[" + field + ":";
    // The piece mixes a two-byte letter, a tag, an entity and quotes, so escaping or re-encoding
    // on the way to the page would break the comparison.
    const std::string piece = "caf\xc3\xa9 <B>&amp; \"quoted\" ";
    // Only whole pieces are added, so the text may run slightly over the limit but never ends
    // inside the two-byte letter.
    while (text.size() < kLongText) {
        text += piece;
    }
    return text + ":" + field + "]";
}

// Pastes the text into the control of that name, as the user would.
void Paste(QDialog& dialog, const char* name, const std::string& text) {
    // A failed ASSERT leaves only this function; the script that called it goes on with its next
    // step.
    QWidget* control = Find<QWidget>(dialog, name);
    ASSERT_NE(control, nullptr);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) {
        multi->setFocus();
        multi->selectAll();
        multi->paste();
        return;
    }
    auto* field = qobject_cast<QLineEdit*>(control);
    if (field == nullptr) {
        field = control->findChild<QLineEdit*>();  // the edit part of a combined box
    }
    ASSERT_NE(field, nullptr) << name << " takes no text";
    field->setFocus();
    // With everything selected, the paste replaces the old content. BadTableSizes relies on this
    // when it fills the same size fields a second time.
    field->selectAll();
    field->paste();
}

void Click(QDialog& dialog, const char* name) {
    auto* button = Find<QAbstractButton>(dialog, name);
    ASSERT_NE(button, nullptr);
    // click() does nothing on a disabled button, so a button that is wrongly off shows only in
    // what the test finds missing afterwards.
    button->click();
}

// One builder window as test data. The test calls show, and while the window is up it runs before,
// pastes into the fields in order and then runs insert.
struct Builder {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Opens the window; the script runs while it is up.
    std::function<void(TextBuffer&, ScriptedPrompts&, const Settings&)> show;
    // These are control names, and each is also the mark LongText puts at both ends of that
    // control's text.
    std::vector<const char*> fields;       // each gets its own long text
    std::function<void(QDialog&)> before;  // steps before the fields are filled
    std::function<void(QDialog&)> insert;  // what puts the fragment into the page
    bool replacesPage = false;             // the page is built anew, not inserted
    // GoogleTest finds this by argument lookup and prints the name instead of the object's raw
    // bytes.
    friend void PrintTo(const Builder& b, std::ostream* out) { *out << b.name; }
};

void ClickAll(QDialog& dialog, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        Click(dialog, name);
    }
}

class LongTexts : public ::testing::TestWithParam<Builder> {};

TEST_P(LongTexts, ReachThePageWhole) {
    const Builder& builder = GetParam();
    TextBuffer buffer;
    buffer.SetText("ab");
    // The caret sits between "a" and "b", so an insertion that overwrites its surroundings loses
    // one of them.
    ASSERT_TRUE(buffer.SetSelStart(1));
    ScriptedPrompts prompts;
    Settings settings;
    // The first function opens the window and the second works on it while it is up. The page is
    // read only after DriveModal has returned.
    DriveModal([&] { builder.show(buffer, prompts, settings); },
               [&](QDialog& dialog) {
                   // Rows with no preparation leave this function empty, and calling an empty
                   // std::function throws.
                   if (builder.before) {
                       builder.before(dialog);
                   }
                   for (const char* field : builder.fields) {
                       Paste(dialog, field, LongText(field));
                   }
                   builder.insert(dialog);
               });
    const std::string page = buffer.Text();
    // LongText gives the same string for the same name, so the expected text can be built again
    // here. A text that landed under another field's mark would not match.
    for (const char* field : builder.fields) {
        EXPECT_NE(page.find(LongText(field)), std::string::npos)
            << field << " did not reach the page whole";
    }
    // A window that builds the page anew drops the "a" and "b", so they are looked for only after
    // an insertion.
    if (!builder.replacesPage) {
        EXPECT_TRUE(page.starts_with("a") && page.ends_with("b")) << "the page around it changed";
    }
    // The message is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text;
}

// The values follow the order of Builder's members: name, show, fields, before, insert and, for
// new_page alone, replacesPage. An empty pair of braces in fourth place means there is nothing to
// do before the fields are filled.
INSTANTIATE_TEST_SUITE_P(
    Builders, LongTexts,
    ::testing::Values(Builder{"heading",
                              [](TextBuffer& b, ScriptedPrompts&, const Settings&) {
                                  // The InfoBuilder is a temporary that lives until ShowHeading
                                  // returns, so the script has to finish with the window within
                                  // that call.
                                  InfoBuilder(nullptr, b).ShowHeading();
                              },
                              {"Text1"},
                              {},
                              [](QDialog& d) { Click(d, "Command1"); }},
                      Builder{"paragraph",
                              [](TextBuffer& b, ScriptedPrompts&, const Settings&) {
                                  InfoBuilder(nullptr, b).ShowParagraph();
                              },
                              {"Text2"},
                              {},
                              [](QDialog& d) { Click(d, "Command1"); }},
                      Builder{"link",
                              [](TextBuffer& b, ScriptedPrompts& p, const Settings&) {
                                  // The link and anchor rows open the same window with the same
                                  // fields and differ only in the button pressed first.
                                  ShowLinkAnchor(nullptr, b, p);
                              },
                              {"Text1", "Text2"},
                              [](QDialog& d) { Click(d, "Link"); },
                              [](QDialog& d) { Click(d, "Command2"); }},
                      Builder{"anchor",
                              [](TextBuffer& b, ScriptedPrompts& p, const Settings&) {
                                  ShowLinkAnchor(nullptr, b, p);
                              },
                              {"Text1", "Text2"},
                              [](QDialog& d) { Click(d, "Anchor"); },
                              [](QDialog& d) { Click(d, "Command2"); }},
                      Builder{"image",
                              [](TextBuffer& b, ScriptedPrompts& p, const Settings& s) {
                                  ShowImageBuilder(nullptr, b, s, p);
                              },
                              {"Text1", "Text2", "Text3", "Text4"},
                              {},
                              [](QDialog& d) {
                                  ClickAll(d, {"Command2", "Command3"});
                              }},
                      Builder{"definition_list",
                              [](TextBuffer& b, ScriptedPrompts&, const Settings&) {
                                  ShowDefinitionList(nullptr, b);
                              },
                              {"Term", "Definition"},
                              {},
                              [](QDialog& d) {
                                  ClickAll(d, {"Command2", "Command9"});
                              }},
                      Builder{"list",
                              [](TextBuffer& b, ScriptedPrompts&, const Settings&) {
                                  ShowNormalList(nullptr, b);
                              },
                              {"Combo1"},
                              {},
                              [](QDialog& d) {
                                  ClickAll(d, {"Command1", "Command3"});
                              }},
                      Builder{"new_page",
                              [](TextBuffer& b, ScriptedPrompts&, const Settings&) {
                                  ShowNewPage(nullptr, b);
                              },
                              {"NewTitle", "NewText"},
                              {},
                              [](QDialog& d) { Click(d, "Command2"); },
                              true},
                      Builder{"table",
                              [](TextBuffer& b, ScriptedPrompts& p, const Settings&) {
                                  ShowTableBuilder(nullptr, b, p, TwipsScale{});
                              },
                              {"TblCaption", "Text1", "Text2", "Text4", "Text5"},
                              [](QDialog& d) {
                                  // The 2 by 2 grid has to be built before the cell texts are
                                  // pasted. Paste also fills the size fields, so the sizes take
                                  // the same path as typed text.
                                  Paste(d, "Text13", "2");
                                  Paste(d, "Text14", "2");
                                  Click(d, "Command1");
                              },
                              [](QDialog& d) { Click(d, "Command2"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The sides are strings because several cases are not numbers at all.
struct Size {
    const char* name;
    std::string rows;
    std::string columns;
    friend void PrintTo(const Size& size, std::ostream* out) { *out << size.name; }
};

class BadTableSizes : public ::testing::TestWithParam<Size> {};

// A size the grid cannot be built from is refused with a message, builds
// nothing, and leaves the window ready for a size that can.
TEST_P(BadTableSizes, AreRefusedAndTheWindowStillWorks) {
    TextBuffer buffer;
    buffer.SetText("ab");
    ASSERT_TRUE(buffer.SetSelStart(1));
    ScriptedPrompts prompts;
    DriveModal([&] { ShowTableBuilder(nullptr, buffer, prompts, TwipsScale{}); },
               [&](QDialog& dialog) {
                   Paste(dialog, "Text13", GetParam().rows);
                   Paste(dialog, "Text14", GetParam().columns);
                   Click(dialog, "Command1");
                   // This is checked while the window is still open, before a good size is
                   // entered, so it shows the state the refusal left behind.
                   EXPECT_FALSE(Find<QWidget>(dialog, "Command2")->isEnabled())
                       << "no grid may exist";
                   // One message per refusal, even where both sides are at the limit.
                   EXPECT_EQ(prompts.shown().size(), 1u) << "the user is told what is wrong";

                   // The same window now gets a size it can build. A grid of one cell leaves Text1
                   // as its only cell field.
                   Paste(dialog, "Text13", "1");
                   Paste(dialog, "Text14", "1");
                   Click(dialog, "Command1");
                   Paste(dialog, "Text1", "cell");
                   Click(dialog, "Command2");
               });
    // The whole page is compared, so any row or cell left over from the refused size would show.
    EXPECT_EQ(buffer.Text(),
              "a\r\n<TABLE BORDER>\r\n<TR>\r\n<TD>cell</TD>\r\n</TR>\r\n</TABLE>\r\nb");
}

// 32767 is the largest signed 16-bit value. LargestTables shows it accepted for one side next to a
// 3, but 32767 by 32767 would be 1,073,676,289 cells and is refused. Bad values appear on both
// sides, so each field's check is exercised. The megabyte of digits overflows every built-in
// integer type.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BadTableSizes,
    ::testing::Values(Size{"empty", "", "3"}, Size{"text", "four", "3"}, Size{"zero", "0", "3"},
                      Size{"minus_one", "4", "-1"}, Size{"fraction", "1.5", "3"},
                      Size{"above_16_bits", "32768", "3"}, Size{"forty_thousand", "4", "40000"},
                      Size{"both_at_the_limit", "32767", "32767"},
                      Size{"a_megabyte_of_digits", std::string(kLongText, '9'), "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest sides the window takes build their whole table at once.
TEST(LargestTables, AreInsertedWhole) {
    // Each shape has 98,301 cells, once with the long side down and once across.
    for (const auto& [rows, columns] : {std::pair{32767, 3}, std::pair{3, 32767}}) {
        TextBuffer buffer;
        ScriptedPrompts prompts;
        DriveModal([&] { ShowTableBuilder(nullptr, buffer, prompts, TwipsScale{}); },
                   [&](QDialog& dialog) {
                       Paste(dialog, "Text13", std::to_string(rows));
                       Paste(dialog, "Text14", std::to_string(columns));
                       Click(dialog, "Command1");
                       Click(dialog, "Command2");
                   });
        EXPECT_TRUE(prompts.shown().empty());
        const std::string table = buffer.Text();
        std::size_t rowTags = 0;
        std::size_t cellTags = 0;
        // The search goes on one byte after the last hit, which is enough to pass it. Closing tags
        // don't match because of their slash.
        for (std::size_t at = table.find("<TR>"); at != std::string::npos;
             at = table.find("<TR>", at + 1)) {
            ++rowTags;
        }
        for (std::size_t at = table.find("<TD>"); at != std::string::npos;
             at = table.find("<TD>", at + 1)) {
            ++cellTags;
        }
        EXPECT_EQ(rowTags, static_cast<std::size_t>(rows));
        EXPECT_EQ(cellTags, static_cast<std::size_t>(rows) * columns);
        // The closing tag at the very end shows that the table was not cut off after its last
        // cell.
        EXPECT_TRUE(table.ends_with("</TABLE>\r\n"));
    }
}

}  // namespace
}  // namespace quillfen::testing
