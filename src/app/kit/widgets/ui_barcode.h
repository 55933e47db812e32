#pragma once

#include <bitset>
#include <string_view>

#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The bars of one character.
class UiBarcodeModule final : public Component {
public:
    static constexpr int CODE_93_STRIP_LENGTH = 9;
    /// Bit 0 is the leftmost bar; a set bit is dark.
    using Pattern = std::bitset<CODE_93_STRIP_LENGTH>;

    void SetValue(Pattern bits, Color white, Color black);

private:
    SERIALIZED(Ref<Image>, _strip);
};

/// Draws a text in the patterns of Code 93, as an ornament: it has no start, stop or check characters.
class UiBarcode final : public Component {
public:
    /// A character that has no pattern is drawn as a space.
    void SetText(std::string_view text);
    /// A pattern written as a decimal number of nine ones and zeros, the leftmost bar first.
    static UiBarcodeModule::Pattern FromBinary(int digits);

private:
    SERIALIZED(Color, _whiteColor, Color::White());
    SERIALIZED(Color, _blackColor, 0.0f, 0.0f, 0.0f);
    SERIALIZED(Ref<UiBarcodeModule>, _module);
};

}  // namespace Taviolo
