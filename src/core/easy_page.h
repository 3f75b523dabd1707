#pragma once

#include <string>
#include <string_view>

namespace quillfen {

// Turns plain text into paragraphs: every CR LF between lines becomes
// "</P>", CR LF, "<P>", the whole is wrapped in "<P>" and "</P>", and empty
// paragraphs ("<P></P>" in any letter case, also typed ones) are dropped
// with the line ends around them kept. A text that begins with CR LF is not
// split at all, and an empty text gives "<P></P>". One pass over the text.
std::string ConvertParagraphs(std::string_view text);

// The whole page of File > New > Easy Html: head and title, a first-level
// heading with the title, a rule, the text as paragraphs and an empty
// address line. Lines end in CR LF; nothing follows "</HTML>".
std::string EasyPage(std::string_view title, std::string_view text);

}  // namespace quillfen
