#include "ui/browser.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace quillfen::testing {
namespace {

// Stands in for the desktop's handler of file addresses.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST(OpenInBrowser, HandsTheFileToTheDesktopAsAFileAddress) {
    UrlCatcher catcher;
    // Characters a command line or an address would misread stay part of
    // the name.
    const std::string path = "/tmp/pre view/temp1 #1 %20 & $(x);.html";
    EXPECT_TRUE(OpenInBrowser(path));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].isLocalFile());
    EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), path);
}

}  // namespace
}  // namespace quillfen::testing

#include "browser_test.moc"
