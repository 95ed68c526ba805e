#include "desktop/FatalSignals.h"

#include <array>
#include <cerrno>

namespace desktop {

namespace {

// SIGABRT too: Qt aborts when the Wayland compositor goes away, and a failed check anywhere
// should still give the terminal back.
constexpr std::array<int, 5> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr std::size_t kStepCount = static_cast<std::size_t>(SignalStep::SaveRecord) + 1;

// Read by the handler: changed only with the ending signals blocked.
std::array<void (*)(), kStepCount> steps{};
std::array<struct sigaction, kEndingSignals.size()> previousActions;
std::array<bool, kEndingSignals.size()> installed{};
int registeredSteps = 0;

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kEndingSignals) {
        sigaddset(&set, s);
    }
    return set;
}

extern "C" void OnEndingSignal(int signalNumber, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    for (void (*step)() : steps) {
        if (step != nullptr) {
            step();
        }
    }
    std::size_t i = 0;
    while (kEndingSignals[i] != signalNumber) {
        ++i;
    }
    const struct sigaction& previous = previousActions[i];
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
        previous.sa_sigaction(signalNumber, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signalNumber);
    } else {
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        sigaction(signalNumber, &defaultAction, nullptr);
        // Still blocked while the handler runs; delivered with the default action on return.
        raise(signalNumber);
    }
    errno = savedErrno;
}

void InstallHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnEndingSignal;
    action.sa_flags = SA_SIGINFO;
    action.sa_mask = EndingSignals();
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
        // A signal the starter chose to ignore (nohup) stays ignored.
        installed[i] = (previousActions[i].sa_flags & SA_SIGINFO) != 0 ||
                       previousActions[i].sa_handler != SIG_IGN;
        if (installed[i]) {
            sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
}

void PutPreviousHandlersBack() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction current {};
        sigaction(kEndingSignals[i], nullptr, &current);
        // Someone who replaced ours since keeps their handler.
        if (installed[i] && (current.sa_flags & SA_SIGINFO) != 0 &&
            current.sa_sigaction == OnEndingSignal) {
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
        }
        installed[i] = false;
    }
}

} // namespace

FatalSignalStep::FatalSignalStep(SignalStep step, void (*action)()) : step_(step) {
    EndingSignalsBlocked blocked;
    steps[static_cast<std::size_t>(step_)] = action;
    if (registeredSteps++ == 0) {
        InstallHandler();
    }
}

FatalSignalStep::~FatalSignalStep() {
    EndingSignalsBlocked blocked;
    steps[static_cast<std::size_t>(step_)] = nullptr;
    if (--registeredSteps == 0) {
        PutPreviousHandlersBack();
    }
}

EndingSignalsBlocked::EndingSignalsBlocked() {
    const sigset_t blocked = EndingSignals();
    sigprocmask(SIG_BLOCK, &blocked, &previous_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace desktop
