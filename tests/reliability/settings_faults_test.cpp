// Reading the settings file at start-up survives whatever the file holds or
// whatever stands in its way, and a failed write never spoils the old file.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "settings/settings_file.h"
#include "support/child_process.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// Two empty quoted texts, nine checks at 1 and a CRLF: the eleven fields the tests expect when the
// defaults are in effect.
const std::string kDefaultLine = "\"\",\"\",1,1,1,1,1,1,1,1,1\r\n";
constexpr std::size_t kTenMegabytes = 10u << 20;

// What one start-up reading came to, as a child process reports it.
struct LoadOutcome {
    bool ok = false;
    std::string reason;
    int messages = 0;
    std::string settingsLine;  // the values in effect afterwards, as the file would hold them
};

// Packs the outcome into one string, because a child process cannot hand objects back to its
// parent. Success, message marks and reason each end in a newline, and the settings line comes
// last so that Decode can take everything after the third newline, line breaks and NUL bytes
// included. A fallback whose rewrite worked starts with "1", then "1", then an empty reason.
std::string Encode(const IoResult& result, const ScriptedPrompts& prompts,
                   const Settings& settings) {
    std::string messages;
    for (const auto& shown : prompts.shown()) {
        if (shown.title == "Quillfen" &&
            shown.text == "Configuration file missing or outdated, Using Defaults") {
            // One mark per message shown: "11" would mean the fallback message appeared twice, and
            // "?" marks a message with another title or text.
            messages += "1";
        } else {
            messages += "?";
        }
    }
    return std::string(result ? "1" : "0") + "\n" + messages + "\n" + result.reason + "\n" +
           FormatSettingsLine(settings);
}

// Splits at the first three newlines, the reverse of Encode. An empty report leaves all positions
// at npos and returns the initial outcome, whose empty settings line matches no case, so the test
// fails instead of passing by chance.
LoadOutcome Decode(const std::string& report) {
    LoadOutcome outcome;
    const auto first = report.find('\n');
    const auto second = report.find('\n', first + 1);
    const auto third = report.find('\n', second + 1);
    if (third == std::string::npos) {
        return outcome;
    }
    outcome.ok = report.substr(0, first) == "1";
    const std::string messages = report.substr(first + 1, second - first - 1);
    // A single "?" turns the count into -1, which equals neither the 0 nor the 1 that the test
    // expects, so an unexpected message cannot pass for the fallback one.
    outcome.messages =
        messages.find('?') == std::string::npos ? static_cast<int>(messages.size()) : -1;
    outcome.reason = report.substr(second + 1, third - second - 1);
    outcome.settingsLine = report.substr(third + 1);
    return outcome;
}

// One state of the disk with the result it must lead to. The cases fill the members by position
// and may leave out the last three, which then keep their initial values; a member inserted in the
// middle would shift the existing lists.
struct Case {
    const char* name;
    std::optional<std::string> content;  // nothing: no file
    bool fallback;                       // the message, once, and a rewrite
    std::string applied;                 // the values in effect afterwards
    mode_t fileMode = 0644;
    mode_t folderMode = 0755;
    bool rewriteFails = false;  // the fallback cannot write: the old file stays

    // GoogleTest prints the parameter through this, so a failure shows the short name and not the
    // raw bytes of the object.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

std::string Line(const std::string& body) {
    return body + "\r\n";
}

class SettingsFaultTest : public ::testing::TestWithParam<Case> {
  protected:
    // Reads the settings as nobody, so that the modes count even in CI.
    LoadOutcome LoadAsNobody() {
        const ChildOutput child = RunInChild(
            [this] {
                Settings settings;
                ScriptedPrompts prompts;
                const IoResult result = LoadSettings(settings, paths, prompts);
                return Encode(result, prompts, settings);
            },
            true);
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_TRUE(child.ok) << "the child crashed or failed, status " << child.status;
        return Decode(child.report);
    }

    // Builds the folder and file of one case. The contents are written first and the modes set
    // afterwards, since a folder with mode 0555 would stop an ordinary user from creating the
    // file.
    void Prepare(const Case& c) {
        ASSERT_FALSE(shared.path().empty()) << "cannot make a folder every user can reach";
        base = shared.path();
        folder = base + "/quillfen";
        // The second path lies outside the inner folder, so the file count at the end of the test
        // sees just the main file and whatever was put beside it.
        paths = {folder + "/html.cfg", base + "/html.cfg"};
        QDir().mkpath(QString::fromStdString(folder));
        if (c.content) {
            WriteAll(paths.main, *c.content);
            ASSERT_EQ(chmod(paths.main.c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        // Only root can give files away. Without the change of owner, nobody would be judged by
        // the "other" bits: a 0755 folder would refuse its writes, and the fallback cases that
        // expect a rewrite would fail. When the tests run as an ordinary user, that user already
        // owns both.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(folder.c_str(), kNobody, kNoGroup), 0);
            if (c.content) {
                ASSERT_EQ(chown(paths.main.c_str(), kNobody, kNoGroup), 0);
            }
        }
    }

    SharedTempDir shared;
    std::string base;
    std::string folder;
    SettingsPaths paths;
};

TEST_P(SettingsFaultTest, StartUpReading) {
    const Case& c = GetParam();
    Prepare(c);
    const LoadOutcome outcome = LoadAsNobody();

    EXPECT_EQ(outcome.settingsLine, c.applied) << "the values in effect";
    EXPECT_EQ(outcome.messages, c.fallback ? 1 : 0) << "the fallback message, and no other";
    // Opens the modes again before looking at the result: a file with mode 0000 could not be read
    // here by an ordinary user, and a 0555 folder could not be emptied. Where no file exists the
    // second chmod fails, which does no harm.
    chmod(folder.c_str(), 0755);
    chmod(paths.main.c_str(), 0644);
    const std::string after = ReadAll(paths.main);
    // The comparisons count on ReadAll giving the same "<missing>" for a file that is not there,
    // so a file that was absent and stays absent compares equal.
    const std::string before = c.content.value_or("<missing>");
    if (!c.fallback) {
        EXPECT_TRUE(outcome.ok);
        // Comparing inside EXPECT_TRUE keeps the contents, up to ten megabytes in some cases, out
        // of the failure output.
        EXPECT_TRUE(after == before) << "a file read without fault is left alone";
    } else if (c.rewriteFails) {
        EXPECT_FALSE(outcome.ok) << "the failed rewrite is reported";
        EXPECT_TRUE(outcome.reason.starts_with(paths.main + ": ")) << outcome.reason;
        EXPECT_TRUE(after == before) << "the old file stays as it was";
    } else {
        EXPECT_TRUE(outcome.ok) << outcome.reason;
        EXPECT_TRUE(after == c.applied) << "the fallback writes the values in effect";
    }
    // A damaged file that could be read is kept beside the new one, when the
    // folder lets it be.
    const bool keptAsBad = c.fallback && c.content && !c.content->empty() &&
                           (c.fileMode & 0400) != 0 && (c.folderMode & 0200) != 0;
    // The owner bits decide, as the reading process owns file and folder. With file mode 0000 the
    // bytes cannot be read and so cannot be kept; with folder mode 0555 no second file can appear.
    // A missing or empty file leaves nothing worth keeping.
    const std::string bad = ReadAll(paths.main + ".bad");
    if (keptAsBad) {
        EXPECT_TRUE(bad == before) << "the damaged file is not kept as html.cfg.bad";
    } else {
        EXPECT_EQ(bad, "<missing>");
    }
    // "garbage" leaves two files, the new one and the .bad one; "missing" leaves one, written by
    // the fallback; "missing_in_an_unwritable_folder" leaves none.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(),
              (c.content || (c.fallback && !c.rewriteFails) ? 1 : 0) + (keptAsBad ? 1 : 0))
        << "no stray file in the folder";
}

// Zeros and ones are mixed so that this line differs from the defaults in both texts and in three
// checks; a silent fallback would show.
const std::string kMixedLine = "\"e@x\",\"Ann\",0,1,0,1,1,1,1,1,0\r\n";

// The expected line shows how much of the file was kept. In "two" the first check, 0, stays while
// the refused 2 and everything after it become 1, giving 0,1,1,1,1,1,1,1,1. "fraction" and
// "beyond_16_bits" lose even the fields before the bad one. Whatever follows the eleventh field is
// ignored and is no fault. Literals that hold a NUL need the s suffix, or the string would end
// there.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFaultTest,
    ::testing::Values(
        Case{"missing", std::nullopt, true, kDefaultLine}, Case{"empty", "", true, kDefaultLine},
        Case{"ten_fields", Line("\"e@x\",\"Ann\",0,1,0,1,1,1,1,1"), true, kDefaultLine},
        Case{"twelve_fields", Line("\"e@x\",\"Ann\",0,1,0,1,1,1,1,1,0,1"), false, kMixedLine},
        Case{"text_after_the_eleventh", kMixedLine + "more text\r\n\xff\0"s, false, kMixedLine},
        Case{"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s, true, kDefaultLine},
        Case{"nul_bytes", std::string(4096, '\0'), true, kDefaultLine},
        Case{"nul_inside_the_author", "\"e@x\",\"A\0n\",0,1,0,1,1,1,1,1,0\r\n"s, false,
             "\"e@x\",\"A\0n\",0,1,0,1,1,1,1,1,0\r\n"s},
        Case{"ten_megabyte_line", std::string(kTenMegabytes, 'x'), true, kDefaultLine},
        Case{"ten_megabyte_author",
             Line("\"e@x\",\"" + std::string(kTenMegabytes, 'a') + "\",0,1,0,1,1,1,1,1,0"), false,
             Line("\"e@x\",\"" + std::string(kTenMegabytes, 'a') + "\",0,1,0,1,1,1,1,1,0")},
        // A value a check box refuses keeps the fields before it.
        Case{"two", Line("\"e@x\",\"Ann\",0,2,0,1,1,1,1,1,0"), true,
             "\"e@x\",\"Ann\",0,1,1,1,1,1,1,1,1\r\n"},
        Case{"minus_one", Line("\"e@x\",\"Ann\",-1,1,0,1,1,1,1,1,0"), true,
             "\"e@x\",\"Ann\",1,1,1,1,1,1,1,1,1\r\n"},
        Case{"beyond_16_bits", Line("\"e@x\",\"Ann\",0,1,0,1,1,1,1,1,99999"), true, kDefaultLine},
        Case{"fraction", Line("\"e@x\",\"Ann\",0,1.5,0,1,1,1,1,1,0"), true, kDefaultLine},
        Case{"quote_inside_the_author", Line("\"e@x\",\"Ann \"Bo\" Lee\",0,1,0,1,1,1,1,1,0"), false,
             Line("\"e@x\",\"Ann \"Bo\" Lee\",0,1,0,1,1,1,1,1,0")},
        // A quote followed by a comma ends the text early; the fields shift.
        Case{"quote_and_comma_inside_the_author",
             Line("\"e@x\",\"Ann \"Bo\", Lee\",0,1,0,1,1,1,1,1,0"), true, kDefaultLine},
        Case{"unreadable_file", kMixedLine, true, kDefaultLine, 0000, 0755, true},
        Case{"unwritable_folder_good_file", kMixedLine, false, kMixedLine, 0644, 0555},
        Case{"unwritable_folder_outdated_file", Line("\"e@x\""), true, kDefaultLine, 0644, 0555,
             true},
        Case{"missing_in_an_unwritable_folder", std::nullopt, true, kDefaultLine, 0644, 0555,
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both target folders are closed to writing after their files are in place, so the save has
// nowhere to put a new file. The settings differ from the stored line, so a write that got through
// would change the contents.
TEST(SettingsSaveFault, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    const SharedTempDir shared;
    ASSERT_FALSE(shared.path().empty());
    const std::string base = shared.path();
    const std::string folder = base + "/quillfen";
    const SettingsPaths paths{folder + "/html.cfg", base + "/local/html.cfg"};
    QDir().mkpath(QString::fromStdString(folder));
    QDir().mkpath(QString::fromStdString(base + "/local"));
    WriteAll(paths.main, kMixedLine);
    WriteAll(paths.local, kMixedLine);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(chmod((base + "/local").c_str(), 0555), 0);
    const ChildOutput child = RunInChild(
        [&paths] {
            Settings settings;
            settings.Author = "Changed";
            const IoResult result = SaveSettings(settings, paths, true);
            return std::string(result ? "saved\n" : "failed\n") + result.reason;
        },
        true);
    // The modes are restored before the next assertion, because a failed ASSERT leaves the test at
    // once and would leave the folders closed.
    chmod(folder.c_str(), 0755);
    chmod((base + "/local").c_str(), 0755);
    ASSERT_TRUE(child.ok) << child.status;
    EXPECT_TRUE(child.report.starts_with("failed\n" + paths.main + ": ")) << child.report;
    EXPECT_EQ(ReadAll(paths.main), kMixedLine);
    EXPECT_EQ(ReadAll(paths.local), kMixedLine);
}

}  // namespace
}  // namespace quillfen::testing
