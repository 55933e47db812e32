#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/auto_battle.h"
#include "engine/core/strings.h"
#include "framework/tessark.h"

namespace Taviolo::BattleLib {

/// A control text of the battle socket, "rc:CODE" or "rc:CODE:DATA", whose data's parts are separated by ':'.
/// Both ends send them as text frames, beside the binary frames of the battle itself.
struct RemoteControlText {
    static constexpr std::string_view REMOTE_CONTROL_PREFIX = "rc:";
    static constexpr char REMOTE_CONTROL_DATA_SEPARATOR = ':';

    struct Emote {
        uint32_t PlayerId = 0;
        uint64_t EmoteId = 0;
    };

    struct Speed {
        /// The low 8 bits of the player id, which is what a player is known by in a battle.
        uint8_t PlayerId = 0;
        AutoBattle::Speed Index{};
    };

    int32_t Code = 0;
    /// The parts after the code's.
    std::vector<std::string> Data;

    /// None for a text no longer than the prefix, and for one whose code is no 32-bit decimal. The prefix is
    /// dropped unread.
    static std::optional<RemoteControlText> Parse(std::string_view text);
    /// The text of a code, followed by its data when there is any.
    static std::string Write(int32_t code, std::string_view data = {});

    /// Numbers as data, written alike in every culture.
    template <class... Numbers>
    static std::string JoinData(Numbers... numbers) {
        return Strings::Join(std::vector<std::string>{fmt::to_string(numbers)...},
                             std::string_view(&REMOTE_CONTROL_DATA_SEPARATOR, 1));
    }

    /// The player and the emote: exactly two parts, both unsigned decimals.
    std::optional<Emote> ReadEmote() const;
    /// The player, the time scale, which is not read, and the index of a speed: exactly three parts.
    std::optional<Speed> ReadSpeed() const;
};

}  // namespace Taviolo::BattleLib
