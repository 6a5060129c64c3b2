#include "data/number_value.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace mkv::data {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c, int base) {
    int value = base;
    if (IsDigit(c))
        value = c - '0';
    if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < base ? value : -1;
}

// Reads the item's bytes as a number is written, passing over tabs and LFs wherever they
// stand, so that the parsers below see only what counts.
class NumberText {
  public:
    explicit NumberText(std::string_view text) : text_(text) {}
    char Peek() {
        while (at_ < text_.size() && (text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    char Next() {
        const char c = Peek();
        if (c != '\0')
            ++at_;
        return c;
    }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++at_;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

float WholeNumber(NumberText& text, int base) {
    double value = 0;
    for (int digit = DigitValue(text.Peek(), base); digit >= 0;
         digit = DigitValue(text.Peek(), base)) {
        text.Next();
        value = value * base + digit;
    }
    return value > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity()
                                                     : static_cast<float>(value);
}

// The exponent, clamped: beyond this every float has long overflowed or vanished.
std::int64_t Exponent(NumberText& text) {
    constexpr std::int64_t kLimit = 1'000'000;
    const bool negative = text.Take('-');
    if (!negative)
        text.Take('+');
    std::int64_t exponent = 0;
    while (IsDigit(text.Peek())) exponent = std::min(exponent * 10 + (text.Next() - '0'), kLimit);
    return negative ? -exponent : exponent;
}

// Collects the significant digits d1 d2 ... and the power p with value 0.d1d2... x 10^p, so
// that the decimal text is converted once, correctly rounded, whatever its length.
float DecimalNumber(NumberText& text) {
    std::string digits;
    std::int64_t power = 0;
    while (IsDigit(text.Peek())) {
        const char digit = text.Next();
        if (digits.empty() && digit == '0')
            continue;
        digits += digit;
        ++power;
    }
    if (text.Take('.')) {
        while (IsDigit(text.Peek())) {
            const char digit = text.Next();
            if (digits.empty() && digit == '0') {
                --power;
            } else {
                digits += digit;
            }
        }
    }
    const char marker = text.Peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        text.Next();
        power += Exponent(text);
    }
    if (digits.empty())
        return 0.0F;
    const std::string normal = "0." + digits + "e" + std::to_string(power);
    float value = 0.0F;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // 0.d... x 10^p is at least 1 for p > 0 and below 1 otherwise.
        return power > 0 ? std::numeric_limits<float>::infinity() : 0.0F;
    }
    return value;
}

}  // namespace

float NumberValue(std::string_view item) {
    NumberText text(item);
    if (text.Take('&')) {
        const char radix = text.Next();
        if (radix == 'H' || radix == 'h')
            return WholeNumber(text, 16);
        if (radix == 'O' || radix == 'o')
            return WholeNumber(text, 8);
        return 0.0F;
    }
    const bool negative = text.Take('-');
    if (!negative)
        text.Take('+');
    const float value = DecimalNumber(text);
    // No negative zero: "-" and "-0" are plain 0.
    return negative && value != 0.0F ? -value : value;
}

}  // namespace mkv::data
