#include "core/insert_markup.h"

#include <string>

#include "core/line_ends.h"

namespace quillfen {

void InsertMarkup(EditorBuffer& buffer, std::string_view text) {
    // A private copy: the caller's text may be a view into the document itself.
    const std::string copy = MarkupInLineEnd(text, buffer.Format().lineEnd);
    buffer.SetSelText(copy);
}

}  // namespace quillfen
