#include "ui/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace quillfen {
namespace {

// The pipe's writing end for the handler. A signal handler receives nothing
// but the signal's number, so this one value has to be reachable without an
// object; it is set before any handler is installed and cleared after they
// are all removed, and the handler does nothing else with it than write one
// byte, which is safe in a signal handler.
volatile sig_atomic_t handlerWriteEnd = -1;

extern "C" void WriteSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that wakes the loop; the byte may go.
    [[maybe_unused]] const ssize_t written = write(handlerWriteEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

struct SignalPipe::Previous {
    int signalNumber;
    struct sigaction action;
};

SignalPipe::SignalPipe(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent) {
    int ends[2];
    if (handlerWriteEnd != -1 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    handlerWriteEnd = writeEnd_;
    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : signalNumbers) {
        Previous previous{signalNumber, {}};
        if (sigaction(signalNumber, &action, &previous.action) == 0) {
            previous_.push_back(previous);
        }
    }
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalPipe::Drain);
}

SignalPipe::~SignalPipe() {
    for (const Previous& previous : previous_) {
        sigaction(previous.signalNumber, &previous.action, nullptr);
    }
    notifier_.reset();
    if (readEnd_ != -1) {
        handlerWriteEnd = -1;
        close(readEnd_);
        close(writeEnd_);
    }
}

void SignalPipe::Drain() {
    unsigned char bytes[16];
    for (ssize_t got; (got = read(readEnd_, bytes, sizeof bytes)) > 0;) {
        for (ssize_t i = 0; i < got; ++i) {
            // Raised after this step has returned: what it runs may wait for
            // the user in an event loop of its own, and the notifier does not
            // report the next signal while its own step is still running.
            const int signalNumber = bytes[i];
            QMetaObject::invokeMethod(
                this, [this, signalNumber] { emit received(signalNumber); }, Qt::QueuedConnection);
        }
    }
}

}  // namespace quillfen
