#pragma once

#include <optional>
#include <string>

#include "core/editor_buffer.h"
#include "settings/settings.h"

namespace quillfen {

// The footer line: the title, the author, a mail link and "Revised " with the
// date, each when its check box holds 1, joined by " / ". A title of exactly
// one space (the blank page's) is left out.
std::string ComposeAddressLine(const Settings& settings, const std::string& title,
                               const std::string& today);

// Writes the footer line into the ADDRESS element, creating the element when
// it is missing. Does nothing unless "Update Address Line" holds 1. Returns
// where the text changed first; none when no byte changed.
std::optional<Pos> UpdateAddressLine(EditorBuffer& buffer, const Settings& settings,
                                     const std::string& title, const std::string& today);

}  // namespace quillfen
