/*
 * Turns a made-up squad into the battle simulator's player message, with fixed levels and rarity
 * and the squad's own ids.
 */
#include "social/pvp/model/mock_pvp_data.h"

namespace Taviolo {

Message<Serverproto::BattleSim_SimplePlayer> MockPvpData::Player::ToBattleSimPlayer() const {
    const auto player = NewMessage<Serverproto::BattleSim_SimplePlayer>();
    player->set_player_level(PLAYER_LEVEL);
    player->set_unit_level(UNIT_LEVEL);
    player->set_unit_rarity(UNIT_RARITY);
    // Zero stands for unset, so it cannot be sent as a tier: 0 sends 6, while 3 sends 3.
    player->set_unit_gear_tier(GearTier != 0 ? GearTier : DEFAULT_GEAR_TIER);
    player->set_unit_ability_level(AbilityLevel != 0 ? AbilityLevel : DEFAULT_ABILITY_LEVEL);
    player->set_spell_level(SPELL_LEVEL);
    player->set_leader_unit_id(LeaderUnitId);
    player->mutable_unit_ids()->Add(UnitIds.begin(), UnitIds.end());
    player->mutable_spell_ids()->Add(SpellIds.begin(), SpellIds.end());
    return player;
}

}  // namespace Taviolo
