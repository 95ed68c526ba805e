#include "records/JsonNumber.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace records {

namespace {

// std::bit_cast, which Emscripten's C++ library lacks.
template <typename To, typename From> To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// A decimal number digit by digit, 0.d[0]d[1]...d[count-1] x 10^point, with no leading or
// trailing zeros. It is multiplied and divided by powers of two exactly, so a conversion rounds
// only once, at its end. A double's exact value has at most 767 significant digits, so within
// the capacity nothing a double holds is lost; of a longer text the digits past it only count
// as a little more than the digits kept (`truncated`).
class Decimal {
public:
    explicit Decimal(std::uint64_t whole = 0) {
        for (std::uint64_t rest = whole; rest > 0; rest /= 10) {
            ++count_;
        }
        point_ = count_;
        for (int i = count_ - 1; i >= 0; --i, whole /= 10) {
            digits_[i] = static_cast<std::uint8_t>(whole % 10);
        }
        Trim();
    }

    // The next digit of a number being read; the first must not be 0.
    void Append(int digit) {
        if (count_ < kCapacity) {
            digits_[count_++] = static_cast<std::uint8_t>(digit);
        } else if (digit != 0) {
            truncated_ = true;
        }
    }
    void SetPoint(int point) {
        point_ = point;
        Trim();
    }

    // Multiplies by 2^bits, or divides for negative `bits`.
    void Shift(int bits) {
        if (count_ == 0) {
            return;
        }
        for (; bits > kMaxShift; bits -= kMaxShift) {
            LeftShift(kMaxShift);
        }
        for (; bits < -kMaxShift; bits += kMaxShift) {
            RightShift(kMaxShift);
        }
        if (bits > 0) {
            LeftShift(bits);
        } else if (bits < 0) {
            RightShift(-bits);
        }
    }

    // Keeps `kept` significant digits, rounding half to even.
    void Round(int kept) {
        if (kept < 0 || kept >= count_) {
            return;
        }
        const bool up = RoundsUp(kept);
        count_ = kept;
        if (up) {
            while (count_ > 0 && digits_[count_ - 1] == 9) {
                --count_;
            }
            if (count_ == 0) {
                digits_[count_++] = 1;
                ++point_;
                return;
            }
            ++digits_[count_ - 1];
        }
        Trim();
    }

    // The double nearest to the value (ties to even); nothing when it is too large for one.
    std::optional<double> ToDouble() {
        if (count_ == 0 || point_ < -330) {
            return 0.0;
        }
        if (point_ > 310) {
            return std::nullopt;
        }
        // Into [1/2, 1) by powers of two, as large as keep the digits few: 2^kScale[n] is
        // below 10^n. Far from it (10^18 and more, or under 10^-19) by the largest shift there
        // is, which cannot pass it: 10^18 is above 2^59, and 10^-19 x 2^60 below 1/2.
        static constexpr int kScale[] = {1, 3, 6, 9, 13, 16, 19, 23, 26};
        constexpr int kScales = sizeof kScale / sizeof kScale[0];
        constexpr int kFar = 19;
        const auto scale = [](int point) {
            return point >= kFar ? kMaxShift : point >= kScales ? 27 : kScale[point];
        };
        int exponent = 0;
        while (point_ > 0) {
            const int bits = scale(point_);
            Shift(-bits);
            exponent += bits;
        }
        while (point_ < 0 || (point_ == 0 && digits_[0] < 5)) {
            const int bits = scale(-point_);
            Shift(bits);
            exponent -= bits;
        }
        // The value is 2 x decimal x 2^exponent, and 2 x decimal in [1, 2).
        --exponent;
        if (exponent < kLeastExponent) {
            // A subnormal: the least exponent, and fewer bits of mantissa.
            Shift(exponent - kLeastExponent);
            exponent = kLeastExponent;
        }
        if (exponent > kGreatestExponent) {
            return std::nullopt;
        }
        Shift(kMantissaBits + 1);
        std::uint64_t mantissa = RoundedWhole();
        if (mantissa == kImplicitBit << 1) {
            // Rounded up to the next power of two.
            mantissa >>= 1;
            if (++exponent > kGreatestExponent) {
                return std::nullopt;
            }
        }
        const auto biased =
            static_cast<std::uint64_t>((mantissa & kImplicitBit) != 0 ? exponent + kBias : 0);
        return BitCast<double>((mantissa & (kImplicitBit - 1)) | biased << kMantissaBits);
    }

    // Appends the value as printf's "%.17g" does, with the value already rounded to 17 digits.
    void AppendAsG17(std::string& out) const {
        constexpr int kPrecision = 17;
        if (count_ == 0) {
            out += '0';
            return;
        }
        const int exponent = point_ - 1;
        if (exponent < -4 || exponent >= kPrecision) {
            out += Digit(0);
            if (count_ > 1) {
                out += '.';
                for (int i = 1; i < count_; ++i) {
                    out += Digit(i);
                }
            }
            out += exponent < 0 ? "e-" : "e+";
            const int magnitude = exponent < 0 ? -exponent : exponent;
            if (magnitude >= 100) {
                out += static_cast<char>('0' + magnitude / 100);
            }
            out += static_cast<char>('0' + magnitude / 10 % 10);
            out += static_cast<char>('0' + magnitude % 10);
        } else if (point_ <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point_), '0');
            for (int i = 0; i < count_; ++i) {
                out += Digit(i);
            }
        } else {
            for (int i = 0; i < point_; ++i) {
                out += i < count_ ? Digit(i) : '0';
            }
            if (count_ > point_) {
                out += '.';
                for (int i = point_; i < count_; ++i) {
                    out += Digit(i);
                }
            }
        }
    }

    static constexpr int kMantissaBits = 52;
    static constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << kMantissaBits;
    static constexpr int kBias = 1023;
    static constexpr int kLeastExponent = 1 - kBias;
    static constexpr int kGreatestExponent = kBias;

private:
    static constexpr int kCapacity = 800;
    // 9 x 2^60 + a carry still fits 64 bits.
    static constexpr int kMaxShift = 60;

    char Digit(int i) const { return static_cast<char>('0' + digits_[i]); }

    void Trim() {
        while (count_ > 0 && digits_[count_ - 1] == 0) {
            --count_;
        }
        if (count_ == 0) {
            point_ = 0;
        }
    }

    void LeftShift(int bits) {
        // Digits come out last first; 2^60 adds at most 19.
        std::uint8_t shifted[kCapacity + 20];
        int first = sizeof shifted;
        std::uint64_t carry = 0;
        for (int i = count_ - 1; i >= 0; --i) {
            carry += std::uint64_t{digits_[i]} << bits;
            shifted[--first] = static_cast<std::uint8_t>(carry % 10);
            carry /= 10;
        }
        for (; carry > 0; carry /= 10) {
            shifted[--first] = static_cast<std::uint8_t>(carry % 10);
        }
        const int produced = static_cast<int>(sizeof shifted) - first;
        point_ += produced - count_;
        count_ = std::min(produced, kCapacity);
        truncated_ = truncated_ || std::any_of(shifted + first + count_, shifted + sizeof shifted,
                                               [](std::uint8_t digit) { return digit != 0; });
        std::copy_n(shifted + first, count_, digits_);
        Trim();
    }

    void RightShift(int bits) {
        int read = 0;
        int write = 0;
        std::uint64_t n = 0;
        // Enough leading digits to divide.
        for (; (n >> bits) == 0; ++read) {
            if (read >= count_) {
                while ((n >> bits) == 0) {
                    n *= 10;
                    ++read;
                }
                break;
            }
            n = n * 10 + digits_[read];
        }
        point_ -= read - 1;
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        for (; read < count_; ++read) {
            digits_[write++] = static_cast<std::uint8_t>(n >> bits);
            n = (n & mask) * 10 + digits_[read];
        }
        for (; n > 0; n = (n & mask) * 10) {
            const auto digit = static_cast<std::uint8_t>(n >> bits);
            if (write < kCapacity) {
                digits_[write++] = digit;
            } else if (digit != 0) {
                truncated_ = true;
            }
        }
        count_ = write;
        Trim();
    }

    // Whether keeping `kept` digits rounds up: past half, or at exactly half to an even last
    // digit. Dropped digits of a long text make an apparent half more than half.
    bool RoundsUp(int kept) const {
        if (kept < 0 || kept >= count_) {
            return false;
        }
        if (digits_[kept] == 5 && kept + 1 == count_) {
            return truncated_ || (kept > 0 && digits_[kept - 1] % 2 == 1);
        }
        return digits_[kept] >= 5;
    }

    // The value rounded to a whole number; at most 2^54 here.
    std::uint64_t RoundedWhole() const {
        std::uint64_t whole = 0;
        for (int i = 0; i < point_; ++i) {
            whole = whole * 10 + (i < count_ ? digits_[i] : 0);
        }
        return RoundsUp(point_) ? whole + 1 : whole;
    }

    std::uint8_t digits_[kCapacity];
    int count_ = 0;
    int point_ = 0;
    bool truncated_ = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> ReadJsonNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    at += negative ? 1 : 0;
    // The significant digits, the first 19 of them also as a whole number, and where the
    // point stands among them.
    Decimal decimal;
    std::uint64_t leading = 0;
    long long significant = 0;
    long long point = 0;
    bool fraction = false;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.') {
            fraction = true;
            continue;
        }
        const int digit = text[at] - '0';
        if (significant == 0 && digit == 0) {
            point -= fraction ? 1 : 0;
            continue;
        }
        point += fraction ? 0 : 1;
        if (significant++ < 19) {
            leading = leading * 10 + static_cast<unsigned>(digit);
        }
        decimal.Append(digit);
    }
    // An exponent beyond any double's is as good as a larger one.
    constexpr long long kFar = 1'000'000'000;
    long long exponent = 0;
    if (at < text.size()) {
        const bool down = text[++at] == '-';
        at += text[at] == '-' || text[at] == '+' ? 1 : 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), kFar);
        }
        exponent = down ? -exponent : exponent;
    }
    if (significant == 0) {
        return negative ? -0.0 : 0.0;
    }
    point += exponent;
    // The short way, exact: a whole number of at most 53 bits and a power of ten that a double
    // holds exactly give a single correctly rounded multiplication or division.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr long long kExactPowers = sizeof kPowersOfTen / sizeof kPowersOfTen[0];
    const long long scale = point - significant;
    if (significant <= 19 && leading <= Decimal::kImplicitBit << 1 && scale > -kExactPowers &&
        scale < kExactPowers) {
        const auto whole = static_cast<double>(leading);
        const double value = scale < 0 ? whole / kPowersOfTen[-scale] : whole * kPowersOfTen[scale];
        return negative ? -value : value;
    }
    decimal.SetPoint(static_cast<int>(std::clamp(point, -kFar, kFar)));
    const auto value = decimal.ToDouble();
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

void AppendJsonNumber(std::string& out, double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> Decimal::kMantissaBits & 0x7FF);
    if (biased == 0x7FF) {
        out += "null";
        return;
    }
    if ((bits >> 63) != 0) {
        out += '-';
    }
    const std::uint64_t fraction = bits & (Decimal::kImplicitBit - 1);
    // The value is mantissa x 2^exponent, exactly.
    Decimal decimal(biased == 0 ? fraction : fraction | Decimal::kImplicitBit);
    decimal.Shift((biased == 0 ? 1 : biased) - Decimal::kBias - Decimal::kMantissaBits);
    decimal.Round(17);
    decimal.AppendAsG17(out);
}

} // namespace records
