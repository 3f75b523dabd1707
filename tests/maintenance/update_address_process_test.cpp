// quillfen --update-address run as its own process, the way a site's build
// script would, over a site in a folder that every user can reach.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "support/child_process.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
};

// The page files belong to the user the program runs as, so that a page's
// own mode is what decides whether it can be written.
void Own(const std::string& path) {
    if (geteuid() == 0) {
        EXPECT_EQ(chown(path.c_str(), kNobody, kNoGroup), 0) << path;
    }
}

timespec ModifiedAt(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
}

void SetModified(const std::string& path, time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class UpdateAddressProcess : public ::testing::Test {
  protected:
    UpdateAddressProcess() {
        for (const char* folder : {"/home", "/config/quillfen", "/site/sub"}) {
            QDir().mkpath(QString::fromStdString(root + folder));
            Own(root + folder);
        }
        Own(root + "/config");
        Own(root + "/site");
        Write("/config/quillfen/html.cfg", "\"pat@example.org\",\"Pat Lee\",1,1,1,1,1,1,1,1,1\r\n");
    }

    void Write(const std::string& name, const std::string& bytes) {
        WriteAll(root + name, bytes);
        Own(root + name);
    }

    // The program as nobody when the tests run as root: root may write any
    // file, so a read-only page would prove nothing.
    ProgramRun Quillfen(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(root + "/home"));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(root + "/config"));
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(root + "/site"));
        QStringList command{"--update-address"};
        command << arguments;
        if (geteuid() == 0) {
            command.prepend(QUILLFEN_BINARY);
            command.prepend("--clear-groups");
            command.prepend("--regid=65534");
            command.prepend("--reuid=65534");
            process.start("setpriv", command);
        } else {
            process.start(QUILLFEN_BINARY, command);
        }
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString()};
    }

    SharedTempDir shared;
    std::string root = shared.path();
};

TEST_F(UpdateAddressProcess, ChangesUnchangedReadOnlyAndDryRun) {
    ASSERT_FALSE(root.empty());
    const std::string page = "<HTML><TITLE>Home</TITLE><BODY>\r\n<ADDRESS>old</ADDRESS>\r\n</BODY>";
    Write("/site/index.html", page);
    Write("/site/sub/a.htm", "<TITLE>A</TITLE><BODY>\r\n</BODY>");
    Write("/site/locked.html", page);
    ASSERT_EQ(chmod((root + "/site/locked.html").c_str(), 0444), 0);

    const ProgramRun first = Quillfen({"index.html", "sub/a.htm", "locked.html"});
    EXPECT_EQ(first.status, 1) << first.out;
    EXPECT_NE(first.out.find("index.html: changed\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("sub/a.htm: changed\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("locked.html: failed: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("3 pages: 2 changed, 0 unchanged, 1 failed\n"), std::string::npos);
    EXPECT_EQ(ReadAll(root + "/site/locked.html"), page);
    const std::string updated = ReadAll(root + "/site/index.html");
    EXPECT_NE(updated.find("<ADDRESS>Home / Pat Lee / <A HREF=\"mailto:pat@example.org\"> "
                           "pat@example.org </A> / Revised "),
              std::string::npos)
        << updated;
    EXPECT_NE(ReadAll(root + "/site/sub/a.htm").find("<ADDRESS>A / Pat Lee"), std::string::npos);

    // Up to date now: not written again, so its time stays as it was.
    SetModified(root + "/site/index.html", 946684800);
    const ProgramRun second = Quillfen({"index.html", "sub/a.htm"});
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.out,
              "index.html: unchanged\nsub/a.htm: unchanged\n"
              "2 pages: 0 changed, 2 unchanged, 0 failed\n");
    EXPECT_EQ(ModifiedAt(root + "/site/index.html").tv_sec, 946684800);
    EXPECT_EQ(ReadAll(root + "/site/index.html"), updated);

    // A dry run says what would change and leaves the bytes and the time.
    Write("/site/index.html", page);
    SetModified(root + "/site/index.html", 946684800);
    const ProgramRun dry = Quillfen({"--dry-run", "index.html"});
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out,
              "index.html: would change\n"
              "1 page: 1 would change, 0 unchanged, 0 failed; nothing written\n");
    EXPECT_EQ(ReadAll(root + "/site/index.html"), page);
    EXPECT_EQ(ModifiedAt(root + "/site/index.html").tv_sec, 946684800);
}

}  // namespace
}  // namespace quillfen::testing
