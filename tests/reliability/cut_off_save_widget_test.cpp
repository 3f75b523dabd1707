// A save that rewrites its page in place (the page has another hard link),
// killed at a point the test chooses: the next start offers the text being
// saved or the page as it was before, and never opens the torn file as if
// nothing had happened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "reliability/save_scenario.h"
#include "session/document_session.h"
#include "shell/application_fixture.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

constexpr std::size_t kOldSize = 2u << 20;
constexpr std::size_t kNewSize = 3u << 20;

struct Cut {
    const char* name;
    // Bytes of the new text on the page when the kill comes.
    long long after;
    // The answer: the text being saved, or the page as it was.
    bool textBeingSaved;
    friend void PrintTo(const Cut& cut, std::ostream* out) { *out << cut.name; }
};

class CutOffSave : public ApplicationTest, public ::testing::WithParamInterface<Cut> {
  protected:
    void SetUp() override { WriteSettings(SettingsLine("", 0, 0)); }

    // The probe's save, killed once `after` bytes reached the page; false
    // when it was not killed.
    bool SaveAndKill(long long after) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QUILLFEN_KILL_SHIM);
        environment.insert("QUILLFEN_KILL_PATH", QString::fromStdString(page));
        environment.insert("QUILLFEN_KILL_AFTER", QString::number(after));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const char* asan = std::getenv("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           QString(asan != nullptr ? asan : "") + ":verify_asan_link_order=0");
        probe.setProcessEnvironment(environment);
        probe.start(QUILLFEN_IN_PLACE_SAVE_PROBE,
                    {QString::fromStdString(page), QString::fromStdString(recoveryFolder),
                     QString::number(kNewSize)});
        EXPECT_TRUE(probe.waitForFinished(60'000));
        return probe.exitStatus() == QProcess::CrashExit;
    }

    std::string page = std::filesystem::canonical(dir).string() + "/page.html";
    std::string other = dir + "/other-name.html";
};

TEST_P(CutOffSave, OffersTheTextBeingSavedOrThePageBefore) {
    const Cut& cut = GetParam();
    const std::string oldPage = OldPage(kOldSize);
    const std::string newPage = NewPage(kNewSize);
    WriteAll(page, oldPage);
    ASSERT_EQ(link(page.c_str(), other.c_str()), 0);

    ASSERT_TRUE(SaveAndKill(cut.after)) << "the save was not killed";
    const std::string torn = ReadAll(page);
    if (cut.after > 0) {
        ASSERT_TRUE(torn != oldPage && torn != newPage) << "the kill did not tear the page";
    }

    if (cut.textBeingSaved) {
        prompts.AnswerYes();
    } else {
        prompts.AnswerNo();
    }
    Start(page);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Choice);
    EXPECT_EQ(prompts.shown()[0].buttons, "Text Being Saved|Page Before Save");
    const std::string& chosen = cut.textBeingSaved ? newPage : oldPage;
    ASSERT_TRUE(editor().Text() == chosen)
        << "the editor holds " << editor().Text().size() << " bytes of neither version";
    EXPECT_EQ(app->Session().CurrentFileName, page);
    EXPECT_FALSE(app->Session().DocumentSaved());
    EXPECT_TRUE(ReadAll(page) == torn) << "nothing is written by itself";

    Choose("FMSave");
    EXPECT_EQ(prompts.shown().size(), 1u) << "the torn file is no other program's change";
    EXPECT_TRUE(ReadAll(page) == chosen);
    EXPECT_TRUE(ReadAll(other) == chosen) << "the other name is kept";
    EXPECT_EQ(FolderEntries(recoveryFolder), std::vector<std::string>{})
        << "the backup and the recovery file go once the page is saved";
}

INSTANTIATE_TEST_SUITE_P(Kills, CutOffSave,
                         ::testing::Values(Cut{"before_a_byte_text_being_saved", 0, true},
                                           Cut{"a_megabyte_in_text_being_saved", 1 << 20, true},
                                           Cut{"a_megabyte_in_page_before", 1 << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillfen::testing
