// Text made in place, for the texts that explain answers: they are made while the program may
// be put aside for a key (in a browser, by Asyncify), and code that allocates nothing and
// throws nothing needs none of that machinery. A pattern's blanks "{}" are filled in, in order,
// with numbers and texts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace records {

class FillValue {
public:
    FillValue(int number) noexcept : number_(number) {}
    FillValue(std::string_view text) noexcept : text_(text), isText_(true) {}
    FillValue(const char* text) noexcept : text_(text), isText_(true) {}

private:
    friend class FixedText;
    int number_ = 0;
    std::string_view text_;
    bool isText_ = false;
};

// Up to kBytes bytes; a piece that does not fit is left out whole, and so is all after it.
class FixedText {
public:
    static constexpr std::size_t kBytes = 2048;

    void Append(std::string_view text) noexcept;
    void Append(int number) noexcept;
    // `pattern` with each "{}" replaced by the next value; a blank with none left stays empty.
    void Fill(std::string_view pattern, std::initializer_list<FillValue> values) noexcept;

    std::string_view View() const noexcept { return {bytes_, size_}; }
    bool Empty() const noexcept { return size_ == 0; }

private:
    void Put(const FillValue& value) noexcept;

    char bytes_[kBytes];
    std::size_t size_ = 0;
    bool full_ = false;
};

} // namespace records
