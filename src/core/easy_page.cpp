#include "core/easy_page.h"

#include <cstddef>

namespace quillfen {
namespace {

constexpr std::string_view kEmptyParagraph = "<P></P>";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kParagraphBreak = "</P>\r\n<P>";

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Collects the page body and drops every empty paragraph as it is completed.
// After a removal the search goes on from the byte before the gap, so a pair
// of tags that the removal joins together is found as well. A match at the
// very start is the body of an empty text and stays.
class EmptyParagraphFilter {
  public:
    explicit EmptyParagraphFilter(std::size_t expected) { out_.reserve(expected); }

    void Append(std::string_view piece) {
        for (const char c : piece) {
            Append(c);
        }
    }

    void Append(char c) {
        out_.push_back(c);
        if (c != '>' || out_.size() < kEmptyParagraph.size()) {
            return;
        }
        const std::size_t start = out_.size() - kEmptyParagraph.size();
        if (start == 0 || start < searchFrom_) {
            return;
        }
        if (EqualsIgnoringCase(std::string_view(out_).substr(start), kEmptyParagraph)) {
            out_.resize(start);
            searchFrom_ = start - 1;
        }
    }

    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
    std::size_t searchFrom_ = 0;
};

}  // namespace

std::string ConvertParagraphs(std::string_view text) {
    const bool split = !text.starts_with(kLineBreak);
    EmptyParagraphFilter body(text.size() + 16);
    body.Append("<P>");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (split && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            body.Append(kParagraphBreak);
            ++i;
        } else {
            body.Append(text[i]);
        }
    }
    body.Append("</P>");
    return body.Take();
}

std::string EasyPage(std::string_view title, std::string_view text) {
    std::string page;
    page.reserve(2 * title.size() + text.size() + 160);
    page += "<HTML>\r\n<HEAD>\r\n<TITLE>";
    page += title;
    page += "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>";
    page += title;
    page += "</H1>\r\n<HR>\r\n\r\n";
    page += ConvertParagraphs(text);
    page += "\r\n\r\n<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";
    return page;
}

}  // namespace quillfen
