/*
 * Turns control texts into a code with string parts and back, and reads those parts as typed
 * values. Parse splits a text once; ReadEmote and ReadSpeed then check the number of parts before
 * they index Data, and give none rather than a half-read value. Neither looks at Code, so the
 * caller has to choose the reader by it.
 */
#include "battle/services/remote_control_text.h"

namespace Taviolo::BattleLib {

std::optional<RemoteControlText> RemoteControlText::Parse(std::string_view text) {
    if (text.size() <= REMOTE_CONTROL_PREFIX.size()) {
        return std::nullopt;
    }
    // "rc:7:12:2" splits into "7", "12" and "2": Code becomes 7 and Data keeps the last two.
    std::vector<std::string> parts =
        Strings::Split(text.substr(REMOTE_CONTROL_PREFIX.size()), REMOTE_CONTROL_DATA_SEPARATOR);
    const std::optional<int32_t> code = Strings::Parse<int32_t>(parts.front());
    if (!code) {
        return std::nullopt;
    }
    parts.erase(parts.begin());
    return RemoteControlText{.Code = *code, .Data = std::move(parts)};
}

std::string RemoteControlText::Write(int32_t code, std::string_view data) {
    std::string text = std::string(REMOTE_CONTROL_PREFIX) + std::to_string(code);
    if (!data.empty()) {
        text.append(1, REMOTE_CONTROL_DATA_SEPARATOR).append(data);
    }
    return text;
}

std::optional<RemoteControlText::Emote> RemoteControlText::ReadEmote() const {
    if (Data.size() != 2) {
        return std::nullopt;
    }
    const std::optional<uint32_t> playerId = Strings::Parse<uint32_t>(Data[0]);
    const std::optional<uint64_t> emoteId = Strings::Parse<uint64_t>(Data[1]);
    if (!playerId || !emoteId) {
        return std::nullopt;
    }
    return Emote{*playerId, *emoteId};
}

std::optional<RemoteControlText::Speed> RemoteControlText::ReadSpeed() const {
    if (Data.size() != 3) {
        return std::nullopt;
    }
    const std::optional<uint32_t> playerId = Strings::Parse<uint32_t>(Data[0]);
    const std::optional<int32_t> index = Strings::Parse<int32_t>(Data[2]);
    // The index is checked before the cast to the enum below, while the player id is narrowed: 258
    // becomes 2.
    if (!playerId || !index || !AutoBattle::IsSpeed(*index)) {
        return std::nullopt;
    }
    return Speed{static_cast<uint8_t>(*playerId), static_cast<AutoBattle::Speed>(*index)};
}

}  // namespace Taviolo::BattleLib
