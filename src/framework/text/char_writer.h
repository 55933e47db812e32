#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Tessark::UI {

/// Room for a text of UTF-16 units, which ends at the first NUL or with the buffer.
using CharBuffer = std::span<char16_t>;

/// Appends to a `CharBuffer` without allocating, and drops what does not fit.
class CharWriter {
public:
    explicit CharWriter(CharBuffer buffer) : _buffer(buffer) {}

    CharWriter& Put(char16_t character);
    CharWriter& Put(std::u16string_view text);
    /// Decimal digits, padded with zeros to `minimumCount`, in groups of three if a separator is given.
    CharWriter& Digits(uint64_t number, int minimumCount = 1, char16_t groupSeparator = 0);

    /// Ends the text with a NUL where there is room, and gives the number of units written.
    int Finish();

private:
    CharBuffer _buffer;
    size_t _length = 0;
};

}  // namespace Tessark::UI
