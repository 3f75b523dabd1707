#include "core/insert_markup.h"

#include <string>

namespace quillfen {

void InsertMarkup(EditorBuffer& buffer, std::string_view text) {
    // A private copy: the caller's text may be a view into the document itself.
    const std::string copy(text);
    buffer.SetSelText(copy);
}

}  // namespace quillfen
