/*
 * Lets the program's windows, each a process with a local socket in one shared folder, find out
 * which of them holds a page and bring that one forward. Listen must run before a window can be
 * found by others; from then on Answer serves one question per connection from the event loop. The
 * asking side goes the other way: Holding lists the sockets with Others, puts the question to one
 * after another through Ask, and returns a Holder that Raise can use. Questions and replies are
 * single lines of text.
 */
#include "ui/peer_windows.h"

#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#include "core/qt_text.h"

namespace quillfen {
namespace {

// Each wait in Ask has this long for itself, so one slow peer can take several times as much.
constexpr int kWaitMs = 700;
constexpr qint64 kLongestLine = 200;

// Whether the process at the other end of the socket is this user's.
bool SameUser(qintptr descriptor) {
    // The kernel supplies these credentials, not the peer; when they cannot be read, the peer
    // counts as another user.
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

// Asker and answerer both build the words here, so equal text means the same file: device 66 and
// inode 1201 give "66 1201", asked as "HOLDS 66 1201".
std::string IdentityWords(const FileIdentity& identity) {
    return std::to_string(identity.device) + ' ' + std::to_string(identity.inode);
}

}  // namespace

PeerWindows::PeerWindows(std::string folder, Self self, std::string name, QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      self_(std::move(self)),
      name_(name.empty() ? std::to_string(getpid()) : std::move(name)) {}

PeerWindows::~PeerWindows() {
    if (server_ != nullptr) {
        server_->close();
    }
}

IoResult PeerWindows::Listen() {
    if (folder_.empty()) {
        return IoResult::Failure("no runtime folder is known");
    }
    if (const IoResult made = MakePrivateFolder(folder_); !made) {
        return made;
    }
    own_ = folder_ + '/' + name_;
    // The default name is a process id, which the system uses again, so a dead process may have
    // left a socket file here.
    QLocalServer::removeServer(PathForQt(own_));
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(PathForQt(own_))) {
        return IoResult::Failure(server_->errorString().toStdString());
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            if (!SameUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return IoResult::Success();
}

void PeerWindows::Answer(QLocalSocket* socket) {
    // A line may arrive in parts: the next readyRead calls this again, unless too much has come
    // without a line end.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestLine) {
            socket->abort();
        }
        return;
    }
    const QByteArray question = socket->readLine(kLongestLine).trimmed();
    QByteArray reply = "NO\n";
    if (question.startsWith("HOLDS ")) {
        const std::string page = self_.page();
        // Read afresh for each question, as the page's path may lead to a different file by now.
        const std::optional<FileIdentity> held =
            page.empty() ? std::nullopt : ReadFileIdentity(page);
        if (held && "HOLDS " + IdentityWords(*held) == question.toStdString()) {
            reply = self_.changed() ? "CHANGED\n" : "SAVED\n";
        }
    } else if (question == "RAISE") {
        self_.raise();
        reply = "OK\n";
    }
    socket->write(reply);
    socket->flush();
    // Closes only once the reply is written out; the disconnected signal then deletes the socket.
    socket->disconnectFromServer();
}

std::vector<std::string> PeerWindows::Others() const {
    std::vector<std::string> sockets;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder_.c_str()), &closedir);
    if (!dir) {
        return sockets;
    }
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        const std::string path = folder_ + '/' + name;
        // Asking itself, this window would block the very thread that has to answer.
        if (entry->d_type == DT_SOCK && path != own_) {
            sockets.push_back(path);
        }
    }
    return sockets;
}

std::optional<std::string> PeerWindows::Ask(const std::string& path,
                                            const std::string& question) const {
    QLocalSocket socket;
    socket.connectToServer(PathForQt(path));
    // After a timeout the file stays, since its window may only be busy.
    if (!socket.waitForConnected(kWaitMs)) {
        // Left behind by a window that is gone.
        if (socket.error() == QLocalSocket::ConnectionRefusedError) {
            unlink(path.c_str());
        }
        return std::nullopt;
    }
    if (!SameUser(socket.socketDescriptor())) {
        return std::nullopt;
    }
    socket.write(QByteArray::fromStdString(question + '\n'));
    if (!socket.waitForBytesWritten(kWaitMs)) {
        return std::nullopt;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs)) {
            return std::nullopt;
        }
    }
    return socket.readLine(kLongestLine).trimmed().toStdString();
}

std::optional<PeerWindows::Holder> PeerWindows::Holding(const std::string& page) const {
    const std::optional<FileIdentity> identity = ReadFileIdentity(page);
    if (!identity) {
        return std::nullopt;
    }
    // The first window to claim the page ends the search; a "NO" or no reply moves on to the next.
    for (const std::string& socket : Others()) {
        const std::optional<std::string> reply = Ask(socket, "HOLDS " + IdentityWords(*identity));
        if (reply && (*reply == "SAVED" || *reply == "CHANGED")) {
            return Holder{socket, *reply == "CHANGED"};
        }
    }
    return std::nullopt;
}

bool PeerWindows::Raise(const Holder& holder) const {
    return Ask(holder.socket, "RAISE") == std::optional<std::string>("OK");
}

}  // namespace quillfen
