#include "shell/closing_tags.h"

#include <Qsci/qsciscintilla.h>

#include "core/insert_markup.h"
#include "maintenance/closing_tag.h"
#include "ui/scintilla_buffer.h"

namespace quillfen {

ClosingTags::ClosingTags(ScintillaBuffer& buffer) : QObject(&buffer), buffer_(buffer) {
    connect(&buffer_.Editor(), &QsciScintillaBase::SCN_CHARADDED, this,
            [this](int character) { Typed(character); });
}

bool ClosingTags::CloseTag() {
    const Pos caret = buffer_.SelStart() + buffer_.SelLength();
    const std::optional<std::string> open = OpenElementAt(buffer_.TextView(), caret);
    if (!open) {
        return false;
    }
    static_cast<void>(buffer_.SetSelStart(caret));
    InsertMarkup(buffer_, ClosingTag(*open));
    return true;
}

void ClosingTags::Typed(int character) {
    if (!asYouType_ || character != '/' || buffer_.SelLength() != 0) {
        return;
    }
    const Pos caret = buffer_.SelStart();
    const std::string_view text = buffer_.TextView();
    if (caret < 2 || text[std::size_t(caret - 2)] != '<') {
        return;
    }
    if (const std::optional<std::string> open = OpenElementAt(text, caret - 2)) {
        buffer_.TypeAtCaret(*open + ">");
    }
}

}  // namespace quillfen
