#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "core/file_io.h"

class QLocalServer;
class QLocalSocket;

namespace quillfen {

// The user's other windows of the program, each a process of its own. Every
// window listens on a local socket named after its process in a private
// folder (0700) of the user's runtime folder, and answers a window of the
// same user only (the peer's user id is checked on every connection): which
// page it holds, whether that page has unsaved changes, and to come to the
// front.
class PeerWindows : public QObject {
    Q_OBJECT

  public:
    // What this window answers with.
    struct Self {
        // The file of the page it holds; none while unnamed.
        std::function<std::string()> page;
        std::function<bool()> changed;
        std::function<void()> raise;
    };

    // How another window holds a page.
    struct Holder {
        std::string socket;
        bool changed = false;
    };

    // `name` names this window's socket in the folder; empty for the
    // process's id.
    PeerWindows(std::string folder, Self self, std::string name = {}, QObject* parent = nullptr);
    ~PeerWindows() override;

    // Starts answering. Fails when the folder cannot be made private or the
    // socket cannot be made; the window then works alone.
    [[nodiscard]] IoResult Listen();

    // The other window that holds the file with `page`'s device and inode,
    // if one does; windows that do not answer in time count as holding
    // nothing. Also before Listen, for a run that has no window yet.
    std::optional<Holder> Holding(const std::string& page) const;
    // Asks that window to come to the front; false when it did not answer.
    bool Raise(const Holder& holder) const;

  private:
    void Answer(QLocalSocket* socket);
    std::vector<std::string> Others() const;
    std::optional<std::string> Ask(const std::string& socket, const std::string& question) const;

    std::string folder_;
    Self self_;
    QLocalServer* server_ = nullptr;
    std::string name_;
    std::string own_;
};

}  // namespace quillfen
