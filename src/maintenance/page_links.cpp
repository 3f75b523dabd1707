/*
 * Collects the references and anchors of a page in a single forward pass. The scanner jumps from
 * one "<" to the next, skips comments and declarations, and reads the attributes of each start
 * tag. Values go through reference decoding before they are stored, so the result owns its strings
 * and does not point into the text. Reading position and line count are kept apart: the line count
 * advances when a reference is stored, so values have to be handed on in page order.
 */
#include "maintenance/page_links.h"

#include <cstdint>
#include <cstring>

#include "core/text_search.h"

namespace quillfen {
namespace {

// The vertical tab is not among them, so it counts as part of a name or an unquoted value.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Does not check the code: the caller has to leave out surrogates and values above 0x10FFFF. For
// example 0xE9 becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The attribute value with &amp; &lt; &gt; &quot; &apos; and numeric
// character references decoded; anything else stays as written.
std::string DecodeReferences(std::string_view value) {
    if (value.find('&') == std::string_view::npos) {
        return std::string(value);
    }
    static constexpr struct {
        std::string_view name;
        char character;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::size_t semicolon = value.find(';', i);
        // The ";" may stand at most ten bytes after the "&". The highest character in either
        // notation, "&#x10FFFF;" or "&#1114111;", has it nine bytes after.
        if (value[i] != '&' || semicolon == std::string_view::npos || semicolon - i > 10) {
            out += value[i];
            continue;
        }
        const std::string_view name = value.substr(i + 1, semicolon - i - 1);
        bool decoded = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            std::uint32_t code = 0;
            // Without digits ("&#x;") there is nothing to decode; the size test catches that,
            // since the loop below would not run.
            bool digits = name.size() > (hex ? 2u : 1u);
            for (char c : name.substr(hex ? 2 : 1)) {
                const int digit = (c >= '0' && c <= '9')          ? c - '0'
                                  : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                  : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                                  : -1;
                // Testing the code before it is multiplied keeps it from overflowing: at most
                // 0x10FFFF * 16 + 15, which fits in 32 bits.
                if (digit < 0 || code > 0x10FFFF) {
                    digits = false;
                    break;
                }
                code = code * (hex ? 16 : 10) + std::uint32_t(digit);
            }
            // Zero and the surrogates D800 to DFFF have no place in UTF-8 text, so such references
            // stay as written.
            if (digits && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(out, code);
                decoded = true;
            }
        } else {
            for (const auto& named : kNamed) {
                if (EqualNoCase(name, named.name)) {
                    out += named.character;
                    decoded = true;
                }
            }
        }
        if (decoded) {
            // Goes on after the ";", so decoded text is not decoded again: "&amp;lt;" gives
            // "&lt;", not "<".
            i = semicolon;
        } else {
            // Just the "&" is copied here; the rounds that follow take the rest of the unknown
            // reference as plain characters.
            out += value[i];
        }
    }
    return out;
}

std::string Trimmed(std::string_view value) {
    while (!value.empty() && IsSpace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsSpace(value.back())) {
        value.remove_suffix(1);
    }
    return std::string(value);
}

// Reads a text once from front to back. The methods share at_, the next byte to read, and each
// leaves it where the next one has to go on.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    PageLinks Scan() {
        while (at_ < text_.size()) {
            const void* open = std::memchr(text_.data() + at_, '<', text_.size() - at_);
            if (open == nullptr) {
                break;
            }
            at_ = std::size_t(static_cast<const char*>(open) - text_.data()) + 1;
            const std::string_view rest = text_.substr(at_);
            if (rest.starts_with("!--")) {
                // The search starts after the opening "<!--", so its own dashes cannot serve as
                // part of the end.
                SkipPast("-->", at_ + 3);
            } else if (!rest.empty() && (rest[0] == '!' || rest[0] == '?')) {
                SkipPast(">", at_);
            } else if (!rest.empty() && IsLetter(rest[0])) {
                // An end tag or a lone "<" comes to none of these branches; at_ is already past
                // the "<", so the search simply goes on.
                Tag();
            }
        }
        return std::move(links_);
    }

  private:
    void SkipPast(std::string_view end, std::size_t from) {
        const std::size_t found = text_.find(end, from);
        // Something that is never closed takes the rest of the page with it, which ends the scan.
        at_ = found == std::string_view::npos ? text_.size() : found + end.size();
    }

    // The line the byte at `position` stands on, counted on from the last
    // position asked for, which is never after it.
    std::size_t LineAt(std::size_t position) {
        for (; counted_ < position; ++counted_) {
            const char c = text_[counted_];
            // A CR directly before an LF is not counted, the LF is, so CR LF adds one line and not
            // two.
            if (c == '\n' ||
                (c == '\r' && (counted_ + 1 >= text_.size() || text_[counted_ + 1] != '\n'))) {
                ++line_;
            }
        }
        return line_;
    }

    // Tag calls this on a byte that is no space, ">", "/" or "=", so an attribute name has at
    // least one byte and the loop there moves on.
    std::string_view Name() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '>' &&
               text_[at_] != '/' && text_[at_] != '=') {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            ++at_;
        }
    }

    // Expects at_ on the first letter of the element's name.
    void Tag() {
        const std::string_view element = Name();
        const bool base = EqualNoCase(element, "BASE");
        while (true) {
            SkipSpace();
            if (at_ >= text_.size()) {
                return;
            }
            if (text_[at_] == '>') {
                ++at_;
                break;
            }
            if (text_[at_] == '/' || text_[at_] == '=') {
                ++at_;
                continue;
            }
            const std::string_view attribute = Name();
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '=') {
                // An attribute without a value; at_ is already on whatever follows it.
                continue;
            }
            ++at_;
            SkipSpace();
            // For a quoted value this is the quote, so the line reported is the one the value
            // begins on, not the one the tag begins on.
            const std::size_t valueStart = at_;
            std::string_view value;
            if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
                const std::size_t close = text_.find(text_[at_], at_ + 1);
                // A quote that is never closed makes the rest of the text the value.
                const std::size_t end = close == std::string_view::npos ? text_.size() : close;
                value = text_.substr(at_ + 1, end - at_ - 1);
                at_ = close == std::string_view::npos ? end : end + 1;
            } else {
                // A "/" does not end an unquoted value, so href=a/b.html is read whole.
                while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '>') {
                    ++at_;
                }
                value = text_.substr(valueStart, at_ - valueStart);
            }
            Attribute(attribute, value, valueStart, base);
        }
        // What a script or a style sheet holds is not markup.
        for (const std::string_view raw : {"SCRIPT", "STYLE"}) {
            if (EqualNoCase(element, raw)) {
                // Stops at the "<" of the end tag, which Scan then passes over. raw.data() can be
                // used as a C string because the views cover whole literals.
                const std::size_t end = FindNoCase(text_, std::string("</") + raw.data(), at_);
                at_ = end == std::string_view::npos ? text_.size() : end;
            }
        }
    }

    void Attribute(std::string_view name, std::string_view value, std::size_t at, bool base) {
        if (EqualNoCase(name, "HREF") || EqualNoCase(name, "SRC") ||
            EqualNoCase(name, "BACKGROUND")) {
            links_.references.push_back(
                {Trimmed(DecodeReferences(value)), LineAt(at), base && EqualNoCase(name, "HREF")});
        } else if (EqualNoCase(name, "NAME") || EqualNoCase(name, "ID")) {
            // Unlike references, anchors keep the blanks around them.
            links_.anchors.push_back(DecodeReferences(value));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
    PageLinks links_;
};

}  // namespace

PageLinks ScanPageLinks(std::string_view text) {
    return Scanner(text).Scan();
}

}  // namespace quillfen
