/*
 * Picks the unit that a battle cinematic centres on and stages the scene around it. `GetFocusUnit`
 * filters the units by side and applies the focus type. The staging methods use the object in
 * `_focusUnitObj`, which has to be set before `Play`, since playing binds it to tracks, spares it
 * from hiding and takes the cinematic's position from it. Without it the cinematic stands at the
 * encounter position.
 */
#include "battle/cinematics/battle_focus_cinematic.h"

#include "battle/stage/battle_units_controller.h"
#include "engine/core/lists.h"
#include "gamedata/tables.h"
#include "units/presentation/unit_sub_object_ref_component.h"
#include "units/presentation/unit_visual_sequencer_timeline.h"

namespace Taviolo {

REGISTER_TYPE(BattleCinematic);

namespace {

using Units = ABattleCinematic::Units;

constexpr auto BOSS_SLOT_TYPE = static_cast<uint32_t>(Gamedata::UnitSlotType::Boss);

bool IsSequencerTrack(const Ref<TimelineTrack>& output) {
    return static_cast<bool>(Cast<UnitVisualSequencerTimelineTrack>(output));
}

/// The last of `units` that passes `test`, or else `fallback`.
template <class Test>
Ref<BattleUnit> LastOr(const Units& units, Test test, const Ref<BattleUnit>& fallback) {
    const Units passed = Lists::Filter(units, [&](const Ref<BattleUnit>& unit) { return test(*unit); });
    return passed.empty() ? fallback : passed.back();
}

Ref<BattleUnit> FirstOf(const Units& units) {
    return units.empty() ? nullptr : units.front();
}

Ref<BattleUnit> FindBoss(const Units& enemies) {
    const auto isBoss = [](const BattleUnit& unit) {
        return unit.UnitData()->unit_slot_type() == BOSS_SLOT_TYPE;
    };
    const auto isPrimary = [&](const BattleUnit& unit) {
        return isBoss(unit) && unit.UnitData()->is_primary_cinematics_unit();
    };
    // Prefers the last primary boss, then the last boss, then the first enemy. For a plain unit, a
    // primary boss and another boss in that order, the middle one wins; were it not primary, the
    // last would. Null only without enemies.
    return LastOr(enemies, isPrimary, LastOr(enemies, isBoss, FirstOf(enemies)));
}

Ref<BattleUnit> FindByPriority(const Units& enemies, const std::vector<uint64_t>& definitionIds) {
    // The order of the ids decides, not that of the units: for ids 7 and 3, a unit 7 wins even if
    // a unit 3 stands before it.
    for (const uint64_t id : definitionIds) {
        const auto isWanted = [&](const Ref<BattleUnit>& unit) {
            return unit->UnitData()->definition_id() == id;
        };
        if (const Ref<BattleUnit> unit = Lists::FindOrDefault(enemies, isWanted)) {
            return unit;
        }
    }
    return nullptr;
}

}  // namespace

Ref<BattleUnit> BattleCinematic::GetFocusUnit(uint8_t playerId, uint8_t playerTeamId) const {
    // Every other focus type, `HideEveryone` included, looks among the enemies.
    const bool wantsFriend = _focusType == FocusType::CpuAlly;
    const Units side = Lists::Filter(_unitsController->GetUnits(), [&](const Ref<BattleUnit>& unit) {
        return (unit->TeamId() == playerTeamId) == wantsFriend;
    });
    if (wantsFriend) {
        // When no other player has a unit on the team, this falls back to the first of the side,
        // which may be the player's own.
        return LastOr(
            side, [&](const BattleUnit& unit) { return unit.PlayerId() != playerId; }, FirstOf(side));
    }
    return _focusType == FocusType::EnemyFromDefId ? FindByPriority(side, _focusUnitDefIdPriorityList)
                                                   : FindBoss(side);
}

bool BattleCinematic::NeedsBossIntroUnitVisualSequencer() const {
    return _director && Lists::Any(_director->Outputs(), IsSequencerTrack);
}

void BattleCinematic::SetBossIntroUnitVisualSequencer(const Ref<UnitVisualSequencer>& sequencer) {
    // An object that already has the reference component keeps its sequencer, so a second call
    // changes nothing.
    if (NeedsBossIntroUnitVisualSequencer() && _focusUnitObj &&
        !_focusUnitObj->GetComponent<UnitVisualSequencerReferenceBehaviour>()) {
        _focusUnitObj->AddComponent<UnitVisualSequencerReferenceBehaviour>()->SetSequencer(sequencer);
    }
}

void BattleCinematic::Play() {
    ABattleCinematic::Play();
    const bool hidesEveryone = _focusType == FocusType::HideEveryone;
    // `_hideAllExceptFocus` hides nobody without a focus object, as no unit would be left to see.
    if (_unitsController && (hidesEveryone || (_hideAllExceptFocus && _focusUnitObj))) {
        for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
            if (hidesEveryone || unit->GetSceneObject() != _focusUnitObj) {
                HideUnit(*unit);
            }
        }
    }
    GetTransform()->SetPosition(StagePosition());
}

Vector3 BattleCinematic::StagePosition() const {
    if (_useEncounterPosition || !_focusUnitObj) {
        return _encounterPosition;
    }
    const auto references = _focusUnitObj->GetComponent<UnitSubObjectRefComponent>();
    // A unit can supply its own spot for cinematics; otherwise its transform's position serves.
    return references ? references->CinematicPosition() : _focusUnitObj->GetTransform()->Position();
}

void BattleCinematic::BindTimelineOutput(const Ref<TimelineTrack>& output) {
    // The base goes first, so that the focus unit replaces whatever it bound to this track.
    ABattleCinematic::BindTimelineOutput(output);
    if (output->Name() == FOCUS_UNIT_TRACK_NAME || IsSequencerTrack(output)) {
        _director->SetBinding(output, _focusUnitObj);
    }
}

}  // namespace Taviolo
