#pragma once

#include <string>

namespace quillfen {

// Today's date in the system's long date format, as the address line writes it.
std::string SystemLongDate();

}  // namespace quillfen
