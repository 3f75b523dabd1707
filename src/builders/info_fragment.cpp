/*
 * Turns the user's heading or paragraph choices into HTML text: Styled puts the one chosen wrapper
 * round the text, Centered may add an outer P element, and the public functions finish the line.
 */
#include "builders/info_fragment.h"

namespace quillfen {
namespace {

std::string Styled(const InfoValues& values) {
    switch (values.style) {
        case InfoStyle::Bold:
            return "<B> " + values.text + " </B>";
        case InfoStyle::Italics:
            return "<I> " + values.text + " </I>";
        case InfoStyle::Fixed:
            return "<TT> " + values.text + " </TT>";
        case InfoStyle::None:
            break;
    }
    return values.text;
}

std::string Centered(const std::string& text) {
    return "<P ALIGN=CENTER> " + text + "</P>";
}

}  // namespace

std::string HeadingFragment(const InfoValues& values) {
    std::string text = Styled(values);
    if (values.centered) {
        text = Centered(text);
    }
    const std::string size = std::to_string(values.size);
    return "<H" + size + "> " + text + " </H" + size + ">\r\n";
}

// The centred P element replaces the plain one rather than nesting in it; Centered puts no space
// before its closing tag, the plain form does.
std::string ParagraphFragment(const InfoValues& values) {
    const std::string text = Styled(values);
    if (values.centered) {
        return Centered(text) + "\r\n";
    }
    return "<P> " + text + " </P>\r\n";
}

}  // namespace quillfen
