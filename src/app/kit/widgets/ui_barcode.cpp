#include "app/kit/widgets/ui_barcode.h"

#include <cctype>

#include "framework/util/engine_util.h"

namespace Taviolo {

namespace {

constexpr std::string_view CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. ";
constexpr uint16_t PATTERNS[CHARACTERS.size()] = {
    0b100010100, 0b101001000, 0b101000100, 0b101000010, 0b100101000, 0b100100100, 0b100100010, 0b101010000,
    0b100010010, 0b100001010, 0b110101000, 0b110100100, 0b110100010, 0b110010100, 0b110010010, 0b110001010,
    0b101101000, 0b101100100, 0b101100010, 0b100110100, 0b100011010, 0b101011000, 0b101001100, 0b101000110,
    0b100101100, 0b100010110, 0b110110100, 0b110110010, 0b110101100, 0b110100110, 0b110010110, 0b110011010,
    0b101101100, 0b101100110, 0b100110110, 0b100111010, 0b100101110, 0b111010100, 0b111010010,
};

UiBarcodeModule::Pattern PatternOf(char character) {
    const size_t index =
        CHARACTERS.find(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    return PATTERNS[std::min(index, CHARACTERS.size() - 1)];
}

/// The child at `index`, cloned if it is the first one missing, and laid over that one of `count` equal
/// columns.
template <class T>
Ref<T> PlaceColumn(const Ref<Transform>& parent, const Ref<T>& archetype, int index, int count) {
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
            ->SetColor(bits[CODE_93_STRIP_LENGTH - 1 - index] ? black : white);
    }
}

void UiBarcode::SetText(std::string_view text) {
    EngineUtil::DeactivateChildren(GetTransform());
    const int count = static_cast<int>(text.size());
    for (int index = 0; index < count; ++index) {
        PlaceColumn(GetTransform(), _module, index, count)
            ->SetValue(PatternOf(text[index]), _whiteColor, _blackColor);
    }
}

}  // namespace Taviolo
