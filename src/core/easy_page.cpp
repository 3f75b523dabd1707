#include "core/easy_page.h"

#include <cstddef>
#include <cstring>

#include "core/text_search.h"

namespace quillfen {
namespace {

constexpr std::string_view kEmptyParagraph = "<P></P>";
constexpr std::string_view kLineBreak = "\r\n";

// Appends the page body to `out` and drops every empty paragraph as it is
// completed, which can only happen when a ">" arrives: text between them is
// copied in bulk. After a removal the search goes on from the byte before the
// gap, so a pair of tags that the removal joins together is found as well. A
// match at the very start of the body is the body of an empty text and stays.
class EmptyParagraphFilter {
  public:
    EmptyParagraphFilter(std::string& out, std::size_t expected)
        : out_(out), bodyStart_(out.size()), searchFrom_(out.size()) {
        out_.reserve(out_.size() + expected);
    }

    // A piece known to hold no ">", which cannot complete a paragraph.
    void AppendPlain(std::string_view piece) { out_.append(piece); }

    // "</P>" CR LF "<P>", each of its tags checked.
    void AppendParagraphBreak() {
        out_.append("</P>");
        DropCompletedEmptyParagraph();
        out_.append("\r\n<P>");
        DropCompletedEmptyParagraph();
    }

    void Append(std::string_view piece) {
        while (!piece.empty()) {
            const void* found = std::memchr(piece.data(), '>', piece.size());
            if (found == nullptr) {
                out_.append(piece);
                return;
            }
            const auto chunk =
                static_cast<std::size_t>(static_cast<const char*>(found) - piece.data()) + 1;
            out_.append(piece.substr(0, chunk));
            DropCompletedEmptyParagraph();
            piece.remove_prefix(chunk);
        }
    }

  private:
    void DropCompletedEmptyParagraph() {
        if (out_.size() - bodyStart_ < kEmptyParagraph.size()) {
            return;
        }
        const std::size_t start = out_.size() - kEmptyParagraph.size();
        if (start == bodyStart_ || start < searchFrom_) {
            return;
        }
        if (EqualNoCase(std::string_view(out_).substr(start), kEmptyParagraph)) {
            out_.resize(start);
            searchFrom_ = start - 1;
        }
    }

    std::string& out_;
    std::size_t bodyStart_;
    std::size_t searchFrom_;
};

// ConvertParagraphs, appended to `out`. The typed text is copied line by
// line; only a line holding a ">" is looked through for empty paragraphs.
void AppendParagraphs(std::string& out, std::string_view text) {
    const bool split = !text.starts_with(kLineBreak);
    EmptyParagraphFilter body(out, text.size() + text.size() / 8 + 16);
    body.Append("<P>");
    std::size_t tagEnd = text.find('>');
    auto appendText = [&](std::size_t from, std::size_t to) {
        if (tagEnd >= to) {
            body.AppendPlain(text.substr(from, to - from));
            return;
        }
        body.Append(text.substr(from, to - from));
        tagEnd = text.find('>', to);
    };
    std::size_t from = 0;
    std::size_t at = split ? text.find(kLineBreak) : std::string_view::npos;
    while (at != std::string_view::npos) {
        appendText(from, at);
        body.AppendParagraphBreak();
        from = at + kLineBreak.size();
        at = text.find(kLineBreak, from);
    }
    appendText(from, text.size());
    body.Append("</P>");
}

}  // namespace

std::string ConvertParagraphs(std::string_view text) {
    std::string body;
    AppendParagraphs(body, text);
    return body;
}

std::string EasyPage(std::string_view title, std::string_view text) {
    std::string page;
    page.reserve(2 * title.size() + text.size() + text.size() / 8 + 160);
    page += "<HTML>\r\n<HEAD>\r\n<TITLE>";
    page += title;
    page += "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>";
    page += title;
    page += "</H1>\r\n<HR>\r\n\r\n";
    AppendParagraphs(page, text);
    page += "\r\n\r\n<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";
    return page;
}

}  // namespace quillfen
