/*
 * Fits an environment's intro to the units of the current battle. SetUnits drops summoned friends,
 * hands both sides to the base class, then moves camera targets and cards to where the units
 * stand. Friends' targets enter _allTargets before the enemies', and the group over both sides is
 * filled from that list last. The fallback does none of this and only waits out its duration.
 */
#include "battle/cinematics/battle_intro_cinematic.h"

#include "engine/animation/camera/target_group.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/tables.h"

namespace Taviolo {

REGISTER_TYPE(BattleIntroCinematic);
REGISTER_TYPE(BattleIntroCinematicFallback);

void BattleIntroCinematic::Initialize(LocalizationManager& lm) {
    // An empty key gives an empty text without a lookup.
    const auto localize = [&](const std::string& key) {
        return key.empty() ? std::string() : lm.Localize(key);
    };
    SetText(localize(_titleLocKey), localize(_subtitleLocKey));
}

void BattleIntroCinematic::Shutdown() {
    ClearUnits();
    ShowHiddenUnits();
    _allTargets.clear();
}

void BattleIntroCinematic::SetUnits(std::optional<Units> friendlies, std::optional<Units> enemies) {
    std::optional<Units> squad;
    if (friendlies) {
        squad.emplace();
        for (const Ref<BattleUnit>& unit : *friendlies) {
            if (unit->UnitData()->unit_type() == static_cast<uint32_t>(Gamedata::UnitType::SpawnedAdd)) {
                HideUnit(*unit);
            } else {
                squad->push_back(unit);
            }
        }
    }
    // Copied before the lists are moved away below. A side that was not given counts as empty
    // here, while the base class still receives it as absent.
    const Units shownFriends = squad.value_or(Units{});
    const Units shownEnemies = enemies.value_or(Units{});
    ABattleCinematic::SetUnits(std::move(squad), std::move(enemies));

    _allTargets.clear();
    SetTargetWeights(shownFriends, _friendliesTargetGroup);
    SetTargetWeights(shownEnemies, _enemiesTargetGroup);
    FillAllTargetGroup();
    PlaceCards(_playerCards, shownFriends);
    PlaceCards(_enemyCards, shownEnemies);
}

void BattleIntroCinematic::PlaceCards(const Anchors& cards, const Units& units) const {
    // With an origin of (10, 0, 0), a model at (12, 0, 3) puts its card at (2, 0, 3).
    const Vector3 origin = _useEncounterPosition ? _encounterPosition : Vector3::Zero();
    for (size_t i = 0; i < std::min(cards.size(), units.size()); ++i) {
        if (const Ref<SceneObject> model = units[i]->GetSceneObject()) {
            cards[i]->SetPosition(model->GetTransform()->Position() - origin);
        }
    }
}

void BattleIntroCinematic::SetTargetWeights(const Units& units, const Ref<TargetGroup>& group) {
    if (!group) {
        return;
    }
    // Three slots and two units give the weights 1, 1, 0; a fourth unit would be hidden by the
    // loop below.
    for (size_t i = 0; i < group->Targets.size(); ++i) {
        TargetGroup::Slot& slot = group->Targets[i];
        const bool isUsed = i < units.size();
        slot.Weight = isUsed ? 1.0f : 0.0f;
        slot.Target->GetSceneObject()->SetActive(isUsed);
        if (isUsed) {
            slot.Target->SetPosition(units[i]->Position());
            _allTargets.push_back(slot.Target);
        }
    }
    for (size_t i = group->Targets.size(); i < units.size(); ++i) {
        HideUnit(*units[i]);
    }
}

void BattleIntroCinematic::FillAllTargetGroup() {
    if (!_allTargetGroup) {
        return;
    }
    for (size_t i = 0; i < _allTargetGroup->Targets.size(); ++i) {
        TargetGroup::Slot& slot = _allTargetGroup->Targets[i];
        // Targets beyond the last slot are left out; slots beyond the last target get no weight.
        const bool isUsed = i < _allTargets.size();
        slot.Weight = isUsed ? 1.0f : 0.0f;
        if (isUsed) {
            slot.Target = _allTargets[i];
        }
    }
}

void BattleIntroCinematicFallback::OnUpdate() {
    if (_playState != PlayState::Playing) {
        return;
    }
    _timer += Chronos::BattleDeltaTimeS();
    if (_timer >= _durationS) {
        _playState = PlayState::Done;
    }
}

}  // namespace Taviolo
