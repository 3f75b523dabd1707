/*
 * Builds a small web site in a temporary folder and checks what the link checker says of it: first
 * as data, then as single lines of text, then through the command. The fixture writes the pages
 * afresh for each test, and CheckSiteLinks fills a LinkReport with broken, remote and skipped
 * entries. The line and summary functions turn that report into the text that RunCheckLinks is
 * expected to print. The expected line numbers and totals depend on the exact bytes of the pages,
 * so changing a page means recounting them.
 */
#include "maintenance/link_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <sstream>
#include <string>
#include <vector>

#include "maintenance/check_links_command.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// A small site with a reference of every kind, each on its own line.
class SiteLinks : public ::testing::Test {
  protected:
    SiteLinks() {
        // mkpath makes missing parents too, so /site itself needs no entry here.
        for (const char* folder : {"/site/img", "/site/sub"}) {
            QDir().mkpath(QString::fromStdString(root + folder));
        }
        // The numbers at the right are the page's own lines, which the tests expect in the
        // reports. A tag broken over several lines moves the count: the one marked 21-23 has two
        // line ends inside it, so the next link is on 24. The links inside the comment on 17 and
        // the SCRIPT on 18 must be neither reported nor counted.
        Write("index.html",
              "<HTML><HEAD><TITLE>Home</TITLE>\r\n"                                    // 1
              "<LINK REL=stylesheet HREF=\"style.css\">\r\n"                           // 2
              "</HEAD><BODY BACKGROUND=\"img/back.gif\"><A NAME=top></A>\r\n"          // 3
              "<A HREF=\"about.html\">about</A>\r\n"                                   // 4
              "<A HREF=\"gone.html\">gone</A>\r\n"                                     // 5
              "<IMG SRC=\"img/Logo.GIF\">\r\n"                                         // 6
              "<A HREF=\"about.html#team\">team</A>\r\n"                               // 7
              "<A HREF=\"about.html#nowhere\">nowhere</A>\r\n"                         // 8
              "<A HREF=\"#top\">top</A> <a href='#bottom'>bottom</a>\r\n"              // 9
              "<A HREF=\"../outside.html\">out</A>\r\n"                                // 10
              "<A HREF=\"file:///home/pat/site/about.html\">file</A>\r\n"              // 11
              "<A HREF=\"C:\\site\\about.html\">drive</A>\r\n"                         // 12
              "<A HREF=\"http://example.org/\">web</A>\r\n"                            // 13
              "<A HREF=\"mailto:pat@example.org\">mail</A>\r\n"                        // 14
              "<A HREF=\"sub/\">sub</A> <A HREF=\"about.html?x=1&amp;y=2\">q</A>\r\n"  // 15
              "<A HREF=\"my%20page.html\">spaced</A>\r\n"                              // 16
              "<!-- <A HREF=\"commented.html\"> -->\r\n"                               // 17
              "<SCRIPT>document.write('<a href=\"scripted.html\">')</SCRIPT>\r\n"      // 18
              "<TABLE><TR><TD BACKGROUND=missing.gif>cell</TD></TR></TABLE>\r\n"       // 19
              "<FRAME SRC='sub/frame.html'> <AREA HREF=\"/about.html\">\r\n"           // 20
              "<A\r\nHREF=\r\n\"latin.html#caf%C3%A9\">caf\xc3\xa9</A>\r\n"            // 21-23
              "<A HREF=\"latin.html#cafe\">cafe</A>\r\n"                               // 24
              "</BODY></HTML>\r\n");
        Write("about.html", "<TITLE>About</TITLE>\n<H2 ID=\"team\">Team</H2>\n");
        // Empty is enough here: a reference without a # only needs its file to exist.
        Write("style.css", "");
        Write("img/back.gif", "GIF89a");
        // Lower case on disk against img/Logo.GIF in the page, which gives LetterCase rather than
        // Missing.
        Write("img/logo.gif", "GIF89a");
        // The link spells the space as %20, so this page is found only if the reference is
        // percent-decoded first.
        Write("my page.html", "<TITLE>Spaced</TITLE>");
        Write("sub/frame.html", "<TITLE>Frame</TITLE>");
        // Its anchor is in Latin-1, the link to it in UTF-8.
        Write("latin.html",
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">"
              "<A NAME=\"caf\xe9\">caf\xe9</A>");
        // Relative references start from the BASE, which is the site's folder.
        Write("sub/based.html",
              "<BASE HREF=\"../\">\r<A HREF=\"about.html\">about</A>\r"
              "<A HREF=\"frame.html\">frame</A>\r<A HREF=\"../../up.html\">up</A>\r");
        // A remote BASE makes every relative reference remote.
        Write("sub/remote.html",
              "<BASE HREF=\"http://example.org/site/\">\n<A HREF=\"x.html\">x</A>\n");
        // The length is given because a string made from the literal alone would stop at the first
        // zero byte: 6 characters and 3 zero bytes make 9.
        Write("binary.html", std::string("GIF89a\0\0\0", 9));
        // A relative target is resolved from the folder that holds the link, so this one leads
        // back to sub itself, and following it blindly would give sub/loop/loop and so on.
        EXPECT_EQ(symlink(".", (root + "/site/sub/loop").c_str()), 0);
        EXPECT_EQ(symlink("self.html", (root + "/site/self.html").c_str()), 0);
    }

    void Write(const std::string& name, const std::string& bytes) {
        WriteAll(root + "/site/" + name, bytes);
    }

    // Members are initialized in the order they are declared, before the constructor's body runs,
    // so root has to stand above site, which is built from it.
    std::string root = MakeTempDir();
    std::string site = root + "/site";
};

TEST_F(SiteLinks, FindsEveryKindOfBrokenReference) {
    LinkReport report;
    ASSERT_TRUE(CheckSiteLinks(site, report));
    const struct {
        const char* page;
        std::size_t line;
        // The text as the page has it, not the path it leads to: ../../up.html stays as it is
        // although a BASE applies to it.
        const char* reference;
        LinkFault fault;
        // For LetterCase the name found on disk, for NoAnchor the page that lacks the anchor,
        // otherwise empty.
        const char* detail;
    } expected[] = {
        {"index.html", 5, "gone.html", LinkFault::Missing, ""},
        {"index.html", 6, "img/Logo.GIF", LinkFault::LetterCase, "img/logo.gif"},
        {"index.html", 8, "about.html#nowhere", LinkFault::NoAnchor, "about.html"},
        {"index.html", 9, "#bottom", LinkFault::NoAnchor, "index.html"},
        {"index.html", 10, "../outside.html", LinkFault::LeavesSite, ""},
        {"index.html", 11, "file:///home/pat/site/about.html", LinkFault::FilePath, ""},
        {"index.html", 12, "C:\\site\\about.html", LinkFault::FilePath, ""},
        {"index.html", 19, "missing.gif", LinkFault::Missing, ""},
        {"index.html", 24, "latin.html#cafe", LinkFault::NoAnchor, "latin.html"},
        {"sub/based.html", 3, "frame.html", LinkFault::Missing, ""},
        {"sub/based.html", 4, "../../up.html", LinkFault::LeavesSite, ""},
    };
    // This has to stop the test on a mismatch, because the loop indexes report.broken by the size
    // of expected. The order counts too: by page, then by line.
    ASSERT_EQ(report.broken.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].reference);
        const BrokenLink& broken = report.broken[i];
        EXPECT_EQ(broken.place.page, expected[i].page);
        EXPECT_EQ(broken.place.line, expected[i].line);
        EXPECT_EQ(broken.place.reference, expected[i].reference);
        EXPECT_EQ(broken.fault, expected[i].fault);
        EXPECT_EQ(broken.detail, expected[i].detail);
    }

    std::vector<std::string> remote;
    for (const LinkPlace& place : report.remote) {
        remote.push_back(RemoteLinkLine(place));
    }
    // The remote BASE is listed as a link of its own, and x.html is shown as written, not joined
    // to that BASE.
    EXPECT_EQ(remote, (std::vector<std::string>{
                          "index.html:13: http://example.org/",
                          "index.html:14: mailto:pat@example.org",
                          "sub/remote.html:1: http://example.org/site/",
                          "sub/remote.html:2: x.html",
                      }));

    std::vector<std::string> skipped;
    for (const SkippedFile& file : report.skipped) {
        skipped.push_back(SkippedLine(file));
    }
    // The order is by name, not by reason, and a skipped folder link stands in the same list as
    // skipped pages.
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "binary.html: skipped: not a text file",
                           "self.html: skipped: symbolic-link loop",
                           "sub/loop: skipped: symbolic-link loop",
                       }));
    // index.html has 20 local references, sub/based.html 4, the others none.
    EXPECT_EQ(LinkSummary(report),
              "7 pages, 24 local links: 11 broken; 4 remote links not fetched; 3 files skipped");
}

TEST_F(SiteLinks, SaysWhyInOneLinePerReference) {
    LinkReport report;
    ASSERT_TRUE(CheckSiteLinks(site, report));
    // The loop below reads the first six entries, so a shorter list has to end the test here.
    ASSERT_GE(report.broken.size(), 6u);
    const char* lines[] = {
        "index.html:5: gone.html \u2014 no such file or folder",
        "index.html:6: img/Logo.GIF \u2014 found only as img/logo.gif, in another letter case: "
        "it breaks on a server that tells case apart",
        "index.html:8: about.html#nowhere \u2014 no NAME= or ID= \"nowhere\" in about.html",
        "index.html:9: #bottom \u2014 no NAME= or ID= \"bottom\" in index.html",
        "index.html:10: ../outside.html \u2014 leads out of the site folder",
        "index.html:11: file:///home/pat/site/about.html \u2014 an absolute file path, which will "
        "not exist on the server",
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(BrokenLinkLine(report.broken[i]), lines[i]);
    }
}

TEST_F(SiteLinks, CommandPrintsTheLinesAndTellsByItsStatus) {
    std::ostringstream out;
    std::ostringstream err;
    // Status 1 tells that broken links were found. The "--" ends the options, and the folder after
    // it is still accepted.
    EXPECT_EQ(RunCheckLinks({"--", site}, out, err), 1);
    const std::string printed = out.str();
    // Broken links open the output without a heading, while the remote ones get their own, and the
    // summary closes it.
    EXPECT_TRUE(printed.starts_with("index.html:5: gone.html \u2014 no such file or folder\n"))
        << printed;
    EXPECT_NE(printed.find("\nRemote links, not fetched:\nindex.html:13: http://example.org/\n"),
              std::string::npos);
    EXPECT_NE(printed.find("\nbinary.html: skipped: not a text file\n"), std::string::npos);
    EXPECT_TRUE(printed.ends_with(
        "\n7 pages, 24 local links: 11 broken; 4 remote links not fetched; 3 files skipped\n"));
    EXPECT_EQ(err.str(), "");

    QDir().mkpath(QString::fromStdString(root + "/clean"));
    // One local link, whose anchor is the unquoted ID=x in b.html, and one remote link. A remote
    // link does not raise the status, so 0 is expected.
    WriteAll(root + "/clean/a.html", "<A HREF=\"b.html#x\">b</A> <A HREF=\"https://x.org\">");
    WriteAll(root + "/clean/b.html", "<P ID=x>");
    // The stream still holds the first run's output, which would make the exact comparison below
    // fail.
    out.str("");
    EXPECT_EQ(RunCheckLinks({root + "/clean"}, out, err), 0);
    // With nothing skipped the summary drops that part, and a count of one takes the singular.
    EXPECT_EQ(out.str(),
              "Remote links, not fetched:\na.html:1: https://x.org\n"
              "2 pages, 1 local link: 0 broken; 1 remote link not fetched\n");

    // Status 2 is for a command that could not run, apart from 1 for broken links. The folder none
    // is not created, so its message ends with the system's reason.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } refused[] = {
        {{}, "--check-links: name one folder\n"},
        {{site, site}, "--check-links: name one folder\n"},
        {{"--dry-run", site}, "--check-links: unknown option --dry-run\n"},
        {{root + "/none"},
         "--check-links: cannot read the folder " + root + "/none: No such file or directory\n"},
    };
    for (const auto& c : refused) {
        // err gathers the text of successive calls, so it is emptied to compare one message at a
        // time.
        err.str("");
        EXPECT_EQ(RunCheckLinks(c.arguments, out, err), 2);
        EXPECT_EQ(err.str(), c.error);
    }
}

}  // namespace
}  // namespace quillfen::testing
