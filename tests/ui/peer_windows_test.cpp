/*
 * Checks that windows of the program find each other through sockets in a shared folder. A second
 * window, living on a thread of its own, answers which page it holds and whether that page is
 * changed, while the test's own PeerWindows asks about files and raises the holder. Its setup and
 * teardown are blocking calls into that thread, so the test may use it as soon as its constructor
 * returns.
 */
#include "ui/peer_windows.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QThread>
#include <atomic>
#include <memory>
#include <string>

#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

// Another window of the program: answering from an event loop of its own,
// as it would in its own process.
class OtherWindow {
  public:
    OtherWindow(const std::string& folder, std::string page) : page_(std::move(page)) {
        thread_.start();
        peers_ = std::make_unique<PeerWindows>(
            folder,
            PeerWindows::Self{.page = [this] { return page_; },
                              .changed = [this] { return changed.load(); },
                              .raise = [this] { ++raised; }},
            "other");
        peers_->moveToThread(&thread_);
        // Blocks until Listen() has run on the other thread, so `listening` is settled when the
        // constructor ends and needs no lock.
        QMetaObject::invokeMethod(
            peers_.get(), [this] { listening = bool(peers_->Listen()); },
            Qt::BlockingQueuedConnection);
    }
    ~OtherWindow() {
        // A QObject has to be destroyed on the thread it lives in, which needs the event loop
        // still running: reset first, then quit.
        QMetaObject::invokeMethod(
            peers_.get(), [this] { peers_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    bool listening = false;
    // Atomic, since the test's thread and the window's thread both use them.
    std::atomic<bool> changed{false};
    std::atomic<int> raised{0};

  private:
    std::string page_;
    QThread thread_;
    std::unique_ptr<PeerWindows> peers_;
};

TEST(PeerWindows, FindsTheWindowThatHoldsAPageByItsFileAndBringsItForward) {
    const std::string dir = MakeTempDir();
    const std::string folder = dir + "/runtime/quillfen";
    const std::string page = dir + "/page.html";
    WriteAll(page, "<TITLE>Held</TITLE>");
    ASSERT_EQ(symlink(page.c_str(), (dir + "/link.html").c_str()), 0);
    WriteAll(dir + "/other.html", "<TITLE>Other</TITLE>");

    OtherWindow other(folder, page);
    ASSERT_TRUE(other.listening);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    PeerWindows self(folder, {});
    ASSERT_TRUE(self.Listen());
    // The same file under another name is the same page.
    for (const std::string& name : {page, dir + "/link.html"}) {
        const std::optional<PeerWindows::Holder> holder = self.Holding(name);
        ASSERT_TRUE(holder) << name;
        EXPECT_FALSE(holder->changed);
    }
    EXPECT_FALSE(self.Holding(dir + "/other.html"));
    other.changed = true;
    const std::optional<PeerWindows::Holder> holder = self.Holding(page);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->changed);
    EXPECT_TRUE(self.Raise(*holder));
    // Read without waiting: Raise() may return only after the other window has run its callback.
    EXPECT_EQ(other.raised, 1);
}

TEST(PeerWindows, ASocketLeftByAWindowThatIsGoneIsTakenAway) {
    const std::string folder = MakeTempDir() + "/quillfen";
    PeerWindows self(folder, {});
    ASSERT_TRUE(self.Listen());
    const std::string stale = folder + "/12345678";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy() adds no terminator; the zeroed address and the byte held back supply it.
    stale.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing does not unlink: the socket's file stays, with nobody behind it.
    close(fd);
    const std::string page = folder + "/../page.html";
    WriteAll(page, "x");
    EXPECT_FALSE(self.Holding(page));
    EXPECT_NE(access(stale.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace quillfen::testing
