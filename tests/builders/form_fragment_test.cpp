/*
 * Checks how a form and its controls become markup, and how that markup lands in a page. A
 * parameterised suite puts one control at a time into an otherwise empty form, so each expected
 * line shows which attributes that kind writes and in what order. Separate tests cover whole
 * forms, escaping, and insertion through InsertMarkup into a TextBuffer, where the CRLF line ends
 * of the fragment give way to those of the page. The last two tests cover IsBlank and
 * ControlSummary, which read the same FormControl fields according to kind.
 */
#include "builders/form_fragment.h"

#include <gtest/gtest.h>

#include <string>

#include "core/insert_markup.h"
#include "core/line_ends.h"
#include "core/text_buffer.h"

namespace quillfen {
namespace {

using Kind = FormControlKind;

// Sets the three fields shared by the cases and leaves the others at their defaults, which the
// tests rely on to mean not filled in. A case then sets just the options it is about.
FormControl Control(Kind kind, std::string label, std::string name) {
    FormControl control;
    control.kind = kind;
    control.label = std::move(label);
    control.name = std::move(name);
    return control;
}

// One control in an empty POST form, and the line it must give.
struct ControlCase {
    const char* name;
    FormControl control;
    std::string line;
};

class FormControlLineTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(FormControlLineTest, WritesTheControlOnItsLine) {
    // The wrapper lines are fixed here, so a case's line must bring its own closing CRLF. The
    // empty ACTION is still written, unlike empty attributes of a control.
    EXPECT_EQ(FormFragment({"", FormMethod::Post, {GetParam().control}}),
              "<FORM ACTION=\"\" METHOD=\"POST\">\r\n" + GetParam().line + "</FORM>\r\n");
}

// The label is followed by one space and then the tag. Attributes come in a fixed order, NAME,
// SIZE, MAXLENGTH, VALUE, whatever order the fields were set in.
ControlCase TextFieldEveryOption() {
    FormControl c = Control(Kind::TextField, "Name:", "user");
    c.size = "20";
    c.maxLength = "40";
    c.value = "you";
    return {"TextFieldEveryOption", c,
            "Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\" MAXLENGTH=\"40\" "
            "VALUE=\"you\"><BR>\r\n"};
}

// With an empty label the separating space goes too, so the line starts at the tag. MAXLENGTH and
// VALUE are left out because they are empty.
ControlCase PasswordSizeOnly() {
    FormControl c = Control(Kind::Password, "", "pin");
    c.size = "4";
    return {"PasswordSizeOnly", c, "<INPUT TYPE=\"PASSWORD\" NAME=\"pin\" SIZE=\"4\"><BR>\r\n"};
}

ControlCase TextAreaEveryOption() {
    FormControl c = Control(Kind::TextArea, "Message", "msg");
    c.rows = "4";
    c.columns = "40";
    // The line break and the two leading spaces of the second line must survive, since they are
    // part of the text area's content.
    c.text = "Dear all,\r\n  hello";
    return {"TextAreaEveryOption", c,
            "Message <TEXTAREA NAME=\"msg\" ROWS=\"4\" COLS=\"40\">Dear all,\r\n  "
            "hello</TEXTAREA><BR>\r\n"};
}

ControlCase CheckBoxChecked() {
    FormControl c = Control(Kind::CheckBox, "News?", "news");
    c.value = "yes";
    c.checked = true;
    return {"CheckBoxChecked", c,
            "News? <INPUT TYPE=\"CHECKBOX\" NAME=\"news\" VALUE=\"yes\" CHECKED><BR>\r\n"};
}

ControlCase RadioButtonUnchecked() {
    FormControl c = Control(Kind::RadioButton, "Small", "size");
    c.value = "s";
    return {"RadioButtonUnchecked", c,
            "Small <INPUT TYPE=\"RADIO\" NAME=\"size\" VALUE=\"s\"><BR>\r\n"};
}

ControlCase MenuMultipleWithSelection() {
    FormControl c = Control(Kind::Menu, "Fruit", "fruit");
    // The empty third choice still gets its own OPTION line; choices are not filtered.
    c.choices = {"Apples", "Pears", ""};
    // The index counts from zero, so 1 marks Pears and not Apples.
    c.selected = 1;
    c.multiple = true;
    return {"MenuMultipleWithSelection", c,
            "Fruit <SELECT NAME=\"fruit\" MULTIPLE>\r\n    <OPTION>Apples\r\n    <OPTION "
            "SELECTED>Pears\r\n    <OPTION>\r\n</SELECT><BR>\r\n"};
}

// A hidden control shows nothing on the page, so its line ends with a bare CRLF where the other
// kinds put a BR first.
ControlCase HiddenEndsWithoutBreak() {
    FormControl c = Control(Kind::Hidden, "", "id");
    c.value = "7";
    return {"HiddenEndsWithoutBreak", c, "<INPUT TYPE=\"HIDDEN\" NAME=\"id\" VALUE=\"7\">\r\n"};
}

ControlCase SubmitCaption() {
    // No name is set, so no NAME attribute appears, and the value serves as the button's caption.
    FormControl c = Control(Kind::Submit, "", "");
    c.value = "Send";
    return {"SubmitCaption", c, "<INPUT TYPE=\"SUBMIT\" VALUE=\"Send\"><BR>\r\n"};
}

ControlCase ResetNamed() {
    FormControl c = Control(Kind::Reset, "or", "again");
    c.value = "Start again";
    return {"ResetNamed", c,
            "or <INPUT TYPE=\"RESET\" NAME=\"again\" VALUE=\"Start again\"><BR>\r\n"};
}

// What another kind would take is not written.
ControlCase OtherKindsFieldsIgnored() {
    FormControl c = Control(Kind::CheckBox, "", "x");
    c.size = "9";
    c.maxLength = "9";
    c.rows = "9";
    c.text = "t";
    c.choices = {"a"};
    // Zero would select the first choice in a menu, so this is a real selection that the check box
    // has to ignore, not a default.
    c.selected = 0;
    c.multiple = true;
    return {"OtherKindsFieldsIgnored", c, "<INPUT TYPE=\"CHECKBOX\" NAME=\"x\"><BR>\r\n"};
}

// The checked flag and the column count belong to other kinds, so a text field given both comes
// out as a bare tag.
ControlCase TextFieldNotCheckable() {
    FormControl c = Control(Kind::TextField, "", "");
    c.checked = true;
    c.columns = "3";
    return {"TextFieldNotCheckable", c, "<INPUT TYPE=\"TEXT\"><BR>\r\n"};
}

// Inside an attribute the characters that end it are references; the text
// between tags is written as typed.
ControlCase AwkwardCharacters() {
    FormControl c = Control(Kind::TextField, "<B>\"Q\" & A</B>", "a\"b<c&d");
    c.size = "\"";
    // An ampersand is escaped even where it already begins a reference, so "&amp;" becomes
    // "&amp;amp;" and the reader gets back exactly what was typed. The ">" and the apostrophe stay
    // as they are, because neither can end a double-quoted value.
    c.value = "&amp; >'";
    return {"AwkwardCharacters", c,
            "<B>\"Q\" & A</B> <INPUT TYPE=\"TEXT\" NAME=\"a&quot;b&lt;c&amp;d\" SIZE=\"&quot;\" "
            "VALUE=\"&amp;amp; >'\"><BR>\r\n"};
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormControlLineTest,
                         ::testing::Values(TextFieldEveryOption(), PasswordSizeOnly(),
                                           TextAreaEveryOption(), CheckBoxChecked(),
                                           RadioButtonUnchecked(), MenuMultipleWithSelection(),
                                           HiddenEndsWithoutBreak(), SubmitCaption(), ResetNamed(),
                                           OtherKindsFieldsIgnored(), TextFieldNotCheckable(),
                                           AwkwardCharacters()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormFragment, EmptyControlsOfEveryKindWriteNoEmptyAttribute) {
    FormValues form{"", FormMethod::Get, {}};
    // Runs through the table itself, so the expected lines follow the order of kFormControlKinds;
    // adding or moving a kind there means changing the text below. With nothing filled in, the
    // tags keep just their TYPE, and the menu still breaks the line after its opening tag.
    for (const FormControlKindInfo& info : kFormControlKinds) {
        form.controls.push_back(Control(info.kind, "", ""));
    }
    EXPECT_EQ(FormFragment(form),
              "<FORM ACTION=\"\" METHOD=\"GET\">\r\n"
              "<INPUT TYPE=\"TEXT\"><BR>\r\n"
              "<INPUT TYPE=\"PASSWORD\"><BR>\r\n"
              "<TEXTAREA></TEXTAREA><BR>\r\n"
              "<INPUT TYPE=\"CHECKBOX\"><BR>\r\n"
              "<INPUT TYPE=\"RADIO\"><BR>\r\n"
              "<SELECT>\r\n</SELECT><BR>\r\n"
              "<INPUT TYPE=\"HIDDEN\">\r\n"
              "<INPUT TYPE=\"SUBMIT\"><BR>\r\n"
              "<INPUT TYPE=\"RESET\"><BR>\r\n"
              "</FORM>\r\n");
}

// The same characters are treated in two ways within one form: the action and the menu's name are
// escaped as attribute values, while the area's text and the option go through unchanged.
TEST(FormFragment, ActionAndTextBetweenTags) {
    FormControl area = Control(Kind::TextArea, "", "");
    area.text = "</P> & \"x\" <";
    FormControl menu = Control(Kind::Menu, "", "a&b");
    menu.choices = {"<i>&\""};
    EXPECT_EQ(FormFragment({"/cgi-bin/mail?to=\"me\"&x=<y>", FormMethod::Post, {area, menu}}),
              "<FORM ACTION=\"/cgi-bin/mail?to=&quot;me&quot;&amp;x=&lt;y>\" METHOD=\"POST\">\r\n"
              "<TEXTAREA></P> & \"x\" <</TEXTAREA><BR>\r\n"
              "<SELECT NAME=\"a&amp;b\">\r\n    <OPTION><i>&\"\r\n</SELECT><BR>\r\n"
              "</FORM>\r\n");
}

TEST(FormFragment, GoesInWithThePagesLineEnds) {
    FormControl area = Control(Kind::TextArea, "Text", "t");
    area.text = "one\r\ntwo";
    FormControl menu = Control(Kind::Menu, "", "m");
    menu.choices = {"a"};
    const std::string fragment = FormFragment({"go", FormMethod::Post, {area, menu}});
    const std::string crlf =
        "<FORM ACTION=\"go\" METHOD=\"POST\">\r\nText <TEXTAREA NAME=\"t\">one\r\n"
        "two</TEXTAREA><BR>\r\n<SELECT NAME=\"m\">\r\n    <OPTION>a\r\n</SELECT><BR>\r\n"
        "</FORM>\r\n";
    EXPECT_EQ(fragment, crlf);
    // The bar marks the place to insert at. Selecting it makes the insertion replace it, so it
    // must be absent from the expected text.
    for (const char* page : {"<P>\r\n|\r\n", "<P>\n|\n"}) {
        TextBuffer buffer;
        buffer.SetText(page);
        // Works on a copy of the buffer's format and changes just the line end, so the other
        // settings stay as SetText left them.
        PageFormat format = buffer.Format();
        format.lineEnd = DetectLineEnd(page);
        buffer.SetFormat(format);
        ASSERT_TRUE(buffer.SetSelStart(static_cast<Pos>(std::string(page).find('|'))));
        ASSERT_TRUE(buffer.SetSelLength(1));
        InsertMarkup(buffer, fragment);
        const std::string lineEnd(LineEndBytes(format.lineEnd));
        std::string expected = ConvertLineEnds(crlf, format.lineEnd);
        EXPECT_EQ(buffer.Text(), "<P>" + lineEnd + expected + lineEnd) << page;
        // The caret ends right after the inserted text, with 3 standing for the length of "<P>".
        // The fragment has seven line ends, so on the LF page it is seven characters shorter than
        // on the CRLF page, and the expected position shifts with it.
        EXPECT_EQ(buffer.SelStart(), static_cast<Pos>(3 + lineEnd.size() + expected.size()));
    }
}

// A name or a label is enough to make a control count as filled in. Other fields count just when
// the kind takes them, so the same check box stays blank with a size but not once it is checked.
TEST(FormControl, BlankUntilSomethingTheKindTakesIsFilledIn) {
    EXPECT_TRUE(IsBlank(Control(Kind::Submit, "", "")));
    EXPECT_FALSE(IsBlank(Control(Kind::Submit, "", "go")));
    EXPECT_FALSE(IsBlank(Control(Kind::Hidden, "x", "")));
    FormControl c = Control(Kind::CheckBox, "", "");
    c.size = "3";  // not the check box's
    EXPECT_TRUE(IsBlank(c));
    c.checked = true;
    EXPECT_FALSE(IsBlank(c));
    FormControl menu = Control(Kind::Menu, "", "");
    menu.value = "v";  // a menu takes no value
    EXPECT_TRUE(IsBlank(menu));
    // One choice counts even if its text is empty, which matches the fragment writing an OPTION
    // line for it.
    menu.choices = {""};
    EXPECT_FALSE(IsBlank(menu));
    FormControl area = Control(Kind::TextArea, "", "");
    area.columns = "5";
    EXPECT_FALSE(IsBlank(area));
    FormControl field = Control(Kind::Password, "", "");
    field.maxLength = "8";
    EXPECT_FALSE(IsBlank(field));
}

// The name wins over the label, as "user" does over "Name:". Without a name, the button falls back
// to its value and the radio button to its label; with nothing to show, the colon is dropped as
// well.
TEST(FormControl, SummaryNamesTheKindAndWhatTellsItApart) {
    EXPECT_EQ(ControlSummary(Control(Kind::TextField, "Name:", "user")), "Text Field: user");
    FormControl submit = Control(Kind::Submit, "", "");
    EXPECT_EQ(ControlSummary(submit), "Submit");
    submit.value = "Send";
    EXPECT_EQ(ControlSummary(submit), "Submit: Send");
    EXPECT_EQ(ControlSummary(Control(Kind::RadioButton, "Small", "")), "Radio Button: Small");
}

}  // namespace
}  // namespace quillfen
