#pragma once

#include <string>
#include <vector>

#include "core/editor_buffer.h"
#include "core/prompts.h"

namespace quillfen {

// What the image window holds when Ok is pressed, exactly as typed.
struct ImageFields {
    std::string path;         // the SRC value
    std::string description;  // the ALT value
    std::string height;
    std::string width;
    bool noBorder = false;
};

inline constexpr char kImageTipTitle[] = "Quillfen";

// The IMG tag for the fields, ending in one space and no line break. A height
// or width is only written together with the other.
std::string ComposeImage(const ImageFields& fields);

// The etiquette tips that apply to the fields, in the order they are asked;
// each is two lines joined by CR LF.
std::vector<std::string> ImageTips(const ImageFields& fields);

// Ok of the image window. With the tips on (scanChk 1) each applicable tip is
// asked in turn; Yes means the user wants to make changes and stops here, No
// goes on. Then the tag is inserted at the caret. Returns whether it was.
bool InsertImage(EditorBuffer& buffer, Prompts& prompts, const ImageFields& fields, int scanChk);

}  // namespace quillfen
