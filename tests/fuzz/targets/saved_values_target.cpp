#include <cstdint>
#include <exception>
#include <set>
#include <string>

#include "events/expedition/board/expedition_board_actions.h"
#include "fuzz/targets/fuzz_targets.h"
#include "player/model/player_prefs_keys.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo::Fuzz {

namespace {

using SeenRoomData = ExpeditionBoardControllerTypes::SeenRoomData;

/// The rooms of an expedition's floor last shown: what reads is kept as the same rooms when written back,
/// and what does not read throws, which the board takes as rooms never shown.
void CheckSeenRooms(const std::string& text) {
    ExpRoomStates states;
    try {
        states = SeenRoomData::FromJson(text).ToStates();
    } catch (const std::exception&) {
        return;
    }
    const std::string written = SeenRoomData::From(states).ToJson();
    if (SeenRoomData::From(SeenRoomData::FromJson(written).ToStates()).ToJson() != written) {
        __builtin_trap();
    }
}

/// The ids of the units, skins and emotes already looked at: they read back as they are written.
void CheckSeenIds(const std::string& text) {
    const std::set<uint64_t> ids = CardUnlockTrackerController::ParseIds(text);
    if (CardUnlockTrackerController::ParseIds(CardUnlockTrackerController::JoinIds(ids)) != ids) {
        __builtin_trap();
    }
}

/// The campaign battle last reached: one that reads is written back as the same battle.
void CheckCampaignReached(const std::string& text) {
    uint64_t campaign = 0;
    int map = 0;
    int node = 0;
    int battle = 0;
    if (!PlayerPrefsKeys::GetCampaignIdentifierFromPlayerPrefsValue(text, campaign, map, node, battle)) {
        return;
    }
    const std::string written = std::to_string(campaign) + ":" + std::to_string(map) + ":" +
                                std::to_string(node) + ":" + std::to_string(battle);
    uint64_t campaignAgain = 0;
    int mapAgain = 0;
    int nodeAgain = 0;
    int battleAgain = 0;
    if (!PlayerPrefsKeys::GetCampaignIdentifierFromPlayerPrefsValue(written, campaignAgain, mapAgain,
                                                                    nodeAgain, battleAgain) ||
        campaignAgain != campaign || mapAgain != map || nodeAgain != node || battleAgain != battle) {
        __builtin_trap();
    }
}

}  // namespace

// A text that a feature keeps in the player's preferences and reads at a later start, as a damaged file, an
// edit by hand or another version may have left it: the first byte picks the feature, the rest is the text.
void SavedGameValues(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const std::string text(input.substr(1));
    switch (static_cast<uint8_t>(input.front()) % 3) {
        case 0:
            CheckSeenRooms(text);
            break;
        case 1:
            CheckSeenIds(text);
            break;
        default:
            CheckCampaignReached(text);
            break;
    }
}

}  // namespace Taviolo::Fuzz
