#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// The names under which analytics knows the game's things.
class TelemetryTranslator final : public Object {
public:
    // Battles

    /// "12_03-07-01_N", ending in "H" for a battle with limited attempts. Empty for no identifier.
    std::string TelemetryBattleId(const Message<Serverproto::CampaignIdentifier>& campaignId) const;
    /// A room of the club's dungeon.
    std::string TelemetryBattleId(int32_t mapIndex, int32_t nodeIndex) const;
    std::string TelemetryBattleId(uint64_t ltaLeaderboardDefinitionId, uint64_t startTime) const;
    std::string TelemetryBattleId(const Serverproto::EventIdentifier& eventId) const;
    std::string TelemetryBattleId(const Serverproto::TowerIdentifier& towerId) const;
    std::string TelemetryBattleId(const Serverproto::TowerIdentifier& towerId, uint64_t nodeIndex) const;
    std::string TelemetryBattleOutcome(bool win, bool quit) const;
    /// A campaign position as one number for marketing: map 3, node 7, battle 2 is 3.0702.
    double DeruzuvCampaignId(const Serverproto::CampaignIdentifier& campaignId) const;

    // Items. One that the game data lacks, or whose type has no name, is "UNKNOWN".

    /// The item's name and "_SINK" for a count below 0, otherwise "_SOURCE".
    std::string TelemetryInventoryItemEvent(uint64_t itemId, int64_t count) const;
    std::string TelemetryItemName(uint64_t itemId) const;
    std::string TelemetryItemCategory(uint64_t itemId) const;
    /// "HC" for the premium currency, "SC" for the grind currency and "TC" for anything else.
    std::string TelemetryCurrencyName(uint64_t itemId) const;
    /// The user attribute that holds a currency's balance.
    std::string GetUserAttributeKey(uint64_t itemId) const;

    // Clubs and activities

    std::string TelemtryClubWarId(std::string_view clubId, uint64_t warStartTime) const;
    std::string TelemetryClubWarMatchId(std::string_view clubAId, std::string_view clubBId,
                                        std::string_view clubCId, uint64_t warStartTime) const;
    /// Empty for no status.
    std::string TelemetryActiveRaidId(const Message<Serverproto::RaidStatus>& status) const;
    std::string TelemetryActivityType(Serverproto::PlayerActivityType type) const;

private:
    bool HasLimitedAttempts(const Serverproto::CampaignIdentifier& campaignId) const;

    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
