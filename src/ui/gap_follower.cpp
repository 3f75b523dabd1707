#include "ui/gap_follower.h"

#include <Qsci/qsciscintillabase.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;
using std::chrono::milliseconds;

// How long the caret rests before its gap follows: a held key or a burst
// of moves starts no work until it ends.
constexpr milliseconds kRest{30};

}  // namespace

GapFollower::GapFollower(QsciScintillaBase& editor, std::function<bool()> putOff)
    : editor_(editor), putOff_(std::move(putOff)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

Pos GapFollower::Target() const {
    return editor_.SendScintilla(Sci::SCI_GETSELECTIONSTART);
}

Pos GapFollower::Gap() const {
    return editor_.SendScintilla(Sci::SCI_GETGAPPOSITION);
}

void GapFollower::Follow() {
    if (std::abs(Target() - Gap()) >= kFar) {
        timer_.start(kRest);
    }
}

void GapFollower::Step() {
    if (putOff_()) {
        timer_.start(kRest);
        return;
    }
    const Pos target = Target();
    const Pos gap = Gap();
    // The caret may have come back near the gap while it rested; a move
    // begun goes on to the caret.
    if (target == gap || (!moving_ && std::abs(target - gap) < kFar)) {
        moving_ = false;
        return;
    }
    const Pos next = gap + std::clamp(target - gap, -kStretch, kStretch);
    editor_.SendScintilla(Sci::SCI_SETGAPPOSITION, static_cast<unsigned long>(next));
    moving_ = next != target;
    if (moving_) {
        // The next stretch after whatever has come in meanwhile.
        timer_.start(0);
    }
}

}  // namespace quillfen
