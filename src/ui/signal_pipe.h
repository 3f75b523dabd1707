#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <initializer_list>
#include <memory>
#include <vector>

namespace quillfen {

// Brings signals such as SIGTERM into the event loop: the handler only writes
// the signal's number into a pipe, and the pipe's reading end raises
// `received` on the event loop, where anything may be done. One at a time;
// the signals' earlier handlers are put back when it goes.
class SignalPipe : public QObject {
    Q_OBJECT

  public:
    explicit SignalPipe(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~SignalPipe() override;
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // False when the pipe or a handler could not be set up; the signals then
    // keep their earlier handling.
    bool Active() const { return notifier_ != nullptr; }

  signals:
    void received(int signalNumber);

  private:
    void Drain();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct Previous;
    std::vector<Previous> previous_;
};

}  // namespace quillfen
