#pragma once

#include <compare>
#include <string>

#include "battle/model/battle_records.h"

namespace Taviolo {

struct DCastAttemptAction;

/// Who casts: a unit on the stage, or a player, whose abilities are spells.
enum class AbilitySourceType { INVALID, Unit, Player };

/// The identity of an ability in a battle, perhaps combined with a second one. A default one names nothing.
struct DBattleAbilityId {
    enum class MatchMode {
        PrimaryOnly,
        SecondaryOnly,
        PrimaryAndSecondary,
        PrimaryOrSecondaryMatchesPrimary
    };

    DBattleAbilityId() = default;
    DBattleAbilityId(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId,
                     AbilitySourceType secondarySourceType = AbilitySourceType::INVALID,
                     uint8_t secondarySourceId = INVALID_BYTE_ID,
                     uint8_t secondaryAbilityId = INVALID_BYTE_ID);
    /// The primary part of `other`, with a new secondary part.
    DBattleAbilityId(const DBattleAbilityId& other, AbilitySourceType secondarySourceType,
                     uint8_t secondarySourceId, uint8_t secondaryAbilityId);
    explicit DBattleAbilityId(const BattleUpdate::AbilityCard& card);

    void Reset() { *this = {}; }

    bool Matches(const DBattleAbilityId& other, MatchMode mode) const;
    bool Matches(const BattleUpdate::AbilityCard& card, MatchMode mode) const;
    bool Matches(const DCastAttemptAction& castAttempt, MatchMode mode) const;
    /// Whether the unit with this id is the source of either part.
    bool IsAssociatedWith(uint8_t unitId) const;

    std::string ToString() const;
    auto operator<=>(const DBattleAbilityId&) const = default;

    AbilitySourceType SourceType = AbilitySourceType::INVALID;
    uint8_t SourceId = INVALID_BYTE_ID;
    uint8_t AbilityId = INVALID_BYTE_ID;
    AbilitySourceType SecondarySourceType = AbilitySourceType::INVALID;
    uint8_t SecondarySourceId = INVALID_BYTE_ID;
    uint8_t SecondaryAbilityId = INVALID_BYTE_ID;
};

}  // namespace Taviolo
