/*
 * Writes numbers by a picture of places, separators and literal text. `ReadSections` splits the
 * picture at its semicolons, `ShapeOf` works out what a section asks for, `Fitted` scales and
 * rounds the number to that, and `WriteSection` walks the tokens again to lay the digits out.
 * `WriteByPicture` chooses the section, in part from the fitted number, and adds the minus sign
 * where the section has none of its own.
 */
#include "engine/core/number_picture.h"

#include <utility>

#include "engine/core/picture.h"

namespace Engine::Detail {

namespace {

constexpr size_t GROUP_SIZE = 3;

using Section = std::vector<PictureToken>;

/// What a section asks of the digits.
struct Shape {
    int wholePlaces = 0;
    int wholeZeros = 0;
    int fractionPlaces = 0;
    int fractionZeros = 0;
    // The power of ten to multiply by: 2 more for each percent sign, 3 less for each trailing
    // comma.
    int scale = 0;
    bool isGrouped = false;
};

bool IsPlace(const PictureToken& token) {
    return token.symbol == '0' || token.symbol == '#';
}

bool EndsGroup(size_t digitsAfter) {
    return digitsAfter > 0 && digitsAfter % GROUP_SIZE == 0;
}

// There is a first section even for an empty picture. A run of semicolons leaves empty sections
// between: "0;;-" gives three, and `WriteByPicture` treats the empty second one as not given.
std::vector<Section> ReadSections(std::string_view picture) {
    std::vector<Section> sections(1);
    for (PictureToken& token : ReadPicture(picture, "0#.,%;")) {
        if (token.symbol == ';') {
            sections.resize(sections.size() + token.count);
        } else {
            sections.back().push_back(std::move(token));
        }
    }
    return sections;
}

Shape ShapeOf(const Section& section) {
    Shape shape;
    bool isAfterPoint = false;
    int commas = 0;
    for (const PictureToken& token : section) {
        if (IsPlace(token) && isAfterPoint) {
            shape.fractionPlaces += token.count;
            // The zeros reach as far as the last '0', so a '#' before it counts as well: "0.0#0"
            // asks for three.
            shape.fractionZeros = token.symbol == '0' ? shape.fractionPlaces : shape.fractionZeros;
        } else if (IsPlace(token)) {
            shape.wholePlaces += token.count;
            // From the first '0' on, each whole place counts as a zero: "#0##" asks for three.
            shape.wholeZeros += token.symbol == '0' || shape.wholeZeros > 0 ? token.count : 0;
            // A comma groups only once a place follows it, and the exchange drops the pending ones
            // so that they do not scale too. "#,0," thus both groups and divides by a thousand.
            shape.isGrouped |= std::exchange(commas, 0) > 0;
        } else if (token.symbol == ',' && !isAfterPoint && shape.wholePlaces > 0) {
            commas += token.count;
        } else if (token.symbol == '%') {
            shape.scale += 2 * token.count;
        }
        isAfterPoint |= token.symbol == '.';
    }
    // Each comma that no place follows divides by a thousand.
    shape.scale -= static_cast<int>(GROUP_SIZE) * commas;
    return shape;
}

// Scales before it rounds, since the places count digits of the scaled number: 0.126 by "0%"
// becomes 12.6, then 13.
DecimalDigits Fitted(DecimalDigits number, const Section& section) {
    const Shape shape = ShapeOf(section);
    number.MultiplyByPowerOfTen(shape.scale);
    number.RoundToDecimals(shape.fractionPlaces);
    return number;
}

std::string WriteSection(const DecimalDigits& number, const Section& section, const Culture& culture) {
    const Shape shape = ShapeOf(section);
    std::string whole = number.Whole(shape.wholeZeros);
    std::string fraction = number.Fraction(shape.fractionZeros);
    std::string text;

    // The first place takes all the digits that the later ones have no room for.
    const auto writeWholeDownTo = [&](size_t placesLeft) {
        while (whole.size() > placesLeft) {
            text += whole.front();
            whole.erase(0, 1);
            // The digits still to come decide where a separator goes, so literal text between
            // places does not disturb the groups.
            text += shape.isGrouped && EndsGroup(whole.size()) ? culture.GroupSeparator : "";
        }
    };

    int placesLeft = shape.wholePlaces;
    bool isAfterPoint = false;
    for (const PictureToken& token : section) {
        if (IsPlace(token) && isAfterPoint) {
            text += fraction.substr(0, token.count);
            fraction.erase(0, token.count);
        } else if (IsPlace(token)) {
            placesLeft -= token.count;
            // By "000-0000", 15551234 has four places left after the first run, so "1555" goes
            // before the dash and "1234" after it.
            writeWholeDownTo(placesLeft);
        } else if (token.symbol == '.' && !std::exchange(isAfterPoint, true)) {
            // Digits are left here only when no whole place came before the point: 12.5 by ".0"
            // still gives "12.5".
            writeWholeDownTo(0);
            text += fraction.empty() ? "" : culture.DecimalSeparator;
        } else {
            text += token.symbol == '%' ? culture.PercentSymbol : token.text;
        }
    }
    return text;
}

}  // namespace

// A separator follows a digit when a nonzero multiple of three digits remains: in "1234567", after
// the 1 and the 4. An empty separator leaves the digits unchanged.
std::string GroupDigits(std::string_view digits, std::string_view separator) {
    std::string grouped;
    for (size_t index = 0; index < digits.size(); ++index) {
        grouped += digits[index];
        grouped += EndsGroup(digits.size() - index - 1) ? separator : "";
    }
    return grouped;
}

std::string WriteByPicture(DecimalDigits number, std::string_view picture, const Culture& culture) {
    // The values are the indexes of the sections.
    enum Case { Positive, Negative, Zero };
    const std::vector<Section> sections = ReadSections(picture);
    const auto has = [&](Case wanted) { return wanted < sections.size() && !sections[wanted].empty(); };

    Case chosen = number.IsNegative() && has(Negative) ? Negative : Positive;
    number = Fitted(number, sections[chosen]);
    // Tested after fitting, because rounding can bring a small number to zero: -0.4 by "0;(0)"
    // first picks the negative section, then moves to the positive one. It needs no second
    // fitting, as zero stays zero at any scale.
    if (number.IsZero()) {
        chosen = has(Zero) ? Zero : Positive;
    }
    const std::string text = WriteSection(number, sections[chosen], culture);
    // A negative section brings its own sign: -5 gives "(5)" by "0;(0)" but "-5" by "0".
    return number.IsNegative() && chosen == Positive ? "-" + text : text;
}

}  // namespace Engine::Detail
