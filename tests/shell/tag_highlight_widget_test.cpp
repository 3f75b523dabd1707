#include <Qsci/qsciscintilla.h>

#include <QTest>

#include "maintenance/tag_highlight_cases.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

struct ScintillaBufferMaker {
    QsciScintilla editor;
    ScintillaBuffer scintilla{editor};
    EditorBuffer& buffer() { return scintilla; }
    // Shift alone: a key that goes down without changing the text.
    void pressKey() { QTest::keyClick(&editor, Qt::Key_Shift); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Scintilla, TagHighlightCases, ScintillaBufferMaker);

}  // namespace
}  // namespace quillfen::testing
