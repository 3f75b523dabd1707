#include "core/qt_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

TEST(ShownText, ShowsUtf8AndReplacesWhatIsNot) {
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"page.html", "page.html"},
        {"caf\xc3\xa9.html", QString::fromUtf8("caf\xc3\xa9.html")},
        {"caf\xe9.html", QString("caf") + QChar(0xFFFD) + ".html"},
        {"a\0b"s, QString("a") + QChar(0) + "b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownText(c.bytes), c.shown) << c.bytes;
    }
    EXPECT_EQ(TypedText(QString::fromUtf8("Ann \xc3\xa9")), "Ann \xc3\xa9");
}

// A file dialog sees a name that is not UTF-8 only as Qt shows it; what it
// gives back must still name the file on disk.
TEST(PathFromQt, FindsTheFileQtCouldOnlyShow) {
    const std::string dir = MakeTempDir();
    const std::string oddFolder = dir + "/r\xe9sum\xe9";
    ASSERT_TRUE(MakeFolders(oddFolder));
    WriteAll(dir + "/caf\xe9.html", "latin-1 name");
    WriteAll(oddFolder + "/page.html", "in an odd folder");
    WriteAll(dir + "/na\xefve.html", "one");
    WriteAll(dir + "/na\xeeve.html", "two, shown the same");

    const struct {
        std::string path;
        std::optional<std::string> back;
    } cases[] = {
        {dir + "/caf\xc3\xa9.html", dir + "/caf\xc3\xa9.html"},
        {dir + "/caf\xe9.html", dir + "/caf\xe9.html"},
        {oddFolder + "/page.html", oddFolder + "/page.html"},
        // A new name in a folder that is not UTF-8.
        {oddFolder + "/new.html", oddFolder + "/new.html"},
        // Nothing on disk looks like it: a new name, kept as shown.
        {dir + "/gone\xff.html", dir + "/gone\xef\xbf\xbd.html"},
        // Two files look alike: no guess.
        {dir + "/na\xefve.html", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathFromQt(PathForQt(c.path)), c.back) << c.path;
    }
    // Qt's own clean-up of the test home cannot name these files.
    std::filesystem::remove_all(dir);
}

TEST(FileUrl, KeepsEveryByteOfThePath) {
    EXPECT_EQ(FileUrl("/tmp/a b/caf\xe9.html").toEncoded(), "file:///tmp/a%20b/caf%E9.html");
    EXPECT_EQ(FileUrl("/tmp/p.html").toLocalFile(), "/tmp/p.html");
}

}  // namespace
}  // namespace quillfen::testing
