// The end on a signal, each case in a child process of its own: the steps in their fixed
// order, the status the signal gives, a signal the starter ignored, and handlers put back.
#include "desktop/FatalSignals.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's steps write their names here, one byte each.
int stepsPipe = -1;

void Restore() {
    (void)!write(stepsPipe, "R", 1);
}
void Save() {
    (void)!write(stepsPipe, "S", 1);
}

struct Ending {
    int status = 0;
    std::string steps; // in the order they ran
};

// Runs `body` in a child and reads what its steps wrote until it ends.
Ending InChild(void (*body)()) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        stepsPipe = fds[1];
        body();
        _exit(0);
    }
    close(fds[1]);
    Ending ending;
    char byte;
    while (read(fds[0], &byte, 1) == 1) {
        ending.steps += byte;
    }
    close(fds[0]);
    waitpid(child, &ending.status, 0);
    return ending;
}

class EndingSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalTest, RestoresTheTerminalThenSavesTheRecordThenEndsAsTheSignalWould) {
    static int signalNumber;
    signalNumber = GetParam();
    const Ending ending = InChild([] {
        // Registered in the order that once made the record come first.
        static desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save);
        static desktop::FatalSignalStep restore(desktop::SignalStep::RestoreTerminal, Restore);
        raise(signalNumber);
    });
    EXPECT_EQ(ending.steps, "RS");
    ASSERT_TRUE(WIFSIGNALED(ending.status));
    EXPECT_EQ(WTERMSIG(ending.status), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, EndingSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT));

TEST(FatalSignalsTest, AHangUpTheStarterIgnoredStaysIgnored) {
    const Ending ending = InChild([] {
        signal(SIGHUP, SIG_IGN); // as nohup starts a program
        static desktop::FatalSignalStep restore(desktop::SignalStep::RestoreTerminal, Restore);
        static desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save);
        raise(SIGHUP);
        (void)!write(stepsPipe, "-", 1);
        raise(SIGTERM);
    });
    EXPECT_EQ(ending.steps, "-RS");
    ASSERT_TRUE(WIFSIGNALED(ending.status));
    EXPECT_EQ(WTERMSIG(ending.status), SIGTERM);
}

TEST(FatalSignalsTest, AnAbortRunsTheStepsToo) {
    const Ending ending = InChild([] {
        static desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save);
        std::abort();
    });
    EXPECT_EQ(ending.steps, "S");
    ASSERT_TRUE(WIFSIGNALED(ending.status));
    EXPECT_EQ(WTERMSIG(ending.status), SIGABRT);
}

TEST(FatalSignalsTest, AWithdrawnStepNoLongerRuns) {
    const Ending ending = InChild([] {
        static desktop::FatalSignalStep restore(desktop::SignalStep::RestoreTerminal, Restore);
        { desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save); }
        raise(SIGTERM);
    });
    EXPECT_EQ(ending.steps, "R");
    EXPECT_TRUE(WIFSIGNALED(ending.status));
}

void Previous(int) {
    (void)!write(stepsPipe, "P", 1);
}

TEST(FatalSignalsTest, ThePreviousHandlerRunsAfterTheStepsAndComesBackWithTheLastStep) {
    const Ending ending = InChild([] {
        signal(SIGTERM, Previous);
        {
            desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save);
            raise(SIGTERM);
        }
        raise(SIGTERM);
    });
    EXPECT_EQ(ending.steps, "SPP");
    ASSERT_TRUE(WIFEXITED(ending.status));
    EXPECT_EQ(WEXITSTATUS(ending.status), 0);
}

TEST(FatalSignalsTest, AHandlerInstalledOverOursIsLeftInPlace) {
    const Ending ending = InChild([] {
        {
            desktop::FatalSignalStep save(desktop::SignalStep::SaveRecord, Save);
            signal(SIGTERM, Previous);
        }
        raise(SIGTERM);
    });
    EXPECT_EQ(ending.steps, "P");
    ASSERT_TRUE(WIFEXITED(ending.status));
}

} // namespace
