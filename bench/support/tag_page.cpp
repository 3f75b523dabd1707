/*
 * Builds a page by repeating one numbered section between a fixed head and tail. MakeTagPage adds
 * whole sections until the size is reached and trims nothing, so the numbers alone make the
 * sections differ.
 */
#include "support/tag_page.h"

namespace quillfen::bench {
namespace {

// One section of the page; %N stands for the section number.
constexpr const char* kSection =
    "<H2>Section %N</H2>\r\n"
    "<P>Part %N begins here. Plain words fill most of a hand-written page, and the\r\n"
    "markup stands between them: <A HREF=\"page%N.html\">a link</A> to the next part,\r\n"
    "some <B>bold</B> and some <I>slanted</I> words, and a sentence or two after them\r\n"
    "so that the tags sit as far apart as they do in an ordinary document.\r\n"
    "<IMG SRC=\"pic%N.gif\" ALT=\"A picture for part %N\" HEIGHT=20 WIDTH=30>\r\n"
    "<P>A second paragraph goes on in the same plain way for a while, with nothing in\r\n"
    "it but words, commas and full stops, until it closes the part with a list and\r\n"
    "a small table:\r\n"
    "<UL>\r\n<LI>the first item of the list\r\n<LI>the second item of it\r\n</UL>\r\n"
    "<TABLE BORDER=1>\r\n<TR><TD>left cell</TD><TD>right cell</TD></TR>\r\n</TABLE>\r\n"
    "<HR>\r\n";

void AppendSection(std::string& page, std::size_t number) {
    const std::string digits = std::to_string(number);
    for (const char* c = kSection; *c != '\0'; ++c) {
        // Reading c[1] stays in bounds: c[0] is not the terminator, so c[1] is at worst the
        // terminator itself.
        if (c[0] == '%' && c[1] == 'N') {
            page += digits;
            // Steps over the N; the loop's own step moves past the percent sign.
            ++c;
        } else {
            page += *c;
        }
    }
}

}  // namespace

std::string MakeTagPage(std::size_t bytes) {
    const std::string head =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Benchmark Page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    const std::string tail = "<ADDRESS> </ADDRESS>\r\n</BODY>\r\n</HTML>";
    std::string page;
    // The extra room holds the part of the last section that runs past the size.
    page.reserve(bytes + 1024);
    page += head;
    // The tail is counted in, so the finished page is never shorter than asked.
    for (std::size_t n = 1; page.size() + tail.size() < bytes; ++n) {
        AppendSection(page, n);
    }
    page += tail;
    return page;
}

}  // namespace quillfen::bench
