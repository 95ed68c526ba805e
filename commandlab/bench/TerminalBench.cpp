// Bytes sent and CPU time of the terminal backend painting into a pseudo-terminal.
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/terminal/TerminalConsole.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/tests/terminal/PtyCapture.h"

#include <benchmark/benchmark.h>

namespace commandlab {

namespace {

struct TitleScreenOnPty {
    PtyCapture pty;
    TerminalConsole console{pty.TerminalFd(), pty.TerminalFd(), "xterm-256color"};
    ScreenKit kit{console};

    TitleScreenOnPty() {
        kit.DrawDesktop();
        kit.OpenFrame(22, 7, 58, 19, 0x7F);
        kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
        kit.PutText(11, 36, "по курсу:"_cp866, 0x70);
        kit.PutText(13, 27, "Цифровые системы коммутации"_cp866, 0x70);
        kit.DrawButton(17, 37, "  OK  "_cp866);
        console.Flush();
        pty.WaitQuiet();
    }

    // Runs `step` once per iteration and reports the bytes each one sent.
    template <typename Step> void Measure(benchmark::State& state, Step step) {
        const std::size_t before = pty.BytesSent();
        for (auto _ : state) {
            step();
        }
        pty.WaitQuiet();
        state.counters["bytes"] =
            static_cast<double>(pty.BytesSent() - before) / static_cast<double>(state.iterations());
    }
};

void FirstFullPaint(benchmark::State& state) {
    TitleScreenOnPty t;
    t.Measure(state, [&] {
        t.console.RepaintAll();
        t.console.Flush();
    });
}
BENCHMARK(FirstFullPaint);

// A digit typed into a number field of a pop-up: the digit and the caret move on.
void KeystrokeInPopup(benchmark::State& state) {
    TitleScreenOnPty t;
    t.kit.OpenPopup(20, 8, 60, 14);
    t.console.Flush();
    t.pty.WaitQuiet();
    int typed = 0;
    t.Measure(state, [&] {
        ++typed;
        t.console.Screen().Put(11, 43, static_cast<std::uint8_t>('0' + typed % 10), 0x1E);
        const bool caret = typed % 2 == 0;
        t.console.Screen().Put(11, 44, caret ? 3 : ' ', caret ? 0x9E : 0x1E);
        t.console.Flush();
    });
}
BENCHMARK(KeystrokeInPopup);

void PopupOpenAndClose(benchmark::State& state) {
    TitleScreenOnPty t;
    t.Measure(state, [&] {
        t.kit.OpenPopup(20, 8, 60, 14);
        t.console.Flush();
        t.kit.ClosePopup();
        t.console.Flush();
    });
}
BENCHMARK(PopupOpenAndClose);

} // namespace

} // namespace commandlab

BENCHMARK_MAIN();
