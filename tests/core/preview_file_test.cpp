/*
 * Checks the temporary file that a page is written to for a preview in the browser.
 * WritePreviewFile takes the text and the cache root, makes a private folder named preview below
 * it, writes temp1.html there and hands the path back through its last reference argument. Given
 * the page's own path as well, it adds a BASE tag so that relative links still work from the new
 * place. The other tests plant links, files and folders in the way and check that these are
 * replaced or refused with a reason, and that nothing outside the folder is written.
 */
#include "core/preview_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Uses lstat, so a link is judged itself and not what it leads to. A missing path gives 0, which
// matches none of the modes expected below.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Runs `check` without root's rights (as nobody when the tests run as root,
// which would otherwise write anywhere) and returns its result.
bool Unprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    // A process that gives up root this way cannot take it back, so a child does it and the parent
    // keeps its rights for the tests that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first, because setgid to a new group is no longer allowed once
        // setuid has given root away. The child leaves through _exit so that it does not run the
        // exit handlers it inherited from the test program.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a child ended by a signal and a failed change of user all count as false, so
    // a check that never ran cannot pass.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

class PreviewFile : public ::testing::Test {
  protected:
    // The folder is built from root, so root must stay declared before it. Neither exists on disk
    // yet: the first Write has to create both.
    PreviewFile() : root(MakeTempDir() + "/cache"), folder(root + "/preview") {}
    IoResult Write(std::string_view text) { return WritePreviewFile(text, root, path); }

    std::string root;
    std::string folder;
    std::string path;
};

TEST_F(PreviewFile, NamedPageWithoutItsOwnBaseGetsItsFolderAsBase) {
    const std::string site = MakeTempDir() + "/my site";
    const std::string base =
        "<BASE HREF=\"file://" +
        QString::fromStdString(site).toUtf8().replace(" ", "%20").toStdString() + "/\">";
    // The tag goes directly after the opening HEAD tag, whatever its case or attributes, or in
    // front of the whole text when there is none. An unnamed page has no folder to point to and
    // gets no tag.
    const struct {
        std::string page;  // empty: unnamed
        std::string text;
        std::string file;
    } cases[] = {
        {site + "/index.html", "<HTML><HEAD><TITLE>x</TITLE>",
         "<HTML><HEAD>" + base + "<TITLE>x</TITLE>\r\n"},
        {site + "/index.html", "<html>\r\n<head lang=en>\r\n",
         "<html>\r\n<head lang=en>" + base + "\r\n\r\n"},
        // No HEAD at all; a HEADER element is not one.
        {site + "/index.html", "<P><img src=a.png>", base + "<P><img src=a.png>\r\n"},
        {site + "/index.html", "<header>top", base + "<header>top\r\n"},
        // A page with a BASE of its own keeps it alone.
        {site + "/index.html", "<HEAD><base href=\"http://x/\">",
         "<HEAD><base href=\"http://x/\">\r\n"},
        {"", "<HTML><HEAD>", "<HTML><HEAD>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WritePreviewFile(c.text, root, path, c.page));
        EXPECT_EQ(ReadAll(path), c.file);
    }
}

TEST_F(PreviewFile, HoldsTheTextAndOneLineEnd) {
    // The line end is added even to a text that already has one. The last row gives its lengths
    // because it holds a NUL byte, where a plain literal would stop: six bytes go in and eight
    // come out.
    const struct {
        std::string text;
        std::string file;
    } cases[] = {
        {"", "\r\n"},
        {"<HTML>", "<HTML>\r\n"},
        {"<P>\r\n", "<P>\r\n\r\n"},
        {std::string("a\0\xff\r\nb", 6), std::string("a\0\xff\r\nb\r\n", 8)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write(c.text));
        EXPECT_EQ(path, folder + "/temp1.html");
        EXPECT_EQ(ReadAll(path), c.file);
    }
}

TEST_F(PreviewFile, ASecondPreviewReplacesTheFirst) {
    ASSERT_TRUE(Write("a long first page"));
    ASSERT_TRUE(Write("x"));
    EXPECT_EQ(ReadAll(path), "x\r\n");
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden),
              QStringList{"temp1.html"})
        << "nothing left behind";
}

// Whatever was planted at the preview file's name, a link or a second name
// of another file, is replaced: the file it leads to stays as it was.
TEST_F(PreviewFile, APlantedNameIsReplacedNotWrittenThrough) {
    ASSERT_TRUE(Write("first"));
    const std::string victim = MakeTempDir() + "/victim.html";
    using Plant = int (*)(const char*, const char*);
    // Both calls take the existing file first and the new name second, so one loop body covers the
    // symbolic and the hard link.
    for (const Plant plant : {Plant(::symlink), Plant(::link)}) {
        WriteAll(victim, "precious");
        // The earlier preview has to go first, as neither call replaces a name that exists.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(plant(victim.c_str(), path.c_str()), 0);
        ASSERT_TRUE(Write("preview"));
        EXPECT_EQ(ReadAll(victim), "precious");
        EXPECT_EQ(ReadAll(path), "preview\r\n");
        struct stat info {};
        // With lstat a link still in place would show as a link, and a link count of 1 shows that
        // the file no longer shares its inode with the victim.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_nlink, 1u);
        ASSERT_EQ(::unlink(victim.c_str()), 0);
    }
}

TEST_F(PreviewFile, FolderIsPrivate) {
    ASSERT_TRUE(Write("page"));
    EXPECT_EQ(ModeOf(folder), 0700u) << "created private";

    // The first three modes let others in, while 0300 takes away the owner's own read right. All
    // of them end as 0700, so the mode is set afresh and not merely narrowed.
    for (const mode_t wider : {0755, 0777, 0711, 0300}) {
        ASSERT_EQ(::chmod(folder.c_str(), wider), 0);
        ASSERT_TRUE(Write("page"));
        EXPECT_EQ(ModeOf(folder), 0700u) << "was " << std::oct << wider;
    }
}

TEST_F(PreviewFile, RefusesAFolderOthersCouldControl) {
    // The links and files below are planted inside root before any successful Write, so root has
    // to be made by hand.
    QDir().mkpath(QString::fromStdString(root));
    const std::string elsewhere = MakeTempDir();

    ASSERT_EQ(::symlink(elsewhere.c_str(), folder.c_str()), 0);
    IoResult result = Write("page");
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("symbolic link"), std::string::npos) << result.reason;
    EXPECT_EQ(ReadAll(elsewhere + "/temp1.html"), "<missing>");
    // Each case clears the name for the next one, since all of them plant something at the same
    // path.
    ASSERT_EQ(::unlink(folder.c_str()), 0);

    WriteAll(folder, "a file");
    result = Write("page");
    EXPECT_FALSE(result);
    EXPECT_EQ(ReadAll(folder), "a file");
    ASSERT_EQ(::unlink(folder.c_str()), 0);

    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder of another user can only be made as root";
    }
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The mode passed to mkdir is cut by the umask, so the wide one is set separately. On a folder
    // of one's own it would be tightened to 0700, as FolderIsPrivate shows.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    result = Write("page");
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason.find("another user"), std::string::npos) << result.reason;
    EXPECT_EQ(ModeOf(folder), 0777u) << "another user's folder is left alone";
    EXPECT_EQ(ReadAll(folder + "/temp1.html"), "<missing>");
}

TEST_F(PreviewFile, UnwritableLocationsAreReported) {
    // A file where the cache folder should be.
    const std::string plain = MakeTempDir() + "/plain";
    WriteAll(plain, "x");
    std::string written;
    IoResult result = WritePreviewFile("page", plain + "/cache", written);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(written, plain + "/cache/preview/temp1.html") << "a failure can name the file";

    // A folder where the file should be.
    QDir().mkpath(QString::fromStdString(folder + "/temp1.html"));
    result = Write("page");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.empty());

    // A cache location the user may not write to. Its folder must be
    // reachable by the unprivileged user, so it lies outside the test home.
    QTemporaryDir shared(QDir::tempPath() + "/quillfen-ro-XXXXXX");
    ASSERT_TRUE(shared.isValid());
    const std::string readOnly = shared.path().toStdString();
    // Others may enter and list the folder but create nothing in it. The 0700 it was made with
    // would have kept them from reaching it at all.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
    EXPECT_TRUE(Unprivileged([&] {
        std::string ignored;
        // Runs in the child when the tests run as root, where a failed EXPECT would be lost to the
        // parent. The result therefore travels as the return value.
        const IoResult denied = WritePreviewFile("page", readOnly + "/cache", ignored);
        return !denied && !denied.reason.empty();
    }));
    EXPECT_EQ(ReadAll(readOnly + "/cache/preview/temp1.html"), "<missing>");
    ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace quillfen::testing
