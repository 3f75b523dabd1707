#pragma once

#include <optional>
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

// The field an etiquette tip is about; Size stands for height and width.
enum class ImageField { Path, Description, Size };

struct ImageTip {
    ImageField field;
    std::string text;  // two lines joined by CR LF
};

// The etiquette tips that apply to the fields, in the order they are asked.
std::vector<ImageTip> ImageTips(const ImageFields& fields);

// Ok of the image window. With the tips on (scanChk 1) each applicable tip is
// asked in turn; Yes means the user wants to make changes and stops here, No
// goes on. Then the tag is inserted at the caret. Returns the field of the
// tip that stopped it, or nothing when the tag was inserted.
std::optional<ImageField> InsertImage(EditorBuffer& buffer, Prompts& prompts,
                                      const ImageFields& fields, int scanChk);

}  // namespace quillfen
