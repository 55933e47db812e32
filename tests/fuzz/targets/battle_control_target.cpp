#include <string>

#include "battle/services/remote_control_text.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using BattleLib::RemoteControlText;

namespace {

/// What the client's own text of the code and the data reads as; a text that the client writes must read.
RemoteControlText Reread(int32_t code, std::string_view data) {
    const std::optional<RemoteControlText> again =
        RemoteControlText::Parse(RemoteControlText::Write(code, data));
    if (!again || again->Code != code) {
        __builtin_trap();
    }
    return *again;
}

}  // namespace

// A control text from the battle server, such as "rc:3", "rc:4:1:77" or "rc:5:2:1.5:1". What reads is written
// again as the client writes its own texts, and that reads back the same.
void BattleControlText(std::string_view input) {
    const std::optional<RemoteControlText> read = RemoteControlText::Parse(input);
    if (!read) {
        return;
    }
    // Data that joins to nothing, as that of "rc:5:", is written as none.
    const std::string data = Strings::Join(read->Data, ":");
    if (!data.empty() && Reread(read->Code, data).Data != read->Data) {
        __builtin_trap();
    }
    if (const std::optional<RemoteControlText::Emote> emote = read->ReadEmote()) {
        const auto again = Reread(read->Code, RemoteControlText::JoinData(emote->PlayerId, emote->EmoteId));
        const std::optional<RemoteControlText::Emote> emoteAgain = again.ReadEmote();
        if (!emoteAgain || emoteAgain->PlayerId != emote->PlayerId || emoteAgain->EmoteId != emote->EmoteId) {
            __builtin_trap();
        }
    }
    if (const std::optional<RemoteControlText::Speed> speed = read->ReadSpeed()) {
        const auto again = Reread(read->Code, RemoteControlText::JoinData(int{speed->PlayerId}, 1.5f,
                                                                          static_cast<int>(speed->Index)));
        const std::optional<RemoteControlText::Speed> speedAgain = again.ReadSpeed();
        if (!speedAgain || speedAgain->PlayerId != speed->PlayerId || speedAgain->Index != speed->Index) {
            __builtin_trap();
        }
    }
}

}  // namespace Taviolo::Fuzz
