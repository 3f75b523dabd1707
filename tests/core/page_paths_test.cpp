/*
 * Checks how the path of a target is rewritten relative to the page that refers to it, and which
 * folder a page counts as being in. Both tests compare strings and create none of the files they
 * name. A bare page name is taken from the working directory, while an empty one means the page
 * has no place yet.
 */
#include "core/page_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <string>

namespace quillfen::testing {
namespace {

TEST(PagePaths, TargetAsThePageRefersToIt) {
    // Read at run time, since the rows with a bare or empty page name depend on where the tests
    // are started.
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

TEST(PagePaths, FolderOfThePage) {
    EXPECT_EQ(PageFolder("/site/sub/page.html"), "/site/sub");
    EXPECT_EQ(PageFolder("page.html"), QDir::currentPath().toStdString());
    // An empty name gives no folder at all, unlike the bare file name above.
    EXPECT_EQ(PageFolder(""), "");
}

}  // namespace
}  // namespace quillfen::testing
