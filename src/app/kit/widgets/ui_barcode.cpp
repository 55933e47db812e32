/*
 * Draws a text as a row of bar modules, one for each character, and each module as a row of strips
 * coloured by its character's pattern. Both rows are laid out by the same helper, which reuses the
 * children already there and clones more as needed, so setting a new text costs few new objects.
 */
#include "app/kit/widgets/ui_barcode.h"

#include <cctype>
#include <vector>

#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

constexpr std::string_view CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. ";
// In the order of `CHARACTERS`, so the two must change together. The digits are decimal but stand
// for bits, and each number starts with 1, so no leading zero is lost.
constexpr int PATTERNS[CHARACTERS.size()] = {
    100010100, 101001000, 101000100, 101000010, 100101000, 100100100, 100100010, 101010000,
    100010010, 100001010, 110101000, 110100100, 110100010, 110010100, 110010010, 110001010,
    101101000, 101100100, 101100010, 100110100, 100011010, 101011000, 101001100, 101000110,
    100101100, 100010110, 110110100, 110110010, 110101100, 110100110, 110010110, 110011010,
    101101100, 101100110, 100110110, 100111010, 100101110, 111010100, 111010010,
};

/// Each character's bars, the last being the space's.
const std::vector<UiBarcodeModule::Pattern>& CharEncoding() {
    static const std::vector<UiBarcodeModule::Pattern> s_charEncoding = [] {
        std::vector<UiBarcodeModule::Pattern> patterns;
        for (const int digits : PATTERNS) {
            patterns.push_back(UiBarcode::FromBinary(digits));
        }
        return patterns;
    }();
    return s_charEncoding;
}

UiBarcodeModule::Pattern PatternOf(char character) {
    const size_t index =
        CHARACTERS.find(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    // A character not in the list gives `npos`, which the minimum turns into the last index, the
    // space: `a` is read as `A` at index 10, while `#` becomes a blank.
    return CharEncoding()[std::min(index, CHARACTERS.size() - 1)];
}

/// The child at `index`, cloned if it is the first one missing, and laid over that one of `count` equal
/// columns.
template <class T>
Ref<T> PlaceColumn(const Ref<Transform>& parent, const Ref<T>& archetype, int index, int count) {
    // Callers must go up from index 0, so that a clone, added at the end, lands at its own index.
    // Column 1 of 4 spans 0.25 to 0.5 of the parent.
    const Ref<T> column =
        index < parent->ChildCount() ? parent->GetChild(index)->GetComponent<T>() : Clone(archetype, parent);
    column->GetSceneObject()->SetActive(true);
    const Ref<RectTransform> rect = column->template GetComponent<RectTransform>();
    const float width = 1.0f / static_cast<float>(count);
    rect->SetAnchors({static_cast<float>(index) * width, 0.0f},
                     {static_cast<float>(index + 1) * width, 1.0f});
    rect->SetOffsets({}, {});
    return column;
}

}  // namespace

REGISTER_TYPE(UiBarcodeModule);
REGISTER_TYPE(UiBarcode);

void UiBarcodeModule::SetValue(Pattern bits, Color white, Color black) {
    for (int index = 0; index < CODE_93_STRIP_LENGTH; ++index) {
        PlaceColumn(GetTransform(), _strip, index, CODE_93_STRIP_LENGTH)
            ->SetColor(bits[index] ? black : white);
    }
}

UiBarcodeModule::Pattern UiBarcode::FromBinary(int digits) {
    constexpr int DECIMAL = 10;
    UiBarcodeModule::Pattern pattern;
    // Filled from the end, as the remainder gives the last digit first: 100010100 puts two gaps
    // last and a bar before them.
    for (int index = UiBarcodeModule::CODE_93_STRIP_LENGTH - 1; index >= 0; --index) {
        pattern[index] = digits % DECIMAL != 0;
        digits /= DECIMAL;
    }
    return pattern;
}

void UiBarcode::SetText(std::string_view text) {
    // Hides what a longer text before left over; `PlaceColumn` shows again those that this text
    // needs, and an empty text shows none.
    EngineUtil::DeactivateChildren(GetTransform());
    const int count = static_cast<int>(text.size());
    for (int index = 0; index < count; ++index) {
        PlaceColumn(GetTransform(), _module, index, count)
            ->SetValue(PatternOf(text[index]), _whiteColor, _blackColor);
    }
}

}  // namespace Taviolo
