// Saving squads, and the collection that a new player starts with.

#include "sandbox/player/squads.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int GAME_MODE_INVALID = 0;
constexpr int GAME_MODE_SAVED_SQUADS = static_cast<int>(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS);

/// Besides the starting three heroes and spell: a trickster, a guardian and a villain, and a second spell, so
/// that a new squad has units of every affinity to choose from.
constexpr uint64_t PASK = 1004;
constexpr uint64_t ORRUN = 1005;
constexpr uint64_t VASK = 1007;
constexpr uint64_t SPRING_RAIN = 3002;

template <class Ids>
bool HasRepeats(const Ids& ids) {
    for (auto id = ids.begin(); id != ids.end(); ++id) {
        if (std::count(ids.begin(), ids.end(), *id) > 1) {
            return true;
        }
    }
    return false;
}

/// The library has the free slots and then the VIP slots, and the saved squads popup offers no other. A VIP
/// slot is saved for a VIP only; a month that ran out while the popup stood open, or under its confirmation,
/// is refused, not called out: the popup offered the slot in good faith.
void CheckLibrarySlot(World& world, uint64_t slot) {
    const uint64_t freeSlots = world.Constants().SavedSquadsFreeCount();
    const uint64_t vipSlots = world.Constants().SavedSquadsVipCount();
    CallOutUnless(slot < freeSlots + vipSlots, BadRequest, "no such saved squad slot");
    RefuseUnless(slot < freeSlots || world.Player().vip_expire_timestamp() > world.Now(), BadRequest,
                 "a VIP slot is saved by a VIP only");
}

void Store(World& world, const PlayerSquadSelection& squad) {
    CallOutUnless(squad.game_mode() != GAME_MODE_INVALID, BadRequest, "no game mode");
    if (squad.game_mode() == GAME_MODE_SAVED_SQUADS) {
        CheckLibrarySlot(world, squad.slot());
    }
    CallOutUnless(squad.unit_ids_size() <= SQUAD_UNITS && squad.spell_ids_size() <= SQUAD_SPELLS, BadRequest,
                  "too many in the squad");
    CallOutUnless(!HasRepeats(squad.unit_ids()) && !HasRepeats(squad.spell_ids()), BadRequest,
                  "the squad repeats itself");
    CheckLeader(squad.unit_ids(), squad.leader_unit_id());
    for (const uint64_t id : squad.unit_ids()) {
        Given(FindUnit(world, id), "unit");
    }
    for (const uint64_t id : squad.spell_ids()) {
        Given(FindSpell(world, id), "spell");
    }
    auto& selections = *world.Player().mutable_squad_selections();
    for (PlayerSquadSelection& kept : selections) {
        if (kept.game_mode() == squad.game_mode() && kept.slot() == squad.slot()) {
            kept = squad;
            return;
        }
    }
    *selections.Add() = squad;
}

void SetSquadSelection(World& world, const SetPlayerSquadSelectionRequest& request,
                       SetPlayerSquadSelectionResponse&) {
    // The library of saved squads has a screen of its own; any mode's squad is kept from every other.
    if (request.squad_selection().game_mode() == GAME_MODE_SAVED_SQUADS) {
        CallOutUnlessOpen(world, Gamedata::LockableFeature::SavedSquads);
    }
    Store(world, request.squad_selection());
}
SANDBOX_CHANGE("set_squad_selection", SetSquadSelection);

void GrantSquadCollection(World& world) {
    for (const uint64_t unitId : {PASK, ORRUN, VASK}) {
        if (FindUnit(world, unitId) == nullptr) {
            PutUnit(world, nullptr, MakeUnit(world, unitId));
        }
    }
    if (FindSpell(world, SPRING_RAIN) == nullptr) {
        PutSpell(world, nullptr, MakeSpell(world, SPRING_RAIN));
    }
}
SANDBOX_ON(NewPlayer, GrantSquadCollection);

}  // namespace

void KeepSquadSave(World& world, const BattleSquadSaveInfo& save,
                   const google::protobuf::RepeatedField<uint64_t>& unitIds,
                   const google::protobuf::RepeatedField<uint64_t>& spellIds, uint64_t leaderUnitId) {
    if (save.game_mode() == GAME_MODE_INVALID) {
        return;
    }
    PlayerSquadSelection squad;
    squad.set_game_mode(save.game_mode());
    squad.set_slot(save.slot());
    *squad.mutable_unit_ids() = unitIds;
    *squad.mutable_spell_ids() = spellIds;
    squad.set_leader_unit_id(leaderUnitId);
    Store(world, squad);
}

}  // namespace Taviolo::Sandbox
