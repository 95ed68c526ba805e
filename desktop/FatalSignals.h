// The end of a desktop program on a signal that stops it (Ctrl+C, SIGTERM, a hang-up, SIGQUIT,
// an abort).
// One handler serves every step: it runs the steps in their fixed order, whatever order they
// were registered in, then passes the signal on to the handler that was there before, or lets
// its default action end the program (status 128 + the signal). A signal the starter ignored
// (nohup) stays ignored. Steps run inside the handler: each calls only async-signal-safe
// functions and reads data changed only with the signals blocked.
#pragma once

#include <csignal>

namespace desktop {

// In the order they run: the terminal is given back first, so that what a later step writes
// to it stays readable.
enum class SignalStep { RestoreTerminal, SaveRecord };

// While it lives, `action` runs as its step when an ending signal arrives; one per step at a
// time. The handler goes in with the first step and, with the last one gone, the previous
// handlers are put back where ours is still in place.
class FatalSignalStep {
public:
    FatalSignalStep(SignalStep step, void (*action)());
    ~FatalSignalStep();
    FatalSignalStep(const FatalSignalStep&) = delete;
    FatalSignalStep& operator=(const FatalSignalStep&) = delete;

private:
    SignalStep step_;
};

// The ending signals held back while it lives, so that a step never sees its data half changed.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked();
    ~EndingSignalsBlocked();
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

} // namespace desktop
