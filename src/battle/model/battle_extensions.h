#pragma once

#include "battle/model/battle_ability_id.h"

namespace Taviolo::BattleExtensions {

// A player's first spell with that ability. Null when there is none, or no player.

Message<BattleBootstrap::Ability> GetSpellAbility(const Message<BattleBootstrap::Player>& player,
                                                  uint8_t abilityId);
Message<BattleBootstrap::Spell> GetSpell(const Message<BattleBootstrap::Player>& player,
                                         const DBattleAbilityId& id);

// Whether the primary parts agree, with the card's ids taken whole.

bool Matches(const BattleUpdate::AbilityCard& card, const DBattleAbilityId& id);
bool Matches(const BattleUpdate::AbilityCard& card, const BattleUpdate::AbilityCard& other);

// The stars that a team earned by winning: 0 when another team won or the team has no result.

uint64_t StarsWon(const BattleUpdate::BattleEnded& ended, int32_t teamId);

// The end state of each unit as the end requests report it, in the engine's order, the dead included.

void AddUnitResults(const BattleUpdate::BattleEnded& ended,
                    google::protobuf::RepeatedPtrField<Serverproto::UnitBattleResult>& units);

}  // namespace Taviolo::BattleExtensions
