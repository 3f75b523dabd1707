#include "ui/browser.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QtGlobal>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// A folder of stand-in programs as the only PATH, and a data folder for
// desktop entries, for the length of one test.
class OpenInBrowserTest : public ::testing::Test {
  protected:
    OpenInBrowserTest()
        : bin_(MakeTempDir()),
          data_(MakeTempDir()),
          out_(MakeTempDir() + "/opened"),
          oldPath_(qgetenv("PATH")),
          oldData_(qgetenv("XDG_DATA_HOME")) {
        qputenv("PATH", bin_.c_str());
        qputenv("XDG_DATA_HOME", data_.c_str());
    }
    ~OpenInBrowserTest() override {
        qputenv("PATH", oldPath_);
        qputenv("XDG_DATA_HOME", oldData_);
    }

    void Program(const std::string& name, const std::string& body) {
        const std::string path = bin_ + "/" + name;
        WriteAll(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
    }
    // A program that writes its arguments, one a line, where the test reads them.
    void Recorder(const std::string& name) {
        Program(name, "printf '%s\\n' \"$0\" \"$@\" > '" + out_ + "'");
    }
    std::string Opened() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAll(out_) != "<missing>"; }, 5000));
        return ReadAll(out_);
    }

    std::string bin_;
    std::string data_;
    std::string out_;
    QByteArray oldPath_;
    QByteArray oldData_;
};

// Characters a command line or an address would misread stay part of the name.
const std::string kPage = "/tmp/pre view/temp1 #1 %20 & $(x);.html";
const std::string kUrl = "file:///tmp/pre%20view/temp1%20%231%20%2520%20%26%20%24%28x%29%3B.html";

TEST_F(OpenInBrowserTest, OpensTheDefaultWebBrowserNotTheHtmlHandler) {
    Program("xdg-settings", "[ \"$*\" = 'get default-web-browser' ] && echo web.desktop");
    Recorder("web-browser");
    Program("xdg-open", "echo wrong > '" + out_ + "'");
    ::mkdir((data_ + "/applications").c_str(), 0755);
    WriteAll(data_ + "/applications/web.desktop",
             "[Desktop Entry]\nName=Web\nExec=" + bin_ + "/web-browser --new-tab %u\n");
    EXPECT_TRUE(OpenInBrowser(kPage));
    EXPECT_EQ(Opened(), bin_ + "/web-browser\n--new-tab\n" + kUrl + "\n");
}

TEST_F(OpenInBrowserTest, FallsBackToXdgOpenWithoutADefaultBrowser) {
    for (const char* settings : {"exit 1", "echo gone.desktop", ""}) {
        std::remove(out_.c_str());
        if (*settings != '\0') {
            Program("xdg-settings", settings);
        } else {
            std::remove((bin_ + "/xdg-settings").c_str());
        }
        Recorder("xdg-open");
        EXPECT_TRUE(OpenInBrowser(kPage)) << settings;
        EXPECT_EQ(Opened(), bin_ + "/xdg-open\n" + kUrl + "\n") << settings;
    }
}

TEST_F(OpenInBrowserTest, SaysSoWhenNothingCanBeStarted) {
    EXPECT_FALSE(OpenInBrowser(kPage));
}

}  // namespace
}  // namespace quillfen::testing
