/*
 * Keeps an editor's line number margin as wide as its line count needs: update and zoom
 * notifications lead to Fit, which sets the width again only when needed.
 */
#include "ui/line_numbers.h"

#include <Qsci/qsciscintilla.h>

#include <QString>
#include <algorithm>

namespace quillfen {
namespace {

// The margin Scintilla reserves for line numbers.
constexpr int kNumberMargin = 0;

}  // namespace

LineNumbers::LineNumbers(QsciScintilla& editor) : QObject(&editor), editor_(editor) {
    editor_.setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    editor_.setMarginWidth(kNumberMargin, 0);
    connect(&editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this] { Fit(); });
    connect(&editor_, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        // Zero never matches a digit count, so Fit measures the width again at the new zoom.
        digits_ = 0;
        Fit();
    });
}

void LineNumbers::SetShown(bool shown) {
    shown_ = shown;
    digits_ = 0;
    if (shown_) {
        Fit();
    } else {
        editor_.setMarginWidth(kNumberMargin, 0);
    }
}

void LineNumbers::Fit() {
    if (!shown_) {
        return;
    }
    const long lines = editor_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    // At 999 lines this gives 3 and the width of "9999"; at 1000 it gives 4 and "99999".
    const int digits = std::max<int>(2, static_cast<int>(QString::number(lines).size()));
    if (digits == digits_) {
        return;
    }
    digits_ = digits;
    // One digit more than the number needs leaves a gap before the text.
    editor_.setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

}  // namespace quillfen
