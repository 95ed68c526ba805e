// The console in a browser page, compiled to WebAssembly: the cell screen is painted
// on the page's canvas before every key wait and every delay, keys arrive from the
// page's keyboard events as a PC's ReadKey gave them, a tone is a square wave through
// Web Audio. Waits yield to the browser (Asyncify) and resume on the next key or timer.
#pragma once

#include "commandlab/console/services/Console.h"
#include "commandlab/console/services/RandomDraw.h"

#include <string>

namespace commandlab {

class WebConsole : public Console {
public:
    WebConsole();

    std::uint8_t ReadKey() override;
    void ExpectNewPress() override;
    void Sound(unsigned hertz) override;
    void NoSound() override;
    void Delay(unsigned milliseconds) override;
    void Randomize() override;
    double Random() override;

    // Paints the cells that changed since the last paint.
    void Flush();
    // Shows the last screen for good and offers to start again; `failed` when the
    // program stopped on a fault rather than at one of its ends.
    void End(bool failed);

private:
    std::string pendingKeys_;
    RandomDraw random_;
};

} // namespace commandlab
