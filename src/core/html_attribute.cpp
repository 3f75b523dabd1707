/*
 * Writes text into a double-quoted attribute value and reads such a value back. What AttributeText
 * writes, AttributeValueText turns into the same text again.
 */
#include "core/html_attribute.h"

#include <array>
#include <utility>

namespace quillfen {

std::string AttributeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string AttributeValueText(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, char>, 4> kReferences{{
        {"&quot;", '"'},
        {"&lt;", '<'},
        {"&gt;", '>'},
        {"&amp;", '&'},
    }};
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        bool replaced = false;
        // One pass from left to right, and a character put out is not looked at again:
        // "&amp;quot;" becomes "&quot;" and not a bare quote, which keeps the round trip exact.
        if (value[i] == '&') {
            for (const auto& [reference, character] : kReferences) {
                if (value.substr(i, reference.size()) == reference) {
                    out += character;
                    i += reference.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            // An `&` that starts none of the four references, as in "&nbsp;", is copied like any
            // other byte.
            out += value[i++];
        }
    }
    return out;
}

}  // namespace quillfen
