#pragma once

namespace quillfen {

// Where the editor sits inside the main window, in twips.
struct EditorPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The width at which the editor's lines wrap.
    int wrapWidth = 0;

    friend bool operator==(const EditorPlacement&, const EditorPlacement&) = default;
};

// Keeps the editor sized to the main window. The window's size is its outer
// size in twips; `current` is the editor's placement before the resize. The
// editor keeps its size when the window is too small for the rule, and the
// wrap width never goes below zero.
EditorPlacement ResizeRule(int windowWidth, int windowHeight, const EditorPlacement& current);

}  // namespace quillfen
