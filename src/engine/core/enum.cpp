/*
 * Builds a table of enumerator names by cutting up the compiler's spelling of a list of probed
 * values, then answers lookups from it. The constructor pairs each spelled piece with the number
 * at the same position and keeps those that have a name. The names are views into the spelling,
 * which must therefore outlive the table.
 */
#include "engine/core/enum.h"

#include <algorithm>
#include <cctype>

namespace Engine::Detail {

namespace {

/// Splits "... [Values = <Color::Red, (Color)1, Color::Blue>]" into its values.
std::vector<std::string_view> SplitValues(std::string_view spelling) {
    constexpr std::string_view OPENING = "= <";
    std::vector<std::string_view> values;
    size_t start = spelling.find(OPENING) + OPENING.size();
    int depth = 0;
    for (size_t index = start; index < spelling.size() && depth >= 0; ++index) {
        const char character = spelling[index];
        // Commas inside brackets don't split. The ">" that closes the list takes the depth to -1,
        // which stores the last value and ends the loop.
        depth += (character == '<' || character == '(') - (character == '>' || character == ')');
        if (depth < 0 || (depth == 0 && character == ',')) {
            values.push_back(spelling.substr(start, index - start));
            // Skips the comma and the space after it.
            start = index + 2;
        }
    }
    return values;
}

/// The last identifier of a spelled value; empty where the compiler wrote a cast of a number.
std::string_view EnumeratorNameOf(std::string_view value) {
    // "Color::Red" gives "Red"; "(Color)1" and "(Color)-2" leave a number, which is no identifier.
    const size_t separator = value.find_last_of(":)-");
    const std::string_view name = separator == std::string_view::npos ? value : value.substr(separator + 1);
    const bool isIdentifier =
        !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    return isIdentifier ? name : std::string_view();
}

bool IsSameLetter(unsigned char left, unsigned char right) {
    return std::tolower(left) == std::tolower(right);
}

}  // namespace

EnumTable::EnumTable(std::string_view spelling, std::initializer_list<int64_t> values) {
    const int64_t* value = values.begin();
    for (const std::string_view spelled : SplitValues(spelling)) {
        const std::string_view name = EnumeratorNameOf(spelled);
        // A number can be probed twice, as 64 is both in the default range and a power of two, so
        // one already named is skipped. Inserting at the lower bound keeps the order that Name's
        // binary search needs.
        if (!name.empty() && Name(*value).empty()) {
            _enumerators.insert(std::ranges::lower_bound(_enumerators, *value, {}, &Enumerator::value),
                                {*value, name});
        }
        // Advances for unnamed values too, or later names would be paired with the wrong numbers.
        ++value;
    }
}

std::string_view EnumTable::Name(int64_t value) const {
    const auto found = std::ranges::lower_bound(_enumerators, value, {}, &Enumerator::value);
    return found != _enumerators.end() && found->value == value ? found->name : std::string_view();
}

std::optional<int64_t> EnumTable::Parse(std::string_view name, bool ignoreCase) const {
    // Where names differ only in case, ignoring case finds the one with the lowest value.
    for (const Enumerator& enumerator : _enumerators) {
        if (ignoreCase ? std::ranges::equal(enumerator.name, name, IsSameLetter) : enumerator.name == name) {
            return enumerator.value;
        }
    }
    return std::nullopt;
}

}  // namespace Engine::Detail
