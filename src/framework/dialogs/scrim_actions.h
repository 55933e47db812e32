#pragma once

#include <optional>
#include <string>

namespace Tessark {

enum class ScrimOptions { None = 0, Immediate = 1, Heavy = 2, Backdrop = 4 };

constexpr ScrimOptions operator|(ScrimOptions left, ScrimOptions right) {
    return static_cast<ScrimOptions>(static_cast<int>(left) | static_cast<int>(right));
}

/// Covers the screen while something loads. `DShowScrimAction{}` is the light scrim of a request.
struct DShowScrimAction {
    /// The scrim of a change of state: heavy, over the backdrop.
    static DShowScrimAction ForStateChange() { return {ScrimOptions::Heavy | ScrimOptions::Backdrop}; }

    bool Immediate() const { return Has(ScrimOptions::Immediate); }
    bool Heavy() const { return Has(ScrimOptions::Heavy); }
    bool Backdrop() const { return Has(ScrimOptions::Backdrop); }
    bool Has(ScrimOptions option) const { return (Options | option) == Options; }

    ScrimOptions Options = ScrimOptions::None;
    std::string LabelText{};
    std::optional<float> LabelTextArg{};
};

struct DHideScrimsAction {
    /// The backdrop scrim goes at once, without its fade.
    bool HideImmediate = false;
};

}  // namespace Tessark
