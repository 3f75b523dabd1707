/*
 * Composes an IMG tag from the image window's fields and puts it into the editor, after optional
 * questions about fields left empty. InsertImage asks the tips from ImageTips first and calls
 * ComposeImage only when no answer stops it.
 */
#include "builders/image_fragment.h"

#include "core/insert_markup.h"

namespace quillfen {
namespace {

constexpr char kMakeChanges[] = "Do you wish to make changes?";

std::string Tip(const char* firstLine) {
    return std::string(firstLine) + "\r\n" + kMakeChanges;
}

}  // namespace

std::string ComposeImage(const ImageFields& fields) {
    std::string tag = "<IMG SRC=\"" + fields.path + "\" ";
    if (!fields.description.empty()) {
        tag += "ALT=\"" + fields.description + "\" ";
    }
    // Both or neither: height "20" with an empty width writes no dimensions, and ImageTips gives
    // its size tip in just that case.
    if (!fields.height.empty() && !fields.width.empty()) {
        tag += "HEIGHT=" + fields.height + " ";
        tag += "WIDTH=" + fields.width + " ";
    }
    if (fields.noBorder) {
        tag += "BORDER=0 ";
    }
    tag += "> ";
    return tag;
}

std::vector<ImageTip> ImageTips(const ImageFields& fields) {
    std::vector<ImageTip> tips;
    if (fields.path.empty()) {
        tips.push_back({ImageField::Path, Tip("The path and name box should be filled.")});
    }
    if (fields.description.empty()) {
        tips.push_back({ImageField::Description,
                        Tip("It is polite for users of text browsers to add alternate text.")});
    }
    if (fields.height.empty() || fields.width.empty()) {
        tips.push_back({ImageField::Size, Tip("Adding the correct dimensions will speed up the "
                                              "display of the page.")});
    }
    return tips;
}

std::optional<ImageField> InsertImage(EditorBuffer& buffer, Prompts& prompts,
                                      const ImageFields& fields, int scanChk) {
    if (scanChk == 1) {
        for (const ImageTip& tip : ImageTips(fields)) {
            // Yes returns before InsertMarkup, so the buffer is left unchanged. If each tip gets a
            // No, the tag goes in even with an empty path.
            if (prompts.AskYesNo(kImageTipTitle, tip.text, MessageIcon::Information, true)) {
                return tip.field;
            }
        }
    }
    InsertMarkup(buffer, ComposeImage(fields));
    return std::nullopt;
}

}  // namespace quillfen
