/*
 * Checks how a target is written relative to the page that refers to it, how a path is resolved
 * through symbolic links, and which folder a page lies in. The first and last tests pass invented
 * paths and take the working directory as the base for names without a folder. The middle test
 * needs real files and links, so it builds them in a temporary folder.
 */
#include "core/page_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

TEST(PagePaths, TargetAsThePageRefersToIt) {
    const std::string cwd = QDir::currentPath().toStdString();
    const struct {
        std::string page;
        std::string target;
        std::string path;
    } cases[] = {
        {"/site/index.html", "/site/img/logo.png", "img/logo.png"},
        {"/site/sub/page.html", "/site/pic.gif", "../pic.gif"},
        {"/site/a/b/page.html", "/site/c/d.html", "../../c/d.html"},
        {"/site/index.html", "/site/./img/../pic.gif", "pic.gif"},
        {"/site/index.html", "/other/x.png", "../other/x.png"},
        {"/site/index.html", "/site/my pic \xe9.png", "my pic \xe9.png"},
        // A page named on the command line is found from the working directory.
        {"index.html", cwd + "/img/a.png", "img/a.png"},
        // Unnamed: where it is.
        {"", "/site/img/logo.png", "/site/img/logo.png"},
        {"", "img/logo.png", cwd + "/img/logo.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathFromPage(c.page, c.target), c.path) << c.page << " -> " << c.target;
    }
}

// A page is remembered by the path the system resolves: "lnk/../page.html"
// with lnk a link to real/sub is real/page.html, never ./page.html.
TEST(PagePaths, ResolvedPathFollowsSymbolicLinks) {
    // Made canonical first, because the expected paths start with dir: a link inside the temporary
    // path itself would make the resolved results differ.
    const std::string dir = std::filesystem::canonical(MakeTempDir()).string();
    std::filesystem::create_directories(dir + "/real/sub");
    WriteAll(dir + "/real/page.html", "x");
    WriteAll(dir + "/page.html", "an unrelated page");
    // The link's target is read from the folder holding the link, so lnk/.. is dir/real and not
    // dir.
    std::filesystem::create_directory_symlink("real/sub", dir + "/lnk");
    std::filesystem::create_symlink("real/page.html", dir + "/named.html");
    const struct {
        std::string path;
        std::string resolved;
    } cases[] = {
        {dir + "/lnk/../page.html", dir + "/real/page.html"},
        {dir + "/lnk/new.html", dir + "/real/sub/new.html"},
        {dir + "/lnk/../new/../page.html", dir + "/real/page.html"},
        {dir + "/named.html", dir + "/real/page.html"},
        {dir + "/./page.html", dir + "/page.html"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvedPath(c.path), c.resolved) << c.path;
    }
    const QString cwd = QDir::currentPath();
    // The check after this is an EXPECT, so a mismatch still reaches the line that restores the
    // directory.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir)));
    EXPECT_EQ(ResolvedPath("lnk/../page.html"), dir + "/real/page.html");
    QDir::setCurrent(cwd);
}

TEST(PagePaths, FolderOfThePage) {
    EXPECT_EQ(PageFolder("/site/sub/page.html"), "/site/sub");
    // A bare name belongs to the working directory, while an unnamed page has no folder.
    EXPECT_EQ(PageFolder("page.html"), QDir::currentPath().toStdString());
    EXPECT_EQ(PageFolder(""), "");
}

}  // namespace
}  // namespace quillfen::testing
