#include "maintenance/tag_highlight.h"

#include <optional>
#include <string_view>

namespace quillfen {
namespace {

struct Run {
    Pos start = 0;
    Pos length = 0;
};

// Both values come from the buffer itself or from positions inside its text,
// so neither is negative and neither assignment can be refused.
void Select(EditorBuffer& buffer, Pos start, Pos length) {
    static_cast<void>(buffer.SetSelStart(start));
    static_cast<void>(buffer.SetSelLength(length));
}

// Where `c` stands at or after `from` in the text the pieces make, or npos.
std::size_t Find(const TextPieces& text, char c, std::size_t from) {
    const std::size_t split = text.first.size();
    if (from < split) {
        if (const std::size_t at = text.first.find(c, from); at != std::string_view::npos) {
            return at;
        }
        from = split;
    }
    const std::size_t at = text.second.find(c, from - split);
    return at == std::string_view::npos ? at : split + at;
}

}  // namespace

void HighlightTags(EditorBuffer& buffer, TagHighlightState& state) {
    state.TagsHighlighted = true;
    const Pos start = buffer.SelStart();
    const Pos length = buffer.SelLength();

    // Colouring changes no byte, so the pieces stay valid throughout. Read
    // where they stand, they leave the place where the editor makes room for
    // typing at the caret: the key after the scan moves no text.
    const TextPieces text = buffer.TextInPlace();
    std::optional<Run> last;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = Find(text, '<', from);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = Find(text, '>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        last = Run{static_cast<Pos>(open), static_cast<Pos>(close - open + 1)};
        buffer.ColorRange(last->start, last->length, kBrightBlue);
        from = close + 1;
    }

    if (last) {
        Select(buffer, last->start, last->length);
    }
    static_cast<void>(buffer.SetSelLength(0));
    Select(buffer, start, length);
}

void ResetTagHighlight(EditorBuffer& buffer, TagHighlightState& state) {
    if (!state.TagsHighlighted) {
        return;
    }
    const Pos start = buffer.SelStart();
    const Pos length = buffer.SelLength();
    const Pos all = buffer.Length();
    buffer.ColorRange(0, all, kBlack);
    Select(buffer, 0, all);
    Select(buffer, start, length);
    state.TagsHighlighted = false;
}

}  // namespace quillfen
