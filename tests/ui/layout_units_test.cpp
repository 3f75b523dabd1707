#include "ui/layout_units.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <string>

#include <gtest/gtest.h>

#include "ui/scintilla_buffer.h"
#include "ui/wait_for_wrapping.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// The same page in an editor run by the buffer, which marks it in layout
// units, and in one that holds it in a single style: every line must wrap
// into the same screen lines and every character stand at the same place.
TEST(LayoutUnits, LeaveLineBreaksAndPlacesAsTheyWere) {
    std::string page;
    for (int i = 0; i < 300; ++i) {
        page += "<P ALIGN=CENTER>garden <A HREF=\"notes" + std::to_string(i) +
                ".html\">river notes</A> caf\xc3\xa9 \xc3\xbc"
                "ber club <B>home</B> start" +
                std::string(static_cast<std::size_t>(i % 7), ' ') + "contact</P>\r\n";
        if (i % 50 == 0) {
            page += std::string(2000, 'w') + " one very long word\r\n";
        }
    }
    QsciScintilla marked;
    QsciScintilla plain;
    for (QsciScintilla* editor : {&marked, &plain}) {
        editor->setWrapMode(QsciScintilla::WrapWord);
        editor->resize(420, 300);
        editor->show();
    }
    ScintillaBuffer buffer(marked);
    buffer.SetText(page);
    plain.setFont(marked.font());
    plain.SendScintilla(Sci::SCI_STYLECLEARALL);
    plain.SendScintilla(Sci::SCI_ADDTEXT, page.size(), page.data());
    QApplication::processEvents();
    for (QsciScintilla* editor : {&marked, &plain}) {
        // Lines wrap in the background, a slice at a time.
        WaitForWrapping(*editor);
        ASSERT_EQ(ScreenLines(*editor), WrappedScreenLines(*editor));
    }
    ASSERT_NE(marked.SendScintilla(Sci::SCI_GETSTYLEAT, 8UL),
              marked.SendScintilla(Sci::SCI_GETSTYLEAT, 1UL))
        << "the page is held in more than one style";

    const long lines = plain.SendScintilla(Sci::SCI_GETLINECOUNT);
    ASSERT_EQ(marked.SendScintilla(Sci::SCI_GETLINECOUNT), lines);
    long wrapped = 0;
    for (long line = 0; line < lines; ++line) {
        const long count = plain.SendScintilla(Sci::SCI_WRAPCOUNT, line);
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_WRAPCOUNT, line), count) << "line " << line;
        wrapped += count > 1 ? 1 : 0;
    }
    EXPECT_GT(wrapped, lines / 4) << "the page wraps";
    for (unsigned long at = 0; at < page.size(); at += 97) {
        // Lines wrapped earlier or later would stand elsewhere too.
        plain.SendScintilla(
            Sci::SCI_SETFIRSTVISIBLELINE,
            plain.SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE,
                                plain.SendScintilla(Sci::SCI_LINEFROMPOSITION, at)));
        marked.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE,
                             plain.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(at)),
                  plain.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(at)))
            << "byte " << at;
        ASSERT_EQ(marked.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(at)),
                  plain.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(at)))
            << "byte " << at;
    }
}

}  // namespace
}  // namespace quillfen
