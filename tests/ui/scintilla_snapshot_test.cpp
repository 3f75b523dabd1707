#include <Qsci/qsciscintilla.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ui/numbered_page.h"
#include "ui/scintilla_buffer.h"

namespace quillfen::testing {
namespace {

using Sci = QsciScintillaBase;

// The editor goes on changing its text in every way it can while another
// thread reads a snapshot slowly: typing and deleting at places all over
// the page (its gap moves there), pasting more than its gap holds (it
// grows into a new block), asking for the whole text at once (the gap goes
// to the end) and emptying it. The reader gets the page as it was, byte for
// byte.
TEST(ScintillaSnapshot, AnotherThreadReadsThePageAsItWasWhileItChanges) {
    QsciScintilla editor;
    ScintillaBuffer buffer(editor);
    const std::string page = NumberedPage(3 << 20);
    buffer.SetText(page);
    // The gap somewhere in the middle, as typing there leaves it.
    ASSERT_TRUE(buffer.SetSelStart(1 << 20));
    buffer.TypeAtCaret("x");
    const std::string before = buffer.Text();

    const auto snapshot = buffer.Snapshot();
    std::atomic<bool> done = false;
    std::atomic<int> edits = 0;
    int piecesRead = 0;
    std::string read;
    // After each piece the reader waits for four more changes of the text.
    std::thread reader([&] {
        static_cast<void>(snapshot->Pieces([&](std::string_view piece) {
            read.append(piece);
            ++piecesRead;
            for (const int wanted = 4 * piecesRead; edits < wanted;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return IoResult::Success();
        }));
        done = true;
    });

    std::mt19937 random(25);
    const std::string paste(2 << 20, 'p');
    while (!done) {
        const Pos length = buffer.Length();
        const Pos at = std::uniform_int_distribution<Pos>(0, length - 1)(random);
        switch (edits % 6) {
            case 0:
            case 1:
                ASSERT_TRUE(buffer.SetSelStart(at));
                buffer.TypeAtCaret("typed");
                break;
            case 2:
                buffer.SpliceText(at, std::min<Pos>(1000, length - at), "");
                break;
            case 3:
                static_cast<void>(buffer.TextView());
                break;
            case 4:
                ASSERT_TRUE(buffer.SetSelStart(at));
                buffer.SetSelText(paste);
                break;
            case 5:
                if (edits % 12 == 5) {
                    buffer.SetText("");
                    buffer.SetText(page);
                }
                break;
        }
        ++edits;
    }
    reader.join();
    EXPECT_EQ(piecesRead,
              static_cast<int>((before.size() + TextSnapshot::kPiece - 1) / TextSnapshot::kPiece));
    EXPECT_TRUE(read == before) << "the snapshot read bytes the editor changed";
}

// An editor that goes away while its snapshot is still read leaves the
// snapshot whole.
TEST(ScintillaSnapshot, OutlivesTheEditor) {
    std::shared_ptr<const ByteSource> snapshot;
    {
        QsciScintilla editor;
        ScintillaBuffer buffer(editor);
        buffer.SetText("<P>kept</P>");
        snapshot = buffer.Snapshot();
    }
    EXPECT_EQ(CollectBytes(*snapshot), "<P>kept</P>");
}

}  // namespace
}  // namespace quillfen::testing
