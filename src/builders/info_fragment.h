#pragma once

#include <string>

namespace quillfen {

// The two uses of the heading and paragraph window.
enum class InfoKind { Heading, Paragraph };

// The one wrapper a heading or paragraph text may get.
enum class InfoStyle { None, Bold, Italics, Fixed };

// What the user chose in the heading and paragraph window.
struct InfoValues {
    std::string text;
    InfoStyle style = InfoStyle::None;
    bool centered = false;
    // Heading size, 1 to 6; paragraphs have none.
    int size = 1;
};

// "<Hn> ", the text (wrapped and centred as chosen), " </Hn>" and CR LF.
std::string HeadingFragment(const InfoValues& values);
// "<P> ", the text, " </P>" and CR LF, or the centred form.
std::string ParagraphFragment(const InfoValues& values);

}  // namespace quillfen
