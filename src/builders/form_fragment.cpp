/*
 * Builds the HTML of a FORM element from the form window's values, and tells whether a single
 * control is blank and how to sum it up. FormFragment writes the opening tag, has AddControl
 * append each control in order to the same string, then closes the form. The table row from
 * KindInfo decides which fields of a control count, both when it is written and when IsBlank looks
 * at it, so values that its kind does not use are ignored in both places.
 */
#include "builders/form_fragment.h"

#include "core/html_attribute.h"

namespace quillfen {
namespace {

// ` NAME="value"`, or nothing when the value is empty.
void AddAttribute(std::string& out, std::string_view name, std::string_view value) {
    if (value.empty()) {
        return;
    }
    out += ' ';
    out += name;
    out += "=\"";
    out += AttributeText(value);
    out += '"';
}

void AddFlag(std::string& out, std::string_view name, bool on) {
    if (on) {
        out += ' ';
        out += name;
    }
}

// Reached only for kinds with neither the area nor the choices flag, so the default stands for
// TextField. A new kind without a case here would also be written as TEXT.
std::string_view InputType(FormControlKind kind) {
    switch (kind) {
        case FormControlKind::Password:
            return "PASSWORD";
        case FormControlKind::CheckBox:
            return "CHECKBOX";
        case FormControlKind::RadioButton:
            return "RADIO";
        case FormControlKind::Hidden:
            return "HIDDEN";
        case FormControlKind::Submit:
            return "SUBMIT";
        case FormControlKind::Reset:
            return "RESET";
        default:
            return "TEXT";
    }
}

void AddControl(std::string& out, const FormControl& control) {
    const FormControlKindInfo& info = KindInfo(control.kind);
    if (!control.label.empty()) {
        out += control.label;
        out += ' ';
    }
    if (info.area) {
        out += "<TEXTAREA";
        AddAttribute(out, "NAME", control.name);
        AddAttribute(out, "ROWS", control.rows);
        AddAttribute(out, "COLS", control.columns);
        out += '>';
        out += control.text;
        out += "</TEXTAREA>";
    } else if (info.choices) {
        out += "<SELECT";
        AddAttribute(out, "NAME", control.name);
        AddFlag(out, "MULTIPLE", control.multiple);
        out += ">\r\n";
        for (std::size_t i = 0; i < control.choices.size(); ++i) {
            out += "    <OPTION";
            // A selection of -1 equals no index, so no option is marked; with 1, only the second
            // choice gets SELECTED.
            AddFlag(out, "SELECTED", static_cast<int>(i) == control.selected);
            out += '>';
            out += control.choices[i];
            out += "\r\n";
        }
        out += "</SELECT>";
    } else {
        out += "<INPUT TYPE=\"";
        out += InputType(control.kind);
        out += '"';
        AddAttribute(out, "NAME", control.name);
        if (info.sizes) {
            AddAttribute(out, "SIZE", control.size);
            AddAttribute(out, "MAXLENGTH", control.maxLength);
        }
        AddAttribute(out, "VALUE", control.value);
        AddFlag(out, "CHECKED", info.checkable && control.checked);
        out += '>';
    }
    // A hidden field shows nothing, so a break after it would leave an empty line on the page.
    if (control.kind != FormControlKind::Hidden) {
        out += "<BR>";
    }
    out += "\r\n";
}

}  // namespace

// The result refers into the constant table, so it stays valid after the call. A kind without a
// row gets the first one, the text field's.
const FormControlKindInfo& KindInfo(FormControlKind kind) {
    for (const FormControlKindInfo& info : kFormControlKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    return kFormControlKinds.front();
}

bool IsBlank(const FormControl& control) {
    const FormControlKindInfo& info = KindInfo(control.kind);
    if (!control.label.empty() || !control.name.empty()) {
        return false;
    }
    if (!info.valuePrompt.empty() && !control.value.empty()) {
        return false;
    }
    if (info.sizes && !(control.size.empty() && control.maxLength.empty())) {
        return false;
    }
    if (info.area && !(control.rows.empty() && control.columns.empty() && control.text.empty())) {
        return false;
    }
    if (info.checkable && control.checked) {
        return false;
    }
    // The selected index is not looked at, since it means nothing without choices.
    return !(info.choices && (!control.choices.empty() || control.multiple));
}

std::string ControlSummary(const FormControl& control) {
    std::string summary(KindInfo(control.kind).caption);
    // The first non-empty text wins: an unnamed check box with value "yes" and label "Agree" gives
    // "Check Box: yes". With all three empty the caption stands alone.
    for (const std::string* shown : {&control.name, &control.value, &control.label}) {
        if (!shown->empty()) {
            summary += ": ";
            summary += *shown;
            break;
        }
    }
    return summary;
}

std::string FormFragment(const FormValues& form) {
    std::string out = "<FORM ACTION=\"";
    // Written here and not through AddAttribute, which would drop an empty ACTION.
    out += AttributeText(form.action);
    out += "\" METHOD=\"";
    out += form.method == FormMethod::Get ? "GET" : "POST";
    out += "\">\r\n";
    for (const FormControl& control : form.controls) {
        AddControl(out, control);
    }
    out += "</FORM>\r\n";
    return out;
}

}  // namespace quillfen
