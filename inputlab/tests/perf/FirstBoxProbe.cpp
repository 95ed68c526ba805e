// Preloaded into the real inputlab to measure its start-up from outside: it stands in for
// QDialog::exec, writes the time at which the first box comes up, answers every box at once,
// and half a second after the window is shown writes the peak memory and ends the program.
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int boxesShown = 0;

void reportPeakMemoryAndQuit() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::cerr << line << std::endl;
        }
    }
    QCoreApplication::quit();
}

} // namespace

int QDialog::exec() {
    if (boxesShown++ == 0) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::cerr << "first box at "
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << " ns"
                  << std::endl;
    }
    // The second box is the last before the window.
    if (boxesShown == 2) {
        QTimer::singleShot(500, QCoreApplication::instance(), reportPeakMemoryAndQuit);
    }
    return QMessageBox::Ok;
}
