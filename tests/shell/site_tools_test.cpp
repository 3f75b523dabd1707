#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTreeWidget>

#include "core/editor_buffer.h"
#include "shell/application_fixture.h"
#include "support/modal_script.h"
#include "windows/check_page_dialog.h"
#include "windows/site_update_dialog.h"

namespace quillfen::testing {
namespace {

using Kind = ScriptedPrompts::Shown::Kind;

const std::string kPage =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Home</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<FOO>\r\n"
    "<ADDRESS>old</ADDRESS>\r\n</BODY>\r\n</HTML>";

class SiteToolsTest : public ApplicationTest {
  protected:
    SiteToolsTest() {
        WriteSettings(SettingsLine("Pat Lee", 0));
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        for (const char* name : {"/index.html", "/sub/a.htm", "/b.HTML"}) {
            WriteAll(site + name, kPage);
        }
        WriteAll(site + "/notes.txt", kPage);
    }

    // Chooses Update Site on `folder` and returns the report's summary and
    // page lines.
    std::pair<std::string, std::string> UpdateSite(const std::string& folder) {
        prompts.ChooseFile(folder);
        std::pair<std::string, std::string> shown;
        WhenShown<HTML_SiteReport>([&](HTML_SiteReport* report) {
            shown = {Find<QLabel>(*report, "Summary")->text().toStdString(),
                     Find<QPlainTextEdit>(*report, "Report")->toPlainText().toStdString()};
            report->accept();
        });
        Choose("TMSite");
        return shown;
    }

    std::string site = dir + "/site";
};

TEST_F(SiteToolsTest, CheckPageListsTheOpenPagesProblemsAndChangesNothing) {
    Start(site + "/index.html");
    const std::string text = editor().Text();
    Choose("TMCheck");
    HTML_Check* window = app->CheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const auto rows = Find<QTreeWidget>(*window, "Problems")
                          ->findItems("Error: <foo> is not recognized!", Qt::MatchExactly, 2);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text(0), "6");
    EXPECT_EQ(editor().Text(), text);
    EXPECT_EQ(ReadAll(site + "/index.html"), kPage);
}

TEST_F(SiteToolsTest, UpdateSiteWritesEveryPageAndTheOpenOneThroughTheEditor) {
    Start(site + "/index.html");
    Choose("FMSave");
    ASSERT_TRUE(app->Session().DocumentSaved());
    app->CurrentSettings().Author = "Robin Roe";

    const auto [summary, report] = UpdateSite(site);
    EXPECT_EQ(summary, "3 pages: 3 changed, 0 unchanged, 0 failed");
    EXPECT_EQ(report, site + "/b.HTML: changed\n" + site + "/index.html: changed\n" + site +
                          "/sub/a.htm: changed");
    ASSERT_GE(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().back().kind, Kind::ChooseFolder);
    EXPECT_EQ(prompts.shown().back().title, "Quillfen - Update Site");
    EXPECT_EQ(prompts.shown().back().text, site) << "it starts in the page's folder";

    const std::string line = "<ADDRESS>Home / Robin Roe / ";
    EXPECT_NE(editor().Text().find(line), std::string::npos) << editor().Text();
    EXPECT_EQ(ReadAll(site + "/index.html"), editor().Text());
    EXPECT_TRUE(app->Session().DocumentSaved());
    EXPECT_NE(ReadAll(site + "/sub/a.htm").find(line), std::string::npos);
    EXPECT_EQ(ReadAll(site + "/notes.txt"), kPage);

    // Up to date now, the open page included, which stays saved.
    EXPECT_EQ(UpdateSite(site).first, "3 pages: 0 changed, 3 unchanged, 0 failed");
    EXPECT_TRUE(app->Session().DocumentSaved());

    // With unsaved changes the open page is left to the user.
    ASSERT_TRUE(editor().SetSelStart(3));
    ASSERT_FALSE(app->Session().DocumentSaved());
    const std::string saved = ReadAll(site + "/index.html");
    const std::string shownText = editor().Text();
    app->CurrentSettings().Author = "Sam Sung";
    const auto [again, lines] = UpdateSite(site);
    EXPECT_EQ(again, "3 pages: 2 changed, 0 unchanged, 0 failed, 1 skipped");
    EXPECT_NE(lines.find(site + "/index.html: skipped: it has unsaved changes in the editor"),
              std::string::npos)
        << lines;
    EXPECT_EQ(ReadAll(site + "/index.html"), saved);
    EXPECT_EQ(editor().Text(), shownText);
}

TEST_F(SiteToolsTest, CancelStopsBeforeTheRestOfThePages) {
    for (int i = 0; i < 200; ++i) {
        WriteAll(site + "/sub/p" + std::to_string(1000 + i) + ".html", kPage);
    }
    Start();
    WhenShown<QProgressDialog>([](QProgressDialog* progress) {
        EXPECT_EQ(progress->windowTitle(), "Quillfen - Update Site");
        progress->cancel();
    });
    const auto [summary, report] = UpdateSite(site);
    EXPECT_NE(summary.find("; cancelled with "), std::string::npos) << summary;
    EXPECT_EQ(ReadAll(site + "/sub/p1199.html"), kPage) << "the last page is left as it was";
}

TEST_F(SiteToolsTest, UpdateSiteWithTheAddressLineOffSaysSoAndAsksNothing) {
    WriteSettings("\"\",\"Pat Lee\",1,0,1,0,1,1,1,1,1\r\n");
    Start();
    Choose("TMSite");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, Kind::Inform);
    EXPECT_EQ(prompts.shown()[0].title, "Quillfen - Update Site");
    EXPECT_EQ(prompts.shown()[0].text,
              "Update Address Line is off in the settings: no page was changed.");
    EXPECT_EQ(ReadAll(site + "/index.html"), kPage);
}

}  // namespace
}  // namespace quillfen::testing
