#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// The kinds of control a form can hold.
enum class FormControlKind {
    TextField,
    Password,
    TextArea,
    CheckBox,
    RadioButton,
    Menu,
    Hidden,
    Submit,
    Reset
};

// What a kind of control needs beside its label and its name.
struct FormControlKindInfo {
    FormControlKind kind;
    std::string_view caption;
    // The heading of the one-line value the kind takes ("Initial Value",
    // "Value", "Caption"); empty when it takes none.
    std::string_view valuePrompt;
    bool sizes;      // size and maximum length
    bool area;       // rows, columns and an initial text
    bool checkable;  // checked or not
    bool choices;    // a list of choices and multiple choice
};

// The kinds in the order the window offers them.
inline constexpr std::array<FormControlKindInfo, 9> kFormControlKinds{{
    {FormControlKind::TextField, "Text Field", "Initial Value", true, false, false, false},
    {FormControlKind::Password, "Password", "Initial Value", true, false, false, false},
    {FormControlKind::TextArea, "Text Area", "", false, true, false, false},
    {FormControlKind::CheckBox, "Check Box", "Value", false, false, true, false},
    {FormControlKind::RadioButton, "Radio Button", "Value", false, false, true, false},
    {FormControlKind::Menu, "Menu", "", false, false, false, true},
    {FormControlKind::Hidden, "Hidden", "Value", false, false, false, false},
    {FormControlKind::Submit, "Submit", "Caption", false, false, false, false},
    {FormControlKind::Reset, "Reset", "Caption", false, false, false, false},
}};

const FormControlKindInfo& KindInfo(FormControlKind kind);

// One control of the form. Only the fields its kind needs are written; the
// others are ignored. Every text is as the user typed it.
struct FormControl {
    FormControlKind kind = FormControlKind::TextField;
    std::string label;  // written before the control; may be empty
    std::string name;
    std::string value;  // the initial value, the value or the caption
    std::string size;
    std::string maxLength;
    std::string rows;
    std::string columns;
    std::string text;  // a text area's initial text, CR LF between its lines
    bool checked = false;
    std::vector<std::string> choices;
    int selected = -1;  // the selected choice, -1 for none
    bool multiple = false;
};

// True when nothing the kind needs has been filled in.
bool IsBlank(const FormControl& control);

// How the list of controls shows one: its kind and its name (or its value
// or label when it has no name).
std::string ControlSummary(const FormControl& control);

enum class FormMethod { Get, Post };

// The values of the form window at Ok.
struct FormValues {
    std::string action;
    FormMethod method = FormMethod::Post;
    std::vector<FormControl> controls;
};

// <FORM ACTION="..." METHOD="..."> with one control a line, each after its
// label, and </FORM>; every line ends in CR LF. A control that shows ends in
// <BR>, so each stands on a line of its own in the browser. Names and values
// are written as AttributeText makes them; the label, a text area's text and
// the choices as typed. An attribute left empty is not written, but for
// ACTION, which is always there.
std::string FormFragment(const FormValues& form);

}  // namespace quillfen
