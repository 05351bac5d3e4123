// SPDX-License-Identifier: MIT
// The numbers module: one number in the notations a reader allows, digits, and lines.
#include <gtest/gtest.h>

#include "state/numbers.h"

namespace {

struct NumberCase {
    const char* text;
    unsigned notations;
    bool read;
    uint64_t value;  // when read
};

constexpr unsigned Any = NumberAnyNotation, Addresses = NumberDollarHex | NumberZeroXHex;

TEST(NumbersTest, OneNumberInTheNotationsAllowed) {
    const NumberCase cases[] = {
        // Decimal is always read; nothing else is a number.
        {"0", 0, true, 0},
        {"255", 0, true, 255},
        {"00012288", Addresses, true, 12288},
        {"", Any, false, 0},
        {" 1", Any, false, 0},
        {"1 ", Any, false, 0},
        {"-1", Any, false, 0},
        {"+1", Any, false, 0},
        {"1.5", Any, false, 0},
        {"1e3", Any, false, 0},
        // Each notation, in either letter case, and only where allowed.
        {"$3C", Addresses, true, 0x3C},
        {"$3c", Addresses, true, 0x3C},
        {"0x3c", Addresses, true, 0x3C},
        {"0X3C", Addresses, true, 0x3C},
        {"$3C", NumberZeroXHex, false, 0},
        {"0x3C", NumberDollarHex, false, 0},
        {"#3C", Any, true, 0x3C},
        {"&3C", Any, true, 0x3C},
        {"#3C", Addresses, false, 0},
        {"%00111100", Any, true, 0x3C},
        {"0b00111100", Any, true, 0x3C},
        {"0B101", Any, true, 5},
        {"3Ch", Any, true, 0x3C},
        {"0FFH", Any, true, 0xFF},
        {"00111100b", Any, true, 0x3C},
        {"101B", Any, true, 5},
        {"3Ch", Addresses, false, 0},
        {"%101", Addresses, false, 0},
        // A prefix is tried before a suffix: "0bh" is hex 0B, "0b1" binary; "0b" is the
        // binary 0 of the suffix.
        {"0bh", Any, true, 0x0B},
        {"0b1", Any, true, 1},
        {"0b", Any, true, 0},
        // A mark alone, or digits the radix has not.
        {"$", Any, false, 0},
        {"0x", Any, false, 0},
        {"%", Any, false, 0},
        {"h", Any, false, 0},
        {"$3G", Any, false, 0},
        {"%102", Any, false, 0},
        {"12a", 0, false, 0},
        {"0x1_0", Any, false, 0},
        // Large numbers stop at the ceiling instead of overflowing.
        {"fedcba9876543210h", Any, true, NumberCeiling},
        {"99999999999999999999999", 0, true, NumberCeiling},
        {"4294967295", 0, true, 4294967295u},
        {"0xFFFFFFFF", Addresses, true, 0xFFFFFFFFu},
    };
    for (const NumberCase& c : cases) {
        uint64_t value = 12345;
        EXPECT_EQ(ReadNumber(c.text, c.notations, value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : 12345u) << c.text << ": a failed read leaves the value as it was";
    }
}

TEST(NumbersTest, DigitsOfARadix) {
    const std::tuple<char, int, int> cases[] = {
        {'0', 2, 0},   {'1', 2, 1},   {'2', 2, -1},  {'9', 10, 9},  {'a', 10, -1}, {'a', 16, 10},
        {'F', 16, 15}, {'f', 16, 15}, {'g', 16, -1}, {' ', 16, -1}, {'/', 16, -1}, {':', 16, -1},
    };
    for (const auto& [c, radix, want] : cases) EXPECT_EQ(DigitValue(c, radix), want) << c << " in " << radix;
}

TEST(NumbersTest, LinesOfAText) {
    using Lines = std::vector<std::string_view>;
    const std::pair<const char*, Lines> cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r", {"a"}},
        {"\n\nc\n", {"", "", "c"}},
        {"a\rb\n", {"a\rb"}},  // a carriage return inside a line stays
        {" x \n\t\n", {" x ", "\t"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(TextLines(text), lines) << text;
}

}  // namespace
