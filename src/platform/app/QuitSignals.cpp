#include "platform/app/QuitSignals.h"

#include <signal.h>
#include <time.h>

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t s_requested = 0;
timer_t s_graceTimer{};
bool s_hasGraceTimer = false;
int s_graceMs = QuitSignals::GRACE_MS;

// Only async-signal-safe calls below: timer_settime, signal, raise.
extern "C" void HandleQuitSignal(int signal) {
    if (s_requested != 0) return;  // the same request again
    s_requested = signal;
    if (!s_hasGraceTimer) return;
    itimerspec due{};
    due.it_value.tv_sec = s_graceMs / 1000;
    due.it_value.tv_nsec = static_cast<long>(s_graceMs % 1000) * 1'000'000L;
    timer_settime(s_graceTimer, 0, &due, nullptr);
}

// The grace is over and the game is still there: end it as the first signal would have.
extern "C" void HandleGraceOver(int) {
    int signal = s_requested != 0 ? static_cast<int>(s_requested) : SIGTERM;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// With `holdQuitSignals`, the quit signals wait while the handler runs, so a burst is seen one
// signal at a time.
void Handle(int signal, void (*handler)(int), bool holdQuitSignals) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    if (holdQuitSignals)
        for (int quit : QUIT_SIGNALS) sigaddset(&action.sa_mask, quit);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignals::Install(int graceMs) {
    s_graceMs = graceMs > 0 ? graceMs : GRACE_MS;
    Handle(SIGALRM, HandleGraceOver, false);
    if (!s_hasGraceTimer) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        s_hasGraceTimer = timer_create(CLOCK_MONOTONIC, &event, &s_graceTimer) == 0;
    }
    for (int signal : QUIT_SIGNALS) Handle(signal, HandleQuitSignal, true);
}

int QuitSignals::Requested() { return s_requested; }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace engine
