/*
 * Runs the shared tag highlighting cases on a TextBuffer, with its PressKey standing in for a real
 * key.
 */
#include "core/text_buffer.h"
#include "maintenance/tag_highlight_cases.h"

namespace quillfen::testing {
namespace {

struct TextBufferMaker {
    TextBuffer text;
    EditorBuffer& buffer() { return text; }
    void pressKey() { text.PressKey(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Text, TagHighlightCases, TextBufferMaker);

}  // namespace
}  // namespace quillfen::testing
