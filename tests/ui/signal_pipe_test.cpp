/*
 * Raises real signals in the test process and checks that SignalPipe passes them on from the event
 * loop, in the order raised, and that destroying it restores the handlers set before.
 */
#include "ui/signal_pipe.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <csignal>

namespace quillfen::testing {
namespace {

volatile sig_atomic_t earlierHandlerRan = 0;

extern "C" void EarlierHandler(int) {
    earlierHandlerRan = 1;
}

TEST(SignalPipe, BringsSignalsIntoTheEventLoopAndPutsTheOldHandlersBack) {
    std::signal(SIGHUP, EarlierHandler);
    std::signal(SIGINT, EarlierHandler);
    {
        SignalPipe pipe({SIGHUP, SIGINT});
        ASSERT_TRUE(pipe.Active());
        QSignalSpy received(&pipe, &SignalPipe::received);
        std::raise(SIGHUP);
        std::raise(SIGINT);
        EXPECT_EQ(received.count(), 0) << "nothing runs inside the handler";
        EXPECT_EQ(earlierHandlerRan, 0);
        // Each wait can end after one signal, hence the loop, which gives up after 100 waits of
        // 100 ms.
        for (int i = 0; i < 100 && received.count() < 2; ++i) {
            received.wait(100);
        }
        ASSERT_EQ(received.count(), 2);
        EXPECT_EQ(received[0][0].toInt(), SIGHUP);
        EXPECT_EQ(received[1][0].toInt(), SIGINT);
    }
    // The pipe is destroyed by now; without the restored handler, SIGHUP's default action would
    // end the process.
    std::raise(SIGHUP);
    EXPECT_EQ(earlierHandlerRan, 1);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace quillfen::testing
