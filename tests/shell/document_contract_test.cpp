// The document's contract over the editor widget; the same suite runs over
// the in-memory buffer in tests/document.

#include <Qsci/qsciscintilla.h>

#include "document/document_contract.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

struct ScintillaBufferMaker {
    QsciScintilla editor;
    ScintillaBuffer scintilla{editor};
    EditorBuffer& buffer() { return scintilla; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Scintilla, DocumentContract, ScintillaBufferMaker);

}  // namespace
}  // namespace quillfen::testing
