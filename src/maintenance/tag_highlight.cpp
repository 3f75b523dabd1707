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

}  // namespace

void HighlightTags(EditorBuffer& buffer, TagHighlightState& state) {
    state.TagsHighlighted = true;
    const Pos start = buffer.SelStart();
    const Pos length = buffer.SelLength();

    // Colouring changes no byte, so the view stays valid throughout.
    const std::string_view text = buffer.TextView();
    std::optional<Run> last;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find('<', from);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('>', open + 1);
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
