/*
 * Builds repeatable HTML and prose from a word list and a seeded number generator. GeneratePage
 * adds random blocks until the next would not fit, then pads to the exact size;
 * GenerateOneLinePage rewrites that result, and GeneratePlainText uses the words alone. Each call
 * that draws words starts its own Words, so nothing carries over between calls. Changing the word
 * list or the draws changes the text that later timings run on.
 */
#include "support/page_generator.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quillfen::bench {
namespace {

constexpr std::array<std::string_view, 16> kWords{
    "page",  "links", "editor", "table",  "garden", "notes",  "river", "picture",
    "start", "about", "home",   "family", "recipe", "summer", "club",  "contact"};

// A small fixed-seed generator so every run builds the same page.
class Words {
  public:
    std::uint32_t Next() {
        // Unsigned arithmetic wraps at 2^32. The low bits of such a state repeat quickly, the
        // lowest simply alternating, so the upper 16 are returned: 0 to 65535.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 16;
    }
    std::string_view Word() { return kWords[Next() % kWords.size()]; }
    std::string Phrase(int count) {
        // The first word is written before the loop, so a count of 0 still gives one word.
        std::string out(Word());
        for (int i = 1; i < count; ++i) {
            out += ' ';
            out += Word();
        }
        return out;
    }

  private:
    std::uint32_t state_ = 12345u;
};

std::string Block(Words& words) {
    // Drawn for every block, even one that does not use it, so the kind of block is always the
    // second draw.
    const std::string n = std::to_string(words.Next() % 100);
    // Of the 14 values, 1 and 2 share the paragraph with a link, and only 7 reaches the default.
    switch (words.Next() % 14) {
        case 0:
            return "<H2>" + words.Phrase(3) + "</H2>\r\n";
        case 1:
        case 2:
            return "<P>" + words.Phrase(9) + " <A HREF=\"" + std::string(words.Word()) + n +
                   ".html\">" + words.Phrase(2) + "</A> " + words.Phrase(6) + " <B>" +
                   std::string(words.Word()) + "</B> " + words.Phrase(12) + ".</P>\r\n";
        case 3:
            return "<UL>\r\n<LI>" + words.Phrase(4) + "</LI>\r\n<LI>" + words.Phrase(3) +
                   "</LI>\r\n<LI>" + words.Phrase(5) + "</LI>\r\n</UL>\r\n";
        case 4:
            return "<IMG SRC=\"images/" + std::string(words.Word()) + n + ".gif\" ALT=\"" +
                   words.Phrase(2) + "\" HEIGHT=40 WIDTH=60> <BR>\r\n";
        case 5:
            return "<TABLE BORDER>\r\n<TR>\r\n<TH>" + words.Phrase(1) + "</TH>\r\n<TH>" +
                   words.Phrase(1) + "</TH>\r\n</TR>\r\n<TR>\r\n<TD>" + words.Phrase(2) +
                   "</TD>\r\n<TD>" + n + "</TD>\r\n</TR>\r\n</TABLE>\r\n";
        case 6:
            return "<HR>\r\n";
        case 8:
            return "<H3><A NAME=\"" + std::string(words.Word()) + n + "\">" + words.Phrase(2) +
                   "</A></H3>\r\n";
        case 9:
            return "<OL>\r\n<LI>" + words.Phrase(3) + "\r\n<LI>" + words.Phrase(4) +
                   "\r\n</OL>\r\n";
        case 10:
            return "<DL>\r\n<DT>" + words.Phrase(1) + "\r\n<DD>" + words.Phrase(6) +
                   "\r\n</DL>\r\n";
        case 11:
            return "<FORM>\r\n<INPUT TYPE=TEXT NAME=\"" + std::string(words.Word()) +
                   "\"> <INPUT TYPE=SUBMIT VALUE=\"Send\">\r\n</FORM>\r\n";
        case 12:
            return "<P ALIGN=CENTER><I>" + words.Phrase(5) + "</I> <EM>" + words.Phrase(2) +
                   "</EM></P>\r\n";
        case 13:
            return "<!-- " + words.Phrase(4) + " -->\r\n";
        default:
            return "<P>" + words.Phrase(7) + "<BR>\r\n" + words.Phrase(8) + "</P>\r\n";
    }
}

}  // namespace

std::string GeneratePage(std::size_t bytes) {
    const std::string head =
        "<HTML>\r\n<HEAD>\r\n<TITLE>Generated page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
        "<H1>Generated page</H1>\r\n";
    const std::string tail =
        "<HR>\r\n<ADDRESS>Generated page - A. Writer - revised 1 May 1997</ADDRESS>\r\n"
        "</BODY>\r\n</HTML>\r\n";
    constexpr std::size_t kFillerFrame = 9;  // "<P>" and "</P>" CR LF

    std::string page = head;
    page.reserve(bytes);
    Words words;
    // 0 when the tail alone would not fit. No block is added then, and the result is head plus
    // tail, longer than asked.
    const std::size_t bodyEnd = bytes > tail.size() ? bytes - tail.size() : 0;
    while (true) {
        const std::string block = Block(words);
        // Room for the filler's frame is kept after every accepted block, so the closing paragraph
        // below still fits, if need be with no text in it.
        if (page.size() + block.size() + kFillerFrame > bodyEnd) {
            break;
        }
        page += block;
    }
    // One last paragraph makes the size exact.
    if (bodyEnd >= page.size() + kFillerFrame) {
        std::string filler;
        while (filler.size() < bodyEnd - page.size() - kFillerFrame) {
            filler += std::string(words.Word()) + ' ';
        }
        // The last word may be cut. With bodyEnd 1000 and 950 bytes so far, the filler is 41
        // bytes: 950 + 41 + 9 = 1000.
        filler.resize(bodyEnd - page.size() - kFillerFrame);
        page += "<P>" + filler + "</P>\r\n";
    } else if (bodyEnd > page.size()) {
        // A gap of 1 to 8 bytes cannot hold the frame, so blanks fill it. This happens only if not
        // even the first block was accepted.
        page.append(bodyEnd - page.size(), ' ');
    }
    page += tail;
    return page;
}

std::string GenerateOneLinePage(std::size_t bytes) {
    std::string page = GeneratePage(bytes);
    for (char& c : page) {
        // Each byte is replaced by one byte, so CR LF becomes two blanks and the size stays exact.
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return page;
}

std::string GeneratePlainText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    Words words;
    while (text.size() < bytes) {
        // Drawn once per paragraph: 1 to 4 lines, each of 6 to 13 words.
        const auto lines = 1 + words.Next() % 4;
        for (std::uint32_t line = 0; line < lines; ++line) {
            text += words.Phrase(6 + static_cast<int>(words.Next() % 8));
            text += ".\r\n";
        }
        text += "\r\n";
    }
    // The last paragraph usually runs past the size; the cut may fall inside a word or between CR
    // and LF.
    text.resize(bytes);
    return text;
}

}  // namespace quillfen::bench
