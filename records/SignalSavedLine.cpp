#include "records/SignalSavedLine.h"

#include "records/RecordFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace records {

namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Read by the handler: changed only with the signals blocked.
struct Ready {
    std::string path;
    std::string line; // with its newline; empty: nothing to save
    std::string warning;
};
Ready ready;
std::array<struct sigaction, kEndingSignals.size()> previousActions;
std::array<bool, kEndingSignals.size()> installed{};

class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int s : kEndingSignals) {
            sigaddset(&blocked, s);
        }
        sigprocmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

extern "C" void SaveLineOnSignal(int signalNumber, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    bool failed = false;
    if (!ready.line.empty()) {
        failed = AppendWhole(ready.path.c_str(), ready.line.data(), ready.line.size()) != 0;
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
    // After a terminal is given back, so that the line stays readable.
    if (failed) {
        (void)!write(STDERR_FILENO, ready.warning.data(), ready.warning.size());
    }
    errno = savedErrno;
}

} // namespace

SignalSavedLine::SignalSavedLine(std::string warning) {
    {
        SignalsBlocked blocked;
        ready = Ready{{}, {}, std::move(warning) + "\n"};
    }
    struct sigaction action {};
    action.sa_sigaction = SaveLineOnSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int s : kEndingSignals) {
        sigaddset(&action.sa_mask, s);
    }
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
        // A signal the starter chose to ignore (nohup) stays ignored.
        installed[i] = previousActions[i].sa_handler != SIG_IGN;
        if (installed[i]) {
            sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
}

SignalSavedLine::~SignalSavedLine() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed[i]) {
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
        }
    }
    Disarm();
}

void SignalSavedLine::Update(const std::string& path, const std::string& line) {
    std::string newPath = path;
    std::string newLine = line + "\n";
    SignalsBlocked blocked;
    ready.path.swap(newPath);
    ready.line.swap(newLine);
}

void SignalSavedLine::Disarm() {
    std::string none;
    SignalsBlocked blocked;
    ready.line.swap(none);
}

} // namespace records
