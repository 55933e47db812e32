/*
 * Fills a fixed buffer one unit at a time; text and digits both go through the single-character
 * `Put`, whose bounds check is what keeps every write inside the buffer.
 */
#include "framework/text/char_writer.h"

namespace Tessark::UI {

CharWriter& CharWriter::Put(char16_t character) {
    if (_length < _buffer.size()) {
        _buffer[_length++] = character;
    }
    return *this;
}

CharWriter& CharWriter::Put(std::u16string_view text) {
    for (const char16_t character : text) {
        Put(character);
    }
    return *this;
}

CharWriter& CharWriter::Digits(uint64_t number, int minimumCount, char16_t groupSeparator) {
    constexpr int GROUP_SIZE = 3;
    int count = 1;
    uint64_t placeValue = 1;
    // Finds the place value of the leading digit: 1234 stops at 1000 with a count of 4, while 7
    // with a minimum of 2 stops at 10 and comes out as "07". Zero still gets one digit.
    for (; number / placeValue >= 10 || count < minimumCount; ++count) {
        placeValue *= 10;
    }
    for (; count > 0; placeValue /= 10) {
        Put(static_cast<char16_t>(u'0' + number / placeValue % 10));
        // The count is of digits still to come, so groups line up from the right: 1234567 breaks
        // with 6 and then 3 left.
        if (--count > 0 && count % GROUP_SIZE == 0 && groupSeparator != 0) {
            Put(groupSeparator);
        }
    }
    return *this;
}

int CharWriter::Finish() {
    // The NUL counts towards the returned length when it fits.
    Put(u'\0');
    return static_cast<int>(_length);
}

}  // namespace Tessark::UI
