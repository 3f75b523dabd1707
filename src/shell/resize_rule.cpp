#include "shell/resize_rule.h"

#include <algorithm>

namespace quillfen {

EditorPlacement ResizeRule(int windowWidth, int windowHeight, const EditorPlacement& current) {
    EditorPlacement next = current;
    next.left = 12;
    next.top = 12;
    if (windowWidth - 120 > 1 && windowHeight - 680 > 1) {
        next.width = windowWidth - 120;
        next.height = windowHeight - 680;
    }
    // An editor narrower than the wrap margin wraps at zero rather than at a
    // negative width.
    next.wrapWidth = std::max(0, next.width - 480);
    return next;
}

}  // namespace quillfen
