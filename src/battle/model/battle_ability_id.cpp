/*
 * Builds and compares ability identities made of a primary and a secondary triple of source type,
 * source id and ability id. Card updates and cast attempts are first turned into such an identity,
 * so that their comparisons end in the one `Matches` that switches on the mode.
 */
#include "battle/model/battle_ability_id.h"

#include "battle/model/battle_actions.h"
#include "engine/core/format.h"

namespace Taviolo {

namespace {

// Ties references, not copies, so the id must outlive the tuple.
auto Primary(const DBattleAbilityId& id) {
    return std::tie(id.SourceType, id.SourceId, id.AbilityId);
}

auto Secondary(const DBattleAbilityId& id) {
    return std::tie(id.SecondarySourceType, id.SecondarySourceId, id.SecondaryAbilityId);
}

}  // namespace

DBattleAbilityId::DBattleAbilityId(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId,
                                   AbilitySourceType secondarySourceType, uint8_t secondarySourceId,
                                   uint8_t secondaryAbilityId)
    : SourceType(sourceType),
      SourceId(sourceId),
      AbilityId(abilityId),
      SecondarySourceType(secondarySourceType),
      SecondarySourceId(secondarySourceId),
      SecondaryAbilityId(secondaryAbilityId) {}

DBattleAbilityId::DBattleAbilityId(const DBattleAbilityId& other, AbilitySourceType secondarySourceType,
                                   uint8_t secondarySourceId, uint8_t secondaryAbilityId)
    : DBattleAbilityId(other.SourceType, other.SourceId, other.AbilityId, secondarySourceType,
                       secondarySourceId, secondaryAbilityId) {}

DBattleAbilityId::DBattleAbilityId(const BattleUpdate::AbilityCard& card)
    : DBattleAbilityId(AbilitySourceType(card.source_type()), ByteId(card.source_id()),
                       ByteId(card.ability_id()), AbilitySourceType(card.secondary_source_type()),
                       ByteId(card.secondary_source_id()), ByteId(card.secondary_ability_id())) {}

bool DBattleAbilityId::Matches(const DBattleAbilityId& other, MatchMode mode) const {
    switch (mode) {
        case MatchMode::PrimaryOnly:
            return Primary(other) == Primary(*this);
        // Two ids without a secondary part match here, since both hold the same invalid values.
        case MatchMode::SecondaryOnly:
            return Secondary(other) == Secondary(*this);
        case MatchMode::PrimaryAndSecondary:
            return other == *this;
        // Not symmetric: with this id as unit 3, ability 1 plus unit 5, ability 2, an `other` of
        // unit 5, ability 2 matches through the second test; with the two swapped, neither test
        // holds.
        case MatchMode::PrimaryOrSecondaryMatchesPrimary:
            return Primary(other) == Primary(*this) || Primary(other) == Secondary(*this);
    }
    return false;
}

bool DBattleAbilityId::Matches(const BattleUpdate::AbilityCard& card, MatchMode mode) const {
    return Matches(DBattleAbilityId(card), mode);
}

// An attempt carries no secondary part, so `PrimaryAndSecondary` fails for a combined id even if
// its primary part agrees.
bool DBattleAbilityId::Matches(const DCastAttemptAction& castAttempt, MatchMode mode) const {
    return Matches(DBattleAbilityId(castAttempt.SourceType, castAttempt.SourceId, castAttempt.AbilityId),
                   mode);
}

// The type is checked too, because player 3 and unit 3 share a number.
bool DBattleAbilityId::IsAssociatedWith(uint8_t unitId) const {
    return (SourceType == AbilitySourceType::Unit && SourceId == unitId) ||
           (SecondarySourceType == AbilitySourceType::Unit && SecondarySourceId == unitId);
}

std::string DBattleAbilityId::ToString() const {
    return Format("ST:[{0}] SId:[{1}] AId:[{2}] SST:[{3}] SSId:[{4}] SAId:[{5}]", SourceType, int{SourceId},
                  int{AbilityId}, SecondarySourceType, int{SecondarySourceId}, int{SecondaryAbilityId});
}

}  // namespace Taviolo
