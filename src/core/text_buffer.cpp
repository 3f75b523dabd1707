/*
 * Edits a document held in memory and keeps its text, selection, colours and undo history in step.
 * SetText, SpliceText and SetSelText all change the text through Replace, which records the
 * change; the caller then sets the selection. Undo and Redo share Apply, which writes the text
 * directly and moves the step to the other history. LoadFile also bypasses Replace, so it has to
 * clear the history itself.
 */
#include "core/text_buffer.h"

#include <algorithm>

namespace quillfen {

// Leaves the history alone, so a SetText can still be undone.
void TextBuffer::Replaced() {
    colours_.clear();
    selStart_ = 0;
    selLength_ = 0;
}

void TextBuffer::Replace(Pos start, Pos length, std::string_view text) {
    const auto at = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(length);
    // The old bytes are copied before the text changes, as undo has no other source for them.
    Change change{start, text_.substr(at, count), std::string(text)};
    if (grouping_) {
        undo_.back().push_back(std::move(change));
    } else {
        undo_.push_back({std::move(change)});
        // Only the first change in a group adds a step, so a group without changes leaves none.
        grouping_ = groups_ > 0;
    }
    redo_.clear();
    text_.replace(at, count, text);
    if (!colours_.empty()) {
        colours_.erase(colours_.begin() + start, colours_.begin() + start + length);
        colours_.insert(colours_.begin() + start, text.size(), kBlack);
    }
}

// Groups nest: only the end of the outermost one closes the step.
void TextBuffer::EndEditGroup() {
    if (--groups_ == 0) {
        grouping_ = false;
    }
}

void TextBuffer::Apply(std::vector<Step>& from, std::vector<Step>& to, bool backwards) {
    if (from.empty()) {
        return;
    }
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    Step step = std::move(from.back());
    from.pop_back();
    Pos caret = 0;
    const auto put = [&](const Change& change) {
        const std::string& out = backwards ? change.inserted : change.removed;
        const std::string& in = backwards ? change.removed : change.inserted;
        text_.replace(static_cast<std::size_t>(change.at), out.size(), in);
        caret = change.at + static_cast<Pos>(in.size());
    };
    // Each offset fits the text as it was when that change was made, so undo runs last to first.
    // After "ab" at 0 and "c" at 1 the text is "acb"; undoing the first change first would take
    // out "ac".
    if (backwards) {
        for (auto change = step.rbegin(); change != step.rend(); ++change) {
            put(*change);
        }
    } else {
        for (const Change& change : step) {
            put(change);
        }
    }
    // The history holds no colours, so the whole text turns black.
    colours_.clear();
    selStart_ = caret;
    selLength_ = 0;
    to.push_back(std::move(step));
}

void TextBuffer::Undo() {
    Apply(undo_, redo_, true);
}

void TextBuffer::Redo() {
    Apply(redo_, undo_, false);
}

void TextBuffer::ClearUndoHistory() {
    undo_.clear();
    redo_.clear();
    // The step on top is gone; a group still open starts a new one at its next change.
    grouping_ = false;
}

void TextBuffer::SetText(std::string_view text) {
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    Replace(0, Length(), text);
    Replaced();
}

void TextBuffer::SpliceText(Pos start, Pos length, std::string_view text) {
    start = std::clamp<Pos>(start, 0, Length());
    // Uses the clamped start: with 10 bytes, start 8 and length 5 become 8 and 2.
    length = std::clamp<Pos>(length, 0, Length() - start);
    const bool atStart = selStart_ == 0 && selLength_ == 0;
    // Worked out from the selection as it stands before the text changes.
    const SelectionSpan place = SpanAfterSplice({selStart_, selStart_ + selLength_}, start, length,
                                                static_cast<Pos>(text.size()));
    Replace(start, length, text);
    colours_.clear();
    selStart_ = place.from;
    selLength_ = place.to - place.from;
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
    // Drops the selection, so a caller sets the start first and the length after it.
    selLength_ = 0;
    return true;
}

bool TextBuffer::SetSelLength(Pos length) {
    if (length < 0) {
        return false;
    }
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    selLength_ = std::min(length, Length() - selStart_);
    return true;
}

std::string TextBuffer::SelText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TextBuffer::SetSelText(std::string_view text) {
    SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
    Replace(selStart_, selLength_, text);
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
        // The list is filled only once a colour other than black is needed.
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
    // The page is read into a local first, so a failed read leaves the document and its history as
    // they were.
    IoResult result = ReadPage(path, page);
    if (result) {
        SelChangeGuard guard(*this, [this] { RaiseSelChange(); });
        text_ = std::move(page.text);
        Replaced();
        // A freshly opened page starts a new history.
        ClearUndoHistory();
        SetFormat(page.format);
    }
    return result;
}

IoResult TextBuffer::SaveFile(const std::string& path) const {
    return WritePage(path);
}

}  // namespace quillfen
