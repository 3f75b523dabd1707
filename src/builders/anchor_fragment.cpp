/*
 * Joins link or anchor values into one A element and holds the form rules that go with them: each
 * mode switch replaces the kind and both prompts together, so no kind carries over from the other
 * mode.
 */
#include "builders/anchor_fragment.h"

namespace quillfen {

std::string_view LinkPrefix(LinkKind kind) {
    for (const LinkKindInfo& info : kLinkKinds) {
        if (info.kind == kind) {
            return info.prefix;
        }
    }
    return {};
}

// Link mode with kind Internal and location top gives the target #top; anchor mode writes plain
// top as the name.
std::string AnchorFragment(const AnchorValues& values) {
    std::string out;
    if (values.mode == AnchorMode::Link) {
        out = "<A HREF=\"";
        out += LinkPrefix(values.kind);
    } else {
        out = "<A NAME=\"";
    }
    out += values.location;
    out += "\"> ";
    out += values.text;
    out += " </A>";
    return out;
}

bool AnchorForm::KindEnabled(LinkKind kind) const {
    return mode_ == AnchorMode::Link || kind == LinkKind::Internal;
}

void AnchorForm::SwitchToAnchor() {
    mode_ = AnchorMode::Anchor;
    kind_ = LinkKind::Internal;
    textPrompt_ = "Enter text to anchor to";
    locationPrompt_ = "Enter the name of the";
}

void AnchorForm::SwitchToLink() {
    mode_ = AnchorMode::Link;
    kind_ = LinkKind::Relative;
    textPrompt_ = "Enter a description of the link";
    locationPrompt_ = "Enter the the location to";
}

// A refused pick leaves kind_ unchanged.
bool AnchorForm::PickKind(LinkKind kind) {
    if (!KindEnabled(kind)) {
        return false;
    }
    kind_ = kind;
    return true;
}

}  // namespace quillfen
