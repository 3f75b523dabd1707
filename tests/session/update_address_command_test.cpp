// quillfen --update-address measured against the session: each page must come
// out as Tools > Update Address leaves it with the page open.
#include "maintenance/update_address_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_buffer.h"
#include "maintenance/site_update.h"
#include "session/document_session.h"
#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Given both to the command and to the session that plays the open page, so the "Revised" text
// agrees on either side and a second run has no new date to write.
const std::string kToday = "Friday, December 20, 1996";

class UpdateAddressCommand : public ::testing::Test {
  protected:
    // The members below have their initial values before this body runs, so site and paths can be
    // used here. The settings line must be in place before the first Run; tests that need other
    // settings replace it with UseSettings.
    UpdateAddressCommand() {
        QDir().mkpath(QString::fromStdString(site + "/config"));
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        UseSettings("\"pat@example.org\",\"Pat Lee\",1,1,1,1,1,1,1,1,1\r\n");
    }

    void UseSettings(const std::string& line) { WriteAll(paths.main, line); }

    // Empties both streams first, so that after a call out and err hold the text of that run alone
    // and a test may call Run several times. The return value is the exit status: the tests expect
    // 0, 1 for failed pages and 2 for a wrong command line.
    int Run(const std::vector<std::string>& arguments) {
        out.str("");
        err.str("");
        return RunUpdateAddress(arguments, paths, kToday, out, err);
    }

    // The page as the program saves it after opening it and choosing Tools >
    // Update Address.
    std::string AsTheOpenPage(const std::string& page) {
        // The session works on a copy, so the file the command has written stays as it is for the
        // comparison.
        const std::string copy = site + "/copy.html";
        WriteAll(copy, page);
        Settings settings;
        std::string line;
        // Reads the same settings file that Run hands to the command, so after UseSettings both
        // sides build the address line from the same values.
        EXPECT_TRUE(ReadFileBytes(paths.main, line));
        EXPECT_TRUE(ParseSettingsLine(line, settings));
        TextBuffer buffer;
        TitleStore title;
        ScriptedPrompts prompts;
        Document document(buffer, prompts);
        DocumentSession session(document, settings, title, prompts,
                                {[](const std::string&) {}, [] {}, [] { return kToday; }});
        // OpenDocument takes no argument; the page to open has to be left in PendingOpenPath
        // before the call.
        session.PendingOpenPath = copy;
        session.OpenDocument();
        session.UpdateAddressLine();
        return buffer.PageBytes().value_or("<cannot be written>");
    }

    // Must stay declared before paths, whose initializer uses it: members are initialized in the
    // order of declaration.
    std::string site = MakeTempDir();
    SettingsPaths paths{site + "/config/html.cfg", site + "/html.cfg"};
    std::ostringstream out;
    std::ostringstream err;
};

// The four pages differ in what the address line has to work with: an old element and a title
// broken over two lines, a body without an element, a blank title with an empty element, and
// neither body nor element. Only the last is left unchanged.
TEST_F(UpdateAddressCommand, WritesEachPageAsUpdateAddressDoesWithThePageOpen) {
    const struct {
        const char* name;
        std::string page;
        const char* outcome;
    } cases[] = {
        {"old.html",
         "<HTML>\r\n<HEAD>\r\n<TITLE>Home\r\nPage</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
         "<ADDRESS>old line</ADDRESS>\r\n</BODY>\r\n</HTML>",
         "changed"},
        {"none.htm", "<html><title>Notes</title><body>\r\n<p>x</p>\r\n</body></html>", "changed"},
        {"blank.html", "<TITLE> </TITLE><BODY><ADDRESS></ADDRESS></BODY>", "changed"},
        {"nobody.html", "<TITLE>Bare</TITLE><P>no body, no address", "unchanged"},
    };
    // Report lines are expected in the order of the arguments, so both are built in the same loop.
    std::vector<std::string> arguments;
    std::string expectedOut;
    for (const auto& c : cases) {
        const std::string path = site + "/sub/" + c.name;
        WriteAll(path, c.page);
        arguments.push_back(path);
        expectedOut += path + ": " + c.outcome + "\n";
    }
    EXPECT_EQ(Run(arguments), 0) << err.str();
    EXPECT_EQ(out.str(), expectedOut + "4 pages: 3 changed, 1 unchanged, 0 failed\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(site + "/sub/" + c.name), AsTheOpenPage(c.page));
    }
    // A literal check beside the comparison above, which would also pass if command and session
    // were wrong in the same way. It shows the line break inside the title turned into one space.
    EXPECT_NE(ReadAll(site + "/sub/old.html").find("<ADDRESS>Home Page / Pat Lee / "),
              std::string::npos);

    // A second run finds nothing to change.
    EXPECT_EQ(Run(arguments), 0);
    EXPECT_NE(out.str().find("4 pages: 0 changed, 4 unchanged, 0 failed\n"), std::string::npos)
        << out.str();
}

// The settings hold the author's name in UTF-8. The Latin-1 page must get it as single bytes, C3
// A9 becoming E9, while the page that declares no charset gets the UTF-8 bytes unchanged. The line
// end after the new element follows the page too: CR LF in the first, LF alone in the second.
TEST_F(UpdateAddressCommand, KeepsEachPagesOwnEncodingAndLineEnd) {
    // The literal is split before "ez" because a hex escape takes in every hex digit that follows,
    // and "e" is one. The last two flags are 0, and the expected lines end after the name, with no
    // mail link or date.
    UseSettings(
        "\"\",\"Jos\xc3\xa9 N\xc3\xba\xc3\xb1"
        "ez\",1,1,1,1,1,1,1,0,0\r\n");
    const struct {
        const char* name;
        std::string page;
        std::string line;  // the address element as the file holds it afterwards
    } cases[] = {
        {"latin1.html",
         "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
         "charset=iso-8859-1\">\r\n<TITLE>Caf\xe9</TITLE></HEAD>\r\n<BODY>\r\n"
         "<P>cr\xe8me br\xfbl\xe9"
         "e\r\n</BODY></HTML>\r\n",
         "<ADDRESS>Caf\xe9 / Jos\xe9 N\xfa\xf1"
         "ez</ADDRESS>\r\n</BODY>"},
        {"unix.html", "<html>\n<title>Plain</title>\n<body>\n<p>text\n</body>\n</html>\n",
         "<ADDRESS>Plain / Jos\xc3\xa9 N\xc3\xba\xc3\xb1"
         "ez</ADDRESS>\n</body>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = site + "/" + c.name;
        WriteAll(path, c.page);
        EXPECT_EQ(Run({path}), 0) << err.str();
        const std::string written = ReadAll(path);
        EXPECT_NE(written.find(c.line), std::string::npos) << written;
        EXPECT_EQ(written, AsTheOpenPage(c.page));
    }
}

// Two ways to leave a page alone, both with exit status 0. The page holds an address element that
// would be rewritten otherwise, so finding its text unchanged means something.
TEST_F(UpdateAddressCommand, DryRunAndTheSettingOffWriteNothing) {
    const std::string page = site + "/page.html";
    const std::string text = "<TITLE>A</TITLE><ADDRESS>old</ADDRESS>";
    WriteAll(page, text);

    EXPECT_EQ(Run({"--dry-run", page}), 0);
    EXPECT_EQ(out.str(), page +
                             ": would change\n1 page: 1 would change, 0 unchanged, 0 failed; "
                             "nothing written\n");
    EXPECT_EQ(ReadAll(page), text);

    // The fourth flag is the one set to 0 here. The command then prints just the one message, with
    // no line for the page and no totals.
    UseSettings("\"\",\"\",1,1,1,0,1,1,1,1,1\r\n");
    EXPECT_EQ(Run({page}), 0);
    EXPECT_EQ(out.str(), std::string(kAddressLineOff) + "\n");
    EXPECT_EQ(ReadAll(page), text);
}

// The missing page comes first, so the good one after it shows that a failure does not stop the
// run. A folder counts as failed, not as skipped, although its name does not end in .htm or .html.
TEST_F(UpdateAddressCommand, FailedPagesAreNamedAndMakeTheExitStatusNonZero) {
    const std::string good = site + "/good.html";
    WriteAll(good, "<TITLE>A</TITLE><ADDRESS></ADDRESS>");
    const std::string missing = site + "/missing.html";
    const std::string folder = site + "/sub";
    EXPECT_EQ(Run({missing, good, folder}), 1);
    const std::string report = out.str();
    // Compared only up to the folder's "failed: ", which leaves the wording of that reason open;
    // the totals are checked separately at the end.
    EXPECT_TRUE(report.starts_with(missing + ": failed: No such file or directory\n" + good +
                                   ": changed\n" + folder + ": failed: "))
        << report;
    EXPECT_TRUE(report.ends_with("3 pages: 1 changed, 0 unchanged, 2 failed\n")) << report;
}

// A wrong command line gives status 2, apart from the 1 for failed pages. The explanation and the
// usage go to err, and out stays empty.
TEST_F(UpdateAddressCommand, WrongCommandLinesAreExplained) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{}, "no page named"},
        {{"--dry-run"}, "no page named"},
        {{"--force", "a.html"}, "unknown option --force"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 2) << c.said;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("usage: quillfen --update-address"), std::string::npos);
        EXPECT_EQ(out.str(), "");
    }
    // After "--" every argument is a page.
    EXPECT_EQ(Run({"--", "--dry-run"}), 1);
    // No file has that name, so it is reported as a failed page, which also accounts for the
    // status 1 above.
    EXPECT_TRUE(out.str().starts_with("--dry-run: failed: ")) << out.str();
}

// Missing settings are mentioned on err but are no failure: the page is still updated and the
// status is 0. With no author or mail address the separators and the link remain, with nothing
// filled in.
TEST_F(UpdateAddressCommand, MissingSettingsFileMeansTheDefaultsAndIsNotWritten) {
    QFile::remove(QString::fromStdString(paths.main));
    const std::string page = site + "/page.html";
    WriteAll(page, "<TITLE>A</TITLE><ADDRESS></ADDRESS>");
    EXPECT_EQ(Run({page}), 0);
    EXPECT_NE(err.str().find("using the default settings"), std::string::npos) << err.str();
    EXPECT_EQ(ReadAll(page),
              "<TITLE>A</TITLE><ADDRESS>A /  / <A HREF=\"mailto:\">  </A> / Revised " + kToday +
                  "</ADDRESS>");
    // The text ReadAll gives here stands for a file that does not exist, so the run has not
    // created the settings file.
    EXPECT_EQ(ReadAll(paths.main), "<missing>");
}

// A page named on the command line that is not a .htm or .html file, under
// its own name or through a link, is skipped and left as it was.
TEST_F(UpdateAddressCommand, WritesNoFileThatIsNotAPage) {
    // A second folder outside the site, so the links below lead out of the folder they stand in.
    const std::string outside = MakeTempDir();
    const std::string notes = outside + "/notes.txt";
    const std::string other = outside + "/other.html";
    const std::string text = "<TITLE>A</TITLE><ADDRESS></ADDRESS>";
    WriteAll(notes, text);
    WriteAll(other, text);
    const std::string link = site + "/sub/index.html";
    // A relative link target is resolved from the folder of the link, so this one points beside
    // the site folder, where nothing of that name is expected.
    ASSERT_EQ(::symlink("../../outside-is-elsewhere", (site + "/sub/gone.html").c_str()), 0);
    ASSERT_EQ(::symlink(notes.c_str(), link.c_str()), 0);
    ASSERT_EQ(::symlink(other.c_str(), (site + "/sub/other.html").c_str()), 0);
    // Skipped pages do not count as failures, so the status is 0 with three of the four skipped.
    // The link's own .html name does not help: index.html is judged by the notes.txt it leads to.
    EXPECT_EQ(Run({link, notes, site + "/sub/gone.html", site + "/sub/other.html"}), 0);
    EXPECT_EQ(out.str(), link + ": skipped: it is a symbolic link to " + notes +
                             ", which is not a .htm or .html page\n" + notes +
                             ": skipped: it is not a .htm or .html page\n" + site +
                             "/sub/gone.html: skipped: it is a symbolic link that leads nowhere\n" +
                             site + "/sub/other.html: changed\n" +
                             "4 pages: 1 changed, 0 unchanged, 0 failed, 3 skipped\n");
    EXPECT_EQ(ReadAll(notes), text);
    // A link to a real page is followed, and the change lands in the file it points to.
    EXPECT_NE(ReadAll(other), text) << "the user named it";
}

}  // namespace
}  // namespace quillfen::testing
