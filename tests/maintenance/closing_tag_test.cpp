/*
 * Checks which element is still open at the caret, given as the tag name in the page's own
 * spelling. Each case marks the caret with a bar, which is taken out before the call.
 */
#include "maintenance/closing_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

struct Case {
    const char* page;  // '|' marks the caret
    const char* open;  // nullptr: nothing open
};

TEST(OpenElementAt, NamesTheInnermostElementStillOpen) {
    const Case cases[] = {
        {"|", nullptr},
        {"plain text|", nullptr},
        {"<P>Hello|", "P"},
        {"<p>Hello|", "p"},
        {"<Div><P>one</P>|", "Div"},
        {"<UL><LI>one<B>bold|</B>", "B"},
        {"<P>one<BR>two<IMG SRC=\"a.png\">|", "P"},
        {"<P>one<HR><INPUT TYPE=text><META NAME=x><LINK REL=x>|", "P"},
        {"<P>one<X/>|", "P"},
        {"<P>one</P>|", nullptr},
        {"<DIV><P>one<B>two</DIV>|", nullptr},
        {"<P>one</B>|", "P"},
        {"<P>one<!-- <B> -->|", "P"},
        {"<P><SCRIPT>if (a<b) x = '<I>';</SCRIPT>|", "P"},
        {"<P><SCRIPT>if (a<b) |", "SCRIPT"},
        {"<P><A HREF=\"a>b\">link|", "A"},
        {"<!DOCTYPE html><HTML>|", "HTML"},
        {"<P>a < b|", "P"},
        {"<P><A HREF=|\"x\">", "P"},
        {"<P>one</|", "P"},
        {"<p>one</P>|", nullptr},
    };
    for (const Case& c : cases) {
        std::string page = c.page;
        // Each page needs its bar: without one, find returns npos and erase throws.
        const std::size_t caret = page.find('|');
        page.erase(caret, 1);
        const std::optional<std::string> open = OpenElementAt(page, Pos(caret));
        if (c.open == nullptr) {
            EXPECT_FALSE(open.has_value()) << c.page << " gave " << open.value_or("");
        } else {
            // The fallback text turns a missing result into a readable mismatch; reading the empty
            // optional with value() would throw.
            EXPECT_EQ(open.value_or("(nothing)"), c.open) << c.page;
        }
    }
}

}  // namespace
}  // namespace quillfen
