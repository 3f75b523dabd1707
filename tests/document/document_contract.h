#pragma once

// The changed flag over every EditorBuffer, as a typed suite: the document
// reads the same notices and takes back the same steps whichever editor
// holds the page. Instantiate it with a "maker" type that owns a buffer and
// hands it out through buffer().

#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {

template <typename Maker>
class DocumentContract : public ::testing::Test {
  protected:
    EditorBuffer& buffer() { return maker.buffer(); }

    Maker maker;
    ScriptedPrompts prompts;
    Document document{buffer(), prompts};
};

TYPED_TEST_SUITE_P(DocumentContract);

TYPED_TEST_P(DocumentContract, UndoAndRedoChangeThePageAndNothingElseDoes) {
    EditorBuffer& buffer = this->buffer();
    Document& document = this->document;
    document.Undo();
    document.Redo();
    EXPECT_TRUE(document.DocumentSaved()) << "nothing to take back, nothing changed";

    buffer.SetSelText("<P>typed</P>");
    EXPECT_FALSE(document.DocumentSaved()) << "the caret moved";
    const std::string path = MakeTempDir() + "/page.html";
    ASSERT_TRUE(document.Write(path));
    EXPECT_TRUE(document.DocumentSaved());

    document.Undo();
    EXPECT_EQ(buffer.Text(), "");
    EXPECT_FALSE(document.DocumentSaved());
    ASSERT_TRUE(document.Write(path));
    document.Redo();
    EXPECT_EQ(buffer.Text(), "<P>typed</P>");
    EXPECT_FALSE(document.DocumentSaved());
}

TYPED_TEST_P(DocumentContract, AReadPageCannotBeUndoneAndCountsAsItsFile) {
    Document& document = this->document;
    this->buffer().SetSelText("<P>before</P>");
    const std::string path = MakeTempDir() + "/page.html";
    WriteAll(path, "<P>disk</P>");
    document.Started();
    ASSERT_TRUE(document.Read(path));
    EXPECT_FALSE(document.DocumentSaved()) << "the load put the caret back at the start";
    document.Started();
    document.Undo();
    EXPECT_TRUE(document.DocumentSaved()) << "the page that was there before is not undone";
    EXPECT_EQ(this->buffer().Text(), "<P>disk</P>");
}

REGISTER_TYPED_TEST_SUITE_P(DocumentContract, UndoAndRedoChangeThePageAndNothingElseDoes,
                            AReadPageCannotBeUndoneAndCountsAsItsFile);

}  // namespace quillfen::testing
