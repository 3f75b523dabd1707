/*
 * Holds the document as one byte string with a selection and a colour for each byte. An empty
 * colours_ means that all of the text is black; otherwise it has exactly as many entries as text_,
 * and each edit has to keep it so. The selection stays inside the text, because positions are cut
 * to its length.
 */
#include "core/text_buffer.h"

#include <algorithm>

namespace quillfen {

void TextBuffer::Replaced() {
    colours_.clear();
    selStart_ = 0;
    selLength_ = 0;
}

void TextBuffer::SetText(std::string_view text) {
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    // Assigning into the existing string reuses its memory.
    text_.assign(text);
    Replaced();
}

void TextBuffer::SpliceText(Pos start, Pos length, std::string_view text) {
    start = std::clamp<Pos>(start, 0, Length());
    // The length is limited to what follows the clamped start: in a text of 10, start 8 and length
    // 5 give 2.
    length = std::clamp<Pos>(length, 0, Length() - start);
    const bool atStart = selStart_ == 0 && selLength_ == 0;
    const SelectionSpan place = SpanAfterSplice({selStart_, selStart_ + selLength_}, start, length,
                                                static_cast<Pos>(text.size()));
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), text);
    // A splice drops the colours of the whole text, not just of the part replaced.
    colours_.clear();
    selStart_ = place.from;
    selLength_ = place.to - place.from;
    // A caret at the very start with nothing selected raises no event here, and RepairAddress
    // relies on knowing that.
    if (!atStart) {
        RaiseSelChange();
    }
}

bool TextBuffer::SetSelStart(Pos start) {
    if (start < 0) {
        return false;
    }
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    selStart_ = std::min(start, Length());
    selLength_ = 0;
    return true;
}

bool TextBuffer::SetSelLength(Pos length) {
    if (length < 0) {
        return false;
    }
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    // With 10 bytes and the start at 7, a length of 5 becomes 3.
    selLength_ = std::min(length, Length() - selStart_);
    return true;
}

std::string TextBuffer::SelText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TextBuffer::SetSelText(std::string_view text) {
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    const auto start = static_cast<std::size_t>(selStart_);
    const auto length = static_cast<std::size_t>(selLength_);
    text_.replace(start, length, text);
    // Replacing 3 of 10 bytes with 5 leaves 12 bytes and 12 colours, the new ones black. With no
    // colours stored there is nothing to keep in step.
    if (!colours_.empty()) {
        colours_.erase(colours_.begin() + selStart_, colours_.begin() + selStart_ + selLength_);
        colours_.insert(colours_.begin() + selStart_, text.size(), kBlack);
    }
    selStart_ += static_cast<Pos>(text.size());
    selLength_ = 0;
}

void TextBuffer::SetSelColor(Rgb colour) {
    ColorRange(selStart_, selLength_, colour);
}

void TextBuffer::ColorRange(Pos start, Pos length, Rgb colour) {
    if (start < 0 || length <= 0 || start >= Length()) {
        return;
    }
    const Pos end = std::min(Length(), start + length);
    if (colours_.empty()) {
        if (colour == kBlack) {
            return;
        }
        colours_.assign(text_.size(), kBlack);
    } else if (colour == kBlack && start == 0 && end == Length()) {
        colours_.clear();
        return;
    }
    std::fill(colours_.begin() + start, colours_.begin() + end, colour);
}

Rgb TextBuffer::ColorAt(Pos position) const {
    if (position < 0 || position >= Length() || colours_.empty()) {
        return kBlack;
    }
    return colours_[static_cast<std::size_t>(position)];
}

IoResult TextBuffer::LoadFile(const std::string& path) {
    OpenedPage page;
    IoResult result = ReadPage(path, page);
    // The page is read into a separate object first, so a failed read leaves the text, colours,
    // selection and format alone.
    if (result) {
        SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
        text_ = std::move(page.text);
        Replaced();
        SetFormat(page.format);
    }
    return result;
}

IoResult TextBuffer::SaveFile(const std::string& path) const {
    return WritePage(path);
}

}  // namespace quillfen
