/*
 * Checks that SplashPrompts lets every kind of box appear above the splash window and afterwards
 * puts the splash back on top in its old place. The wrapper is given the inner prompts and a
 * function that returns the current splash, or null once it is gone. One test wraps scripted
 * prompts that record the splash's state at the moment of each call; the other wraps the real Qt
 * boxes and looks at the splash while a message box is open.
 */
#include "shell/splash_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <vector>

#include "shell/splash.h"
#include "shell/window_geometry.h"
#include "support/modal_script.h"
#include "support/scripted_prompts.h"
#include "ui/qt_prompts.h"

namespace quillfen::testing {
namespace {

bool OnTop(const HTML_Splash& splash) {
    return splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Notes, at each box, whether the splash was shown and still on top.
class WatchingPrompts : public ScriptedPrompts {
  public:
    explicit WatchingPrompts(const HTML_Splash& splash) : splash_(splash) {}

    // The state is noted before the scripted answer is given, because that is the moment a real
    // box would appear. Noting it after the return would be too late to show anything about the
    // box.
    void Inform(const std::string& title, const std::string& text) override {
        Note();
        ScriptedPrompts::Inform(title, text);
    }
    bool AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                  bool yesIsDefault) override {
        Note();
        return ScriptedPrompts::AskYesNo(title, text, icon, yesIsDefault);
    }
    Answer AskYesNoCancel(const std::string& title, const std::string& text,
                          MessageIcon icon) override {
        Note();
        return ScriptedPrompts::AskYesNoCancel(title, text, icon);
    }
    std::optional<std::string> OpenFileName(const std::string& title,
                                            const std::string& fileName) override {
        Note();
        return ScriptedPrompts::OpenFileName(title, fileName);
    }

    struct Seen {
        bool shown;
        bool onTop;
    };
    std::vector<Seen> seen;

  private:
    void Note() { seen.push_back({splash_.isVisible(), OnTop(splash_)}); }
    // Held by reference, so the splash must outlive these prompts; in the test it is a member of
    // the fixture.
    const HTML_Splash& splash_;
};

class SplashPromptsTest : public ::testing::Test {
  protected:
    SplashPromptsTest() {
        // The constructor body runs after all members are initialised, so place is already set
        // although it is declared further down.
        PlaceInBand(splash, true, place);
        QApplication::processEvents();
    }

    HTML_Splash splash;
    const QRect place{200, 248, 209, 104};
    // The tests hand this pointer to SplashPrompts through a function, so setting it to null
    // mid-test acts as the end of the splash.
    HTML_Splash* up = &splash;
};

TEST_F(SplashPromptsTest, EveryBoxComesAboveTheSplashWhichStaysUpAndComesBackOnTop) {
    WatchingPrompts inner(splash);
    SplashPrompts prompts(inner, [this] { return up; });
    const std::vector<std::function<void()>> boxes = {
        [&] { prompts.Inform("Quillfen", "Configuration file missing or outdated"); },
        [&] {
            // The answer has to be queued before the box is asked for; Exhausted() at the end
            // confirms that each queued answer was used.
            inner.AnswerNo();
            static_cast<void>(
                prompts.AskYesNo("Quillfen", "Recover them?", MessageIcon::Question, true));
        },
        [&] {
            inner.AnswerCancel();
            static_cast<void>(prompts.AskYesNoCancel("Quillfen", "Save?", MessageIcon::Question));
        },
        [&] {
            inner.CancelDialog();
            static_cast<void>(prompts.OpenFileName("Open HTML File", ""));
        },
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]();
        // One more entry after each box shows that the call reached the inner prompts exactly
        // once, and it makes the index below valid.
        ASSERT_EQ(inner.seen.size(), i + 1);
        EXPECT_TRUE(inner.seen[i].shown) << i << ": the splash stays up";
        EXPECT_FALSE(inner.seen[i].onTop) << i << ": the box is not under the splash";
        EXPECT_TRUE(splash.isVisible()) << i;
        EXPECT_TRUE(OnTop(splash)) << i << ": back on top after the box";
        // Qt hides a window when its flags are changed, so it has to be shown again; the place is
        // compared to see that it did not move on the way.
        EXPECT_EQ(splash.frameGeometry(), place) << i;
    }

    // Once the splash is gone the boxes are the inner ones'.
    up = nullptr;
    prompts.Inform("Quillfen", "later");
    // Four boxes from the loop and the one just now. This last call must get through with no
    // splash to lower.
    EXPECT_EQ(inner.shown().size(), 5u);
    EXPECT_TRUE(inner.Exhausted());
}

TEST_F(SplashPromptsTest, AMessageBoxIsShownWhileTheSplashIsBeneathIt) {
    QWidget window;
    window.show();
    QtPrompts boxes(&window);
    SplashPrompts prompts(boxes, [this] { return up; });
    bool seen = false;
    // Must be set up before Inform(), which is modal and returns only when the box is closed;
    // accept() is what lets the test go on.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->text(), "Cannot open page.html: No such file or directory");
        EXPECT_TRUE(splash.isVisible());
        EXPECT_FALSE(OnTop(splash));
        EXPECT_FALSE(splash.isActiveWindow());
        box->accept();
    });
    prompts.Inform("Quillfen", "Cannot open page.html: No such file or directory");
    // Without this the test would pass even if the handler, and the checks in it, had never run.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(OnTop(splash));
    EXPECT_TRUE(splash.isVisible());
}

}  // namespace
}  // namespace quillfen::testing
