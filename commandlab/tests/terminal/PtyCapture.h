// A pseudo-terminal for driving the terminal backend in tests and benchmarks: the
// backend gets the terminal side, everything it sends is collected and counted, and
// keys can be typed into it. Like a terminal it answers a request for the cursor
// position, counting the characters of the line as a UTF-8 terminal does or, for an
// 8-bit one, each byte as a character; across a slow link its answers may come late.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace commandlab {

class PtyCapture {
public:
    enum class Charset { Utf8, EightBit };

    explicit PtyCapture(int rows = 25, int columns = 80, Charset charset = Charset::Utf8);
    ~PtyCapture();
    PtyCapture(const PtyCapture&) = delete;
    PtyCapture& operator=(const PtyCapture&) = delete;

    // The terminal side, for the console under test.
    int TerminalFd() const { return terminal_; }

    // Bytes as a keyboard would send them.
    void Type(std::string_view bytes);
    // Each answer to a request for the cursor position comes `first` after the request,
    // and at least `between` after the answer before it, in a read of its own.
    void DelayAnswers(std::chrono::milliseconds first, std::chrono::milliseconds between);
    // Closes the keyboard side: the terminal is gone.
    void HangUp();

    // Waits until the output has been quiet for a moment and returns what arrived since
    // the last call.
    std::string TakeOutput();
    std::size_t BytesSent() const { return bytes_.load(); }
    // Waits until the output has been quiet for a moment.
    void WaitQuiet();

private:
    void Collect();
    // Follows the cursor's column through what the backend sends and answers requests
    // for its position.
    void Follow(std::string_view sent);
    void WaitQuiet(std::unique_lock<std::mutex>& lock);
    void Answer(std::string text);
    // Sends the answers that are due; the poll timeout until the next one (-1: none).
    int SendDueAnswers();

    int keyboard_ = -1;
    int terminal_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::atomic<std::size_t> bytes_{0};
    std::mutex mutex_;
    std::condition_variable arrived_;
    // False once the collector has stopped reading.
    bool collecting_ = true;
    std::string pending_;
    Charset charset_;
    int column_ = 1;
    // 0: text, 1: after Esc, 2: inside a control sequence.
    int escapeState_ = 0;
    std::string sequence_;
    std::chrono::milliseconds answerDelay_{0};
    std::chrono::milliseconds answerSpacing_{0};
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> answers_;
    std::thread collector_;
};

} // namespace commandlab
