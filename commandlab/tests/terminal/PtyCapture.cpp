#include "PtyCapture.h"

#include <chrono>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {
constexpr auto kQuietPeriod = std::chrono::milliseconds(40);
constexpr auto kLongestWait = std::chrono::seconds(5);
} // namespace

PtyCapture::PtyCapture(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&keyboard_, &terminal_, nullptr, nullptr, &size) != 0 || pipe(stopPipe_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    collector_ = std::thread([this] { Collect(); });
}

PtyCapture::~PtyCapture() {
    HangUp();
    close(terminal_);
    close(stopPipe_[0]);
}

void PtyCapture::Collect() {
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{keyboard_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || fds[1].revents != 0 || (fds[0].revents & POLLIN) == 0) {
            return;
        }
        const ssize_t n = read(keyboard_, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        std::lock_guard lock(mutex_);
        pending_.append(buffer, static_cast<std::size_t>(n));
        bytes_ += static_cast<std::size_t>(n);
    }
}

void PtyCapture::Type(std::string_view bytes) {
    if (write(keyboard_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("typing into the pseudo-terminal failed");
    }
}

void PtyCapture::HangUp() {
    if (keyboard_ < 0) {
        return;
    }
    const char stop = 1;
    if (write(stopPipe_[1], &stop, 1) == 1) {
        collector_.join();
    } else {
        collector_.detach();
    }
    close(stopPipe_[1]);
    close(keyboard_);
    keyboard_ = -1;
}

void PtyCapture::WaitQuiet() {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    std::size_t seen = bytes_.load();
    for (;;) {
        std::this_thread::sleep_for(kQuietPeriod);
        const std::size_t now = bytes_.load();
        if (now == seen || std::chrono::steady_clock::now() > giveUp) {
            return;
        }
        seen = now;
    }
}

std::string PtyCapture::TakeOutput() {
    WaitQuiet();
    std::lock_guard lock(mutex_);
    std::string out;
    out.swap(pending_);
    return out;
}
