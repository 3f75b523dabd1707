#include "maintenance/site_update.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Passed in as today's date, so the expected lines do not depend on the day of the run.
const std::string kToday = "Friday, December 20, 1996";

TEST(UpdateFiles, GivesTheResultsInTheOrderOfThePagesAndStopsWhenAsked) {
    const std::string site = MakeTempDir();
    const std::string page = "<TITLE>A</TITLE><ADDRESS>old</ADDRESS>";
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        paths.push_back(site + "/p" + std::to_string(i) + ".html");
        // Every third page has neither body nor address and so comes out unchanged: 100 of the
        // 300.
        WriteAll(paths.back(), i % 3 == 0 ? std::string("<P>no address") : page);
    }
    paths.push_back(site + "/missing.html");
    Settings settings;
    std::size_t lastDone = 0;
    const std::vector<PageResult> all =
        UpdateFiles(paths, settings, kToday, false, [&](std::size_t done) {
            EXPECT_GE(done, lastDone);
            lastDone = done;
            return true;
        });
    ASSERT_EQ(all.size(), paths.size());
    for (std::size_t i = 0; i < 300; ++i) {
        EXPECT_EQ(all[i].path, paths[i]);
        EXPECT_EQ(all[i].outcome, i % 3 == 0 ? PageOutcome::Unchanged : PageOutcome::Changed) << i;
    }
    EXPECT_EQ(all.back().outcome, PageOutcome::Failed);

    // Stopped: what was started is finished, nothing after it begun.
    for (std::size_t i = 0; i < 300; ++i) {
        // The pages are made alike and changeable again, so a file that differs afterwards is one
        // that was worked on.
        WriteAll(paths[i], page);
    }
    // Refused at the first question, the call begins no page.
    EXPECT_TRUE(
        UpdateFiles(paths, settings, kToday, false, [](std::size_t) { return false; }).empty());
    const std::vector<PageResult> some =
        UpdateFiles(paths, settings, kToday, false, [](std::size_t done) { return done < 10; });
    EXPECT_GE(some.size(), 10u);
    // The results cover an unbroken run from the first page: with 12 of them, p0 to p11 have
    // changed and p12 onwards are as written above.
    for (std::size_t i = 0; i < 300; ++i) {
        EXPECT_EQ(ReadAll(paths[i]) != page, i < some.size()) << i;
    }
}

TEST(FindPages, FindsHtmAndHtmlFilesInEverySubfolderInOrder) {
    const std::string site = MakeTempDir();
    // folder.html is a folder with a page's name: it must be searched and not listed. Among the
    // files, a.HTML shows that case does not matter and page.html.bak that the ending must come
    // last.
    for (const char* folder : {"/b", "/b/deeper", "/folder.html"}) {
        QDir().mkpath(QString::fromStdString(site + folder));
    }
    for (const char* file : {"/z.htm", "/a.HTML", "/notes.txt", "/page.html.bak", "/b/c.html",
                             "/b/deeper/d.htm", "/folder.html/e.html"}) {
        WriteAll(site + file, "x");
    }
    std::vector<std::string> pages;
    ASSERT_TRUE(FindPages(site, pages));
    EXPECT_EQ(pages, (std::vector<std::string>{site + "/a.HTML", site + "/b/c.html",
                                               site + "/b/deeper/d.htm",
                                               site + "/folder.html/e.html", site + "/z.htm"}));
    EXPECT_FALSE(FindPages(site + "/none", pages));
}

// Update Site's walk never follows a link out of the folder or to a file
// that is no page, and writes a page reached under two names once; each
// such entry is listed as skipped.
TEST(FindPages, ListsLinksOutOfTheFolderOrToNoPageAsSkipped) {
    const std::string outside = MakeTempDir();
    const std::string site = MakeTempDir();
    QDir().mkpath(QString::fromStdString(site + "/sub"));
    QDir().mkpath(QString::fromStdString(outside + "/folder"));
    WriteAll(outside + "/notes.txt", "<ADDRESS></ADDRESS>");
    WriteAll(outside + "/folder/far.html", "x");
    WriteAll(site + "/sub/real.html", "x");
    WriteAll(site + "/sub/notes.txt", "x");
    const struct {
        const char* name;
        std::string target;
    } links[] = {
        {"/sub/index.html", outside + "/notes.txt"},
        {"/sub/near.html", "real.html"},
        {"/sub/text.html", "notes.txt"},
        {"/linked", outside + "/folder"},
    };
    for (const auto& link : links) {
        ASSERT_EQ(::symlink(link.target.c_str(), (site + link.name).c_str()), 0) << link.name;
    }
    std::vector<std::string> pages;
    std::vector<PageResult> skipped;
    ASSERT_TRUE(FindPages(site, pages, &skipped));
    EXPECT_EQ(pages, std::vector<std::string>{site + "/sub/real.html"});
    std::vector<std::string> lines;
    for (const PageResult& result : skipped) {
        lines.push_back(ResultLine(result, false));
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  site + "/linked: skipped: symbolic link out of the folder",
                  site + "/sub/index.html: skipped: symbolic link out of the folder",
                  site + "/sub/near.html: skipped: the same file as " + site + "/sub/real.html",
                  site + "/sub/text.html: skipped: symbolic link to a file that is not a .htm or "
                         ".html page"}));
}

}  // namespace
}  // namespace quillfen::testing
