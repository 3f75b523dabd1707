/*
 * Checks the search through all pages of a site, from the rows a user would see down to the
 * position of each match. The fixture writes a few pages, and its Search helper runs SearchSite,
 * collects the matches handed to the found callback and returns them with the summary. MatchesIn
 * is also tested directly on strings, for line numbers, shortened lines and every kind of line
 * end. The last tests cover files that cannot be read, links that lead astray, bad arguments and a
 * search stopped from outside.
 */
#include "maintenance/site_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

class SiteSearch : public ::testing::Test {
  protected:
    SiteSearch() {
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        WriteAll(site + "/index.html", "<TITLE>Home</TITLE>\r\n<P>Old address here\r\n<P>old\r\n");
        // Latin-1, as its META says: found through its decoded text.
        WriteAll(site + "/sub/latin.htm",
                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
                 "<P>Caf\xe9 old\n");
        // Holds three matches but is neither searched nor counted as skipped: the summaries below
        // speak of 1 skipped file, and that is picture.html.
        WriteAll(site + "/sub/notes.txt", "old old old");
        // The explicit 7 keeps the zero byte and what follows it. Without it the file would be
        // just "old", a text page with a match.
        WriteAll(site + "/picture.html", std::string("old\0old", 7));
    }

    // Every row the search gives, and the summary.
    std::pair<std::vector<std::string>, std::string> Search(const std::string& pattern,
                                                            FindOptions options = {}) {
        std::vector<std::string> rows;
        SiteSearchEvents events;
        // The matches arrive page by page while SearchSite runs; rows is read after it has
        // returned.
        events.found = [&](PageMatches&& page) {
            for (const SiteMatch& match : page.matches) {
                // The part in brackets is cut out by markStart and markLength, so a wrong mark
                // shows up in the row even where the line is right.
                rows.push_back(SiteMatchLine(page.relative, match) + " [" +
                               match.lineText.substr(match.markStart, match.markLength) + "]");
            }
        };
        const std::atomic<bool> stop{false};
        SiteSearchTotals totals;
        EXPECT_TRUE(SearchSite(site, pattern, options, events, stop, totals));
        return {rows, SiteSearchSummary(totals)};
    }

    std::string site = MakeTempDir();
};

TEST_F(SiteSearch, ListsEveryMatchOfEveryPageAsFindWouldFindIt) {
    // By default case is ignored, so Old and old both match. A UTF-8 pattern finds the Latin-1
    // page, whose rows come back in UTF-8. With wholeWord, "ol" finds nothing, since a d follows
    // it each time.
    const struct {
        const char* pattern;
        FindOptions options;
        std::vector<std::string> rows;
        const char* summary;
    } cases[] = {
        {"old",
         {},
         {"index.html:2: <P>Old address here [Old]", "index.html:3: <P>old [old]",
          "sub/latin.htm:2: <P>Caf\xc3\xa9 old [old]"},
         "3 matches in 2 pages; 1 file skipped"},
        {"old",
         {.matchCase = true},
         {"index.html:3: <P>old [old]", "sub/latin.htm:2: <P>Caf\xc3\xa9 old [old]"},
         "2 matches in 2 pages; 1 file skipped"},
        {"caf\xc3\xa9",
         {},
         {"sub/latin.htm:2: <P>Caf\xc3\xa9 old [Caf\xc3\xa9]"},
         "1 match in 1 page; 1 file skipped"},
        {"ol", {.wholeWord = true}, {}, "0 matches in 0 pages; 1 file skipped"},
        {"^<P>(\\w+)",
         {.regex = true},
         {"index.html:2: <P>Old address here [<P>Old]", "index.html:3: <P>old [<P>old]",
          // \\w is Find's: ASCII letters, digits and the underscore.
          "sub/latin.htm:2: <P>Caf\xc3\xa9 old [<P>Caf]"},
         "3 matches in 2 pages; 1 file skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto [rows, summary] = Search(c.pattern, c.options);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(summary, c.summary);
    }
}

TEST_F(SiteSearch, SaysWhereEachMatchStandsInThePage) {
    const std::string text = "one\r\ntwo old\rthree\nold " + std::string(400, 'x') + " old";
    const std::optional<TextQuery> query = TextQuery::Compile("old", {.matchCase = true});
    ASSERT_TRUE(query);
    const std::vector<SiteMatch> matches = MatchesIn(text, *query);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].line, 2u);
    EXPECT_EQ(matches[0].at, static_cast<Pos>(text.find("old")));
    EXPECT_EQ(matches[0].lineText, "two old");
    EXPECT_EQ(matches[1].line, 4u);
    // A long line is cut down around its match.
    const SiteMatch& last = matches[2];
    EXPECT_EQ(last.line, 4u);
    EXPECT_EQ(last.at, static_cast<Pos>(text.rfind("old")));
    EXPECT_LT(last.lineText.size(), 300u);
    EXPECT_TRUE(last.lineText.starts_with("\u2026xxx"));
    // The mark counts from the start of the shortened text, with the ellipsis and its three UTF-8
    // bytes included, not from the start of the page's line.
    EXPECT_EQ(last.lineText.substr(last.markStart, last.markLength), "old");
}

// Pages with LF line ends only have their lines counted eight bytes at a
// time: every line length around that stride, empty lines, several matches
// on a line and matches that are line ends or stand at them.
TEST_F(SiteSearch, CountsTheLinesOfAPageWithLineFeedsOnly) {
    std::string text;
    for (int length = 0; length < 40; ++length) {
        for (int i = 0; i < length; ++i) {
            // An a at every fifth place, x between: length 7 gives "axxxxax". Lines run from 0 to
            // 39 characters, so the text begins with an empty line.
            text += i % 5 == 0 ? 'a' : 'x';
        }
        text += '\n';
    }
    // No line feed at the end, so the last line, the 41st, is closed by the end of the text.
    text += "a tail a";
    // "\n" matches a line end itself, which belongs to the line it closes. "x\na" runs over into
    // the next line, and is expected under the line where it starts.
    for (const char* pattern : {"a", "x+a?", "^", "$", "\n", "^$", "x\na"}) {
        SCOPED_TRACE(pattern);
        const std::optional<TextQuery> query =
            TextQuery::Compile(pattern, {.matchCase = true, .regex = true});
        ASSERT_TRUE(query);
        const std::vector<SiteMatch> matches = MatchesIn(text, *query);
        ASSERT_FALSE(matches.empty());
        for (const SiteMatch& match : matches) {
            const std::size_t at = std::size_t(match.at);
            // The search goes back from the byte before the match, so that a match on a line feed
            // does not take that one for the start of its line. At 0 there is no byte before, and
            // the next line sets the start to 0.
            const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
            const std::size_t lineStart = at == 0 || start == std::string::npos ? 0 : start + 1;
            // On the last line find gives npos, the largest value, and min turns it into the end
            // of the text.
            const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
            EXPECT_EQ(match.line,
                      1 + std::size_t(std::count(text.begin(), text.begin() + long(at), '\n')))
                << "at " << at;
            EXPECT_EQ(match.lineText, text.substr(lineStart, lineEnd - lineStart)) << "at " << at;
            EXPECT_EQ(match.markStart, at - lineStart);
        }
    }
}

TEST_F(SiteSearch, SkipsWhatItCannotReadAndFailsOnlyForTheFolderOrThePattern) {
    WriteAll(site + "/locked.html", "old");
    ASSERT_EQ(chmod((site + "/locked.html").c_str(), 0), 0);
    QDir().mkpath(QString::fromStdString(site + "/../outside"));
    WriteAll(site + "/../outside/other.html", "old");
    // Resolved from sub, this leads to the outside folder beside the site. The next link leads
    // from sub back up to the site itself, which would be searched again without end.
    ASSERT_EQ(symlink("../../outside", (site + "/sub/out").c_str()), 0);
    ASSERT_EQ(symlink("..", (site + "/sub/back").c_str()), 0);
    SiteSearchTotals totals;
    const std::atomic<bool> stop{false};
    // Events without a callback are accepted, even though there are pages that match.
    ASSERT_TRUE(SearchSite(site, "old", {}, {}, stop, totals));
    std::vector<std::string> skipped;
    for (const SkippedFile& file : totals.skipped) {
        skipped.push_back(file.relative + ": " + file.reason);
    }
    std::vector<std::string> expected = {"picture.html: not a text file",
                                         "sub/back: symbolic-link loop",
                                         "sub/out: symbolic link out of the folder"};
    // Root can read a file whatever its mode, so locked.html is skipped only for other users. It
    // goes first because the list is in order of name.
    if (geteuid() != 0) {
        expected.insert(expected.begin(), "locked.html: Permission denied");
    }
    EXPECT_EQ(skipped, expected);

    EXPECT_FALSE(SearchSite(site + "/none", "old", {}, {}, stop, totals));
    // An unclosed group does not compile, and the result has to carry a reason to show.
    const IoResult bad = SearchSite(site, "(", {.regex = true}, {}, stop, totals);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.reason.empty());
}

TEST_F(SiteSearch, StopsWhenToldTo) {
    for (int i = 0; i < 50; ++i) {
        WriteAll(site + "/page" + std::to_string(i) + ".html", "old");
    }
    // Told before the first page: nothing is searched.
    const std::atomic<bool> stop{true};
    std::size_t pages = 0;
    SiteSearchEvents events;
    events.found = [&](PageMatches&&) { ++pages; };
    SiteSearchTotals totals;
    // Being stopped is no failure: the call succeeds, and cancelled tells the difference.
    ASSERT_TRUE(SearchSite(site, "old", {}, events, stop, totals));
    EXPECT_TRUE(totals.cancelled);
    EXPECT_EQ(pages, 0u);
    // No skipped files are mentioned, since picture.html was not reached either.
    EXPECT_EQ(SiteSearchSummary(totals), "0 matches in 0 pages; cancelled");
}

}  // namespace
}  // namespace quillfen::testing
