#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Taviolo {

enum class AlertTextStyle { Default, BattleCinematic };

enum class AlertTextAudioType { Default, None, BattleFinalEncounter, Negative };

struct DAlertTextViewConfig {
    static const DAlertTextViewConfig Default;
    static const DAlertTextViewConfig Negative;

    AlertTextStyle Style{};
    AlertTextAudioType AudioType{};
};

inline constexpr DAlertTextViewConfig DAlertTextViewConfig::Default{};
inline constexpr DAlertTextViewConfig DAlertTextViewConfig::Negative{.AudioType =
                                                                         AlertTextAudioType::Negative};

/// Flashes a line of localized text in the middle of the screen.
struct DAlertTextAction {
    std::string Text{};
    DAlertTextViewConfig Config{};
    /// A number to format into the text.
    std::optional<float> Arg0{};
};

/// Flashes several, one after another.
struct DAlertTextSequenceAction {
    std::vector<std::string> Text{};
    DAlertTextViewConfig Config{};
};

struct DAlertTextHideAction {};
struct DAlertTextAnimationCompletedAction {};

}  // namespace Taviolo
