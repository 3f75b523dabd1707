#include "ui/tab_stops.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string>

namespace quillfen {

void SetDefaultTabStops(QsciScintilla& editor, const TwipsScale& scale) {
    using Sci = QsciScintillaBase;
    // The width of many spaces gives the fraction of a pixel one takes.
    constexpr int kSpaces = 64;
    const std::string spaces(kSpaces, ' ');
    const long width = editor.SendScintilla(
        Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_DEFAULT), spaces.c_str());
    const int pixels = TwipsToPixels(kDefaultTabStopTwips, scale.TwipsPerPixelX);
    const int perStop = width > 0 ? RoundHalfEven(pixels * double(kSpaces) / width) : 8;
    editor.SendScintilla(Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(1, perStop)));
}

}  // namespace quillfen
