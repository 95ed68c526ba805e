/*
 * Runs the keyboard side of a pseudo-terminal on a collector thread, which gathers what the
 * program under test writes and plays the terminal's part in cursor position requests. Collect
 * reads a chunk, passes it through Follow to track the column and queue or send answers, then
 * appends it to the pending output and wakes waiters. The mutex guards the output, the answer
 * queue and the delays, while a byte on the stop pipe ends the thread. TakeOutput and WaitQuiet
 * judge by the byte count whether output has paused.
 */
#include "commandlab/tests/terminal/PtyCapture.h"

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace commandlab {

namespace {
// The backend has written everything before a test asks, so output that pauses this
// long has been read whole.
constexpr auto kQuietPeriod = std::chrono::milliseconds(40);
// Bounds the wait when output keeps coming and no quiet period ever occurs.
constexpr auto kLongestWait = std::chrono::seconds(5);
} // namespace

PtyCapture::PtyCapture(int rows, int columns, Charset charset) : charset_(charset) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&keyboard_, &terminal_, nullptr, nullptr, &size) != 0 || pipe(stopPipe_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    // Started last, because Collect polls the descriptors opened above.
    collector_ = std::thread([this] { Collect(); });
}

PtyCapture::~PtyCapture() {
    // Joins the collector before the read end of the stop pipe, which it polls, is closed.
    HangUp();
    close(terminal_);
    close(stopPipe_[0]);
}

void PtyCapture::Collect() {
    char buffer[4096];
    for (;;) {
        const int timeout = SendDueAnswers();
        pollfd fds[2] = {{keyboard_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        // The timeout ran out because a delayed answer is due; the next pass sends it.
        if (ready == 0) {
            continue;
        }
        // A stop request wins over unread output, and a failed poll ends the loop the same way.
        const bool readable = ready > 0 && fds[1].revents == 0 && (fds[0].revents & POLLIN) != 0;
        const ssize_t n = readable ? read(keyboard_, buffer, sizeof buffer) : 0;
        std::lock_guard lock(mutex_);
        if (n <= 0) {
            collecting_ = false;
            arrived_.notify_all();
            return;
        }
        Follow(std::string_view(buffer, static_cast<std::size_t>(n)));
        pending_.append(buffer, static_cast<std::size_t>(n));
        bytes_ += static_cast<std::size_t>(n);
        arrived_.notify_all();
    }
}

// The state outlives the call, so a sequence split between two reads is still recognised. From
// column 1, "ab" followed by Esc [6n is answered with Esc [1;3R.
void PtyCapture::Follow(std::string_view sent) {
    for (const char c : sent) {
        const auto byte = static_cast<unsigned char>(c);
        if (escapeState_ == 1) {
            escapeState_ = byte == '[' ? 2 : 0;
            sequence_.clear();
        } else if (escapeState_ == 2) {
            if (byte >= 0x40 && byte <= 0x7E) {
                escapeState_ = 0;
                if (sequence_ == "6" && byte == 'n') {
                    Answer("\x1b[1;" + std::to_string(column_) + "R");
                }
            } else {
                sequence_ += c;
            }
        } else if (byte == 0x1b) {
            escapeState_ = 1;
        } else if (byte == '\r') {
            column_ = 1;
        } else if (byte >= 0x20 && (charset_ == Charset::EightBit || (byte & 0xC0) != 0x80)) {
            ++column_;
        }
    }
}

void PtyCapture::DelayAnswers(std::chrono::milliseconds first, std::chrono::milliseconds between) {
    std::lock_guard lock(mutex_);
    answerDelay_ = first;
    answerSpacing_ = between;
}

// Called with the lock held, from the collector.
void PtyCapture::Answer(std::string text) {
    if (answerDelay_.count() == 0) {
        Type(text);
        return;
    }
    auto due = std::chrono::steady_clock::now() + answerDelay_;
    if (!answers_.empty()) {
        // With a delay of 100 ms and a spacing of 40, requests at 0 and 10 ms are answered at 100
        // and 140 ms.
        due = std::max(due, answers_.back().first + answerSpacing_);
    }
    answers_.emplace_back(due, std::move(text));
}

int PtyCapture::SendDueAnswers() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    while (!answers_.empty() && answers_.front().first <= now) {
        Type(answers_.front().second);
        answers_.pop_front();
    }
    if (answers_.empty()) {
        return -1;
    }
    // Rounded up: 0.4 ms left becomes 1, where truncation to 0 would make poll spin until the
    // answer is due.
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(answers_.front().first - now).count());
}

void PtyCapture::Type(std::string_view bytes) {
    if (write(keyboard_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("typing into the pseudo-terminal failed");
    }
}

void PtyCapture::HangUp() {
    // Already hung up, as when the destructor follows an explicit call.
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
    std::unique_lock lock(mutex_);
    WaitQuiet(lock);
}

// Woken by the collector at every read from the descriptor; done when a quiet period
// passes without one.
void PtyCapture::WaitQuiet(std::unique_lock<std::mutex>& lock) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (collecting_ && std::chrono::steady_clock::now() < giveUp) {
        // Comparing the count keeps a spurious wakeup from passing for new output.
        const std::size_t seen = bytes_;
        if (!arrived_.wait_for(lock, kQuietPeriod,
                               [&] { return bytes_ != seen || !collecting_; })) {
            return;
        }
    }
}

std::string PtyCapture::TakeOutput() {
    std::unique_lock lock(mutex_);
    // The lock is still held on return, so nothing is appended between the wait and the swap.
    WaitQuiet(lock);
    std::string out;
    out.swap(pending_);
    return out;
}

} // namespace commandlab
