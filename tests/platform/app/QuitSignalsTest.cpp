// Quit signals in a child process of their own (the handlers are process-wide): a burst is one
// request, and only a process that has not quit when the grace is over is ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/app/QuitSignals.h"

namespace {

constexpr int GRACE_MS = 300;

struct Child {
    bool survivedTheBurst = false;  // it answered on the pipe after the whole burst
    int requested = 0;              // what Requested() said then
    int status = 0;                 // its wait status
    double secondsToEnd = 0;        // from the answer to its end
};

// A child that installs the handlers, receives `burst` (from itself, one after the other), says
// what Requested() holds, and then never quits.
Child RunHungChild(const std::vector<int>& burst) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        engine::QuitSignals::Install(GRACE_MS);
        for (int signal : burst) raise(signal);
        int requested = engine::QuitSignals::Requested();
        if (write(pipeEnds[1], &requested, sizeof requested) != sizeof requested) _exit(3);
        for (;;) pause();  // hung: it never leaves, whatever comes
    }
    close(pipeEnds[1]);
    Child child;
    int requested = 0;
    child.survivedTheBurst = read(pipeEnds[0], &requested, sizeof requested) == sizeof requested;
    auto answered = std::chrono::steady_clock::now();
    child.requested = requested;
    close(pipeEnds[0]);
    waitpid(pid, &child.status, 0);
    child.secondsToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - answered).count();
    return child;
}

TEST(QuitSignalsTest, ABurstOfQuitSignalsIsOneRequestAndTheHungGameEndsAfterTheGrace) {
    struct Case {
        const char* name;
        std::vector<int> burst;
    };
    const Case cases[] = {
        {"one SIGTERM", {SIGTERM}},
        {"a closing terminal: SIGHUP then SIGTERM", {SIGHUP, SIGTERM}},
        {"Ctrl+C three times", {SIGINT, SIGINT, SIGINT}},
        {"all three, twice", {SIGTERM, SIGHUP, SIGINT, SIGTERM, SIGHUP, SIGINT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Child child = RunHungChild(c.burst);
        EXPECT_TRUE(child.survivedTheBurst) << "the burst itself ended the process";
        EXPECT_EQ(child.requested, c.burst.front()) << "the first signal is the request";
        ASSERT_TRUE(WIFSIGNALED(child.status)) << "the hung process was not ended";
        EXPECT_EQ(WTERMSIG(child.status), c.burst.front()) << "ended by the first signal's own action";
        EXPECT_GE(child.secondsToEnd, GRACE_MS / 1000.0 * 0.5) << "ended before its grace was over";
    }
}

}  // namespace
