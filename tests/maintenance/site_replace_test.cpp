/*
 * Checks replacing text across a site's pages and taking the last such run back. ReplacedText is
 * tried on plain strings first; the fixture then writes real pages and hands ReplaceInSite a job,
 * an undo store and a test for pages that are open with changes. The run reports what it replaced
 * and what it left, and the undo store later uses what it kept to restore the pages. Undo skips a
 * page that has changed since or is open with changes, and it reaches back one run only.
 */
#include "maintenance/site_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

timespec ModifiedAt(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
}

TEST(ReplacedText, ReplacesAsReplaceAllWithThePagesLineEnd) {
    // In a regex replacement, \n becomes the given line end, so with CrLf "<HR>\n<P>" is written
    // as "<HR>\r\n<P>". The pattern x* matches the empty string before a, before b and at the end
    // of "ab", which gives "-a-b-" and a count of 3.
    const struct {
        const char* text;
        const char* pattern;
        FindOptions options;
        const char* replacement;
        LineEnd lineEnd;
        const char* expected;
        std::size_t count;
    } cases[] = {
        {"old and OLD\r\n", "old", {}, "new", LineEnd::CrLf, "new and new\r\n", 2},
        {"old and OLD", "old", {.matchCase = true}, "new", LineEnd::CrLf, "new and OLD", 1},
        {"<P>a\n<P>b\n",
         "<P>(\\w)",
         {.regex = true},
         "<P>\\1\\n<BR>",
         LineEnd::Lf,
         "<P>a\n<BR>\n<P>b\n<BR>\n",
         2},
        {"<P>a\r\n", "<P>", {.regex = true}, "<HR>\\n<P>", LineEnd::CrLf, "<HR>\r\n<P>a\r\n", 1},
        {"x\ry", "x", {.regex = true}, "x\\n", LineEnd::Cr, "x\r\ry", 1},
        {"ab", "x*", {.regex = true}, "-", LineEnd::Lf, "-a-b-", 3},
        {"nothing here", "old", {}, "new", LineEnd::CrLf, "nothing here", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::optional<TextQuery> query = TextQuery::Compile(c.pattern, c.options);
        ASSERT_TRUE(query);
        // A value no case expects, so the case without a match shows that 0 is really written and
        // not just left over.
        std::size_t count = 99;
        EXPECT_EQ(ReplacedText(c.text, *query, c.replacement, c.lineEnd, count), c.expected);
        EXPECT_EQ(count, c.count);
        // The same text as Replace All in the page, where no line end is
        // written.
        if (std::string_view(c.replacement).find("\\n") == std::string_view::npos) {
            EXPECT_EQ(query->ReplaceAll(c.text, c.replacement).count, Pos(c.count));
        }
    }
}

class SiteReplaceTest : public ::testing::Test {
  protected:
    SiteReplaceTest() {
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        WriteAll(site + "/a.html", "<P>old one\r\n<P>old two\r\n");
        WriteAll(site + "/sub/latin.html",
                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
                 "<P>Caf\xe9 old\n");
        WriteAll(site + "/same.html", "<P>old\r\n");
        WriteAll(site + "/held.html", "<P>old\r\n");
    }

    SiteReplace Job(std::vector<std::string> names, const char* replacement = "new") {
        // The pattern is always "old"; the tests vary the pages and the replacement.
        SiteReplace job{site, "old", replacement, {}, {}};
        for (const std::string& name : names) {
            // Each page gets its full path and its name within the site. The 1 is the same for
            // every page, yet the run reports 2 matches for a.html.
            job.pages.push_back({site + "/" + name, name, 1});
        }
        return job;
    }

    std::string site = MakeTempDir();
    // The store hangs from a temporary folder of its own, outside the site, so the kept originals
    // are not among the site's pages.
    SiteUndoStore undo{MakeTempDir() + "/quillfen/site-undo"};
};

TEST_F(SiteReplaceTest, WritesEachPageInItsOwnEncodingAndKeepsTheOriginals) {
    const std::string latin = ReadAll(site + "/sub/latin.html");
    const timespec sameTime = ModifiedAt(site + "/same.html");
    SiteReplace job = Job({"a.html", "sub/latin.html", "held.html"});
    // The job's text is UTF-8. The page that declares ISO-8859-1 must receive the one byte E9 for
    // the last letter, while a.html receives the two bytes C3 A9.
    job.replacement = "caf\xc3\xa9";
    ReplaceOutcome outcome;
    // The predicate is given full paths. It names held.html as open with changes, so that page
    // must stay as it is on disk.
    ASSERT_TRUE(ReplaceInSite(
        job, undo, [&](const std::string& path) { return path == site + "/held.html"; }, outcome));
    EXPECT_EQ(ReadAll(site + "/a.html"), "<P>caf\xc3\xa9 one\r\n<P>caf\xc3\xa9 two\r\n");
    // The last 4 bytes are "old" and the line feed; all before them, with its own E9 byte, must
    // come through unchanged.
    EXPECT_EQ(ReadAll(site + "/sub/latin.html"), latin.substr(0, latin.size() - 4) + "caf\xe9\n");
    EXPECT_EQ(ReadAll(site + "/held.html"), "<P>old\r\n");
    EXPECT_EQ(outcome.matches, 3u);
    ASSERT_EQ(outcome.replaced.size(), 2u);
    EXPECT_EQ(outcome.replaced[0].matches, 2u);
    ASSERT_EQ(outcome.left.size(), 1u);
    EXPECT_EQ(outcome.left[0].relative, "held.html");
    EXPECT_EQ(outcome.left[0].reason, "open with unsaved changes");
    // A page no match changes keeps its time; so does one not asked for.
    ReplaceOutcome none;
    // Replacing old with old finds a match but yields the same text, so the page must not be
    // written again.
    ASSERT_TRUE(ReplaceInSite(Job({"same.html"}, "old"), undo, {}, none));
    EXPECT_TRUE(none.replaced.empty());
    EXPECT_EQ(none.left[0].reason, "no match changes it");
    EXPECT_EQ(ModifiedAt(site + "/same.html").tv_nsec, sameTime.tv_nsec);

    struct stat info {};
    ASSERT_EQ(stat(undo.Folder().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may enter the
    // folder with the kept originals.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SiteReplaceTest, UndoGivesBackThePagesStillAsTheRunLeftThem) {
    const std::string a = ReadAll(site + "/a.html");
    const std::string latin = ReadAll(site + "/sub/latin.html");
    ReplaceOutcome outcome;
    ASSERT_TRUE(ReplaceInSite(Job({"a.html", "sub/latin.html", "same.html"}), undo, {}, outcome));
    ASSERT_EQ(outcome.replaced.size(), 3u);
    EXPECT_TRUE(undo.HasRun());
    // Changed since by someone else: left alone.
    WriteAll(site + "/same.html", "<P>mine now\r\n");

    SiteUndoOutcome undone;
    ASSERT_TRUE(undo.Undo({}, undone));
    EXPECT_EQ(ReadAll(site + "/a.html"), a);
    EXPECT_EQ(ReadAll(site + "/sub/latin.html"), latin);
    EXPECT_EQ(ReadAll(site + "/same.html"), "<P>mine now\r\n");
    // Restored pages are named by full path, in the order of the job.
    EXPECT_EQ(undone.restored,
              (std::vector<std::string>{site + "/a.html", site + "/sub/latin.html"}));
    ASSERT_EQ(undone.left.size(), 1u);
    EXPECT_EQ(undone.left[0],
              std::make_pair(site + "/same.html", std::string("changed since the replace")));
    // Only the last run is kept, and once.
    EXPECT_FALSE(undo.HasRun());
}

TEST_F(SiteReplaceTest, UndoLeavesAPageOpenWithChanges) {
    const std::string a = ReadAll(site + "/a.html");
    ReplaceOutcome outcome;
    ASSERT_TRUE(ReplaceInSite(Job({"a.html", "same.html"}), undo, {}, outcome));
    // A second run is what Undo puts back.
    ASSERT_TRUE(ReplaceInSite(Job({"held.html"}), undo, {}, outcome));
    SiteUndoOutcome undone;
    ASSERT_TRUE(
        undo.Undo([&](const std::string& path) { return path == site + "/held.html"; }, undone));
    EXPECT_TRUE(undone.restored.empty());
    ASSERT_EQ(undone.left.size(), 1u);
    EXPECT_EQ(undone.left[0].second, "open with unsaved changes");
    EXPECT_EQ(ReadAll(site + "/held.html"), "<P>new\r\n");
    EXPECT_NE(ReadAll(site + "/a.html"), a);
}

}  // namespace
}  // namespace quillfen::testing
