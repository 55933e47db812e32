/*
 * Passes the player's choices and the battle's events on to the view that draws the signs on the
 * stage. The view arrives through a callback, so until it has loaded, and again after Shutdown,
 * requests that need it do nothing or answer -1. The reticle mode and the wish to show the reticle
 * are also kept here: the first is handed over on loading, the second lets the reticle return
 * after a cinematic. Spawn point markers are rebuilt from the battle's data on loading and when
 * the environment changes.
 */
#include "battle/stage/battle_world_controller.h"

#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_view.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

// The view has its reticle mode and markers before `finished` runs. An empty `finished` is allowed
// for.
void BattleWorldController::Initialize(Action finished) {
    _dispatch->Register(this);
    const auto loaded = [this, finished](Ref<BattleWorldView> view) {
        _worldView = view;
        _worldView->SetReticleMode(_reticleMode);
        AddAllSpawnPoints(_battle->CurrentEncounterIndex);
        if (finished) {
            finished();
        }
    };
    // Without its signs a battle can still be fought.
    _viewController->Load<BattleWorldView>({this, loaded}, {this, &BattleWorldController::IsShutdown}, true,
                                           &Scope(), finished);
}

void BattleWorldController::Shutdown() {
    _dispatch->Unregister(this);
    _isShutdown = true;
    // The member is emptied before the release, so a call that comes in meanwhile already finds no
    // view.
    _viewController->Release(std::exchange(_worldView, nullptr));
}

void BattleWorldController::TickUpdate() {
    if (_worldView) {
        _worldView->TickUpdate();
    }
}

void BattleWorldController::ShowSpawnPoints(bool show) {
    if (_worldView) {
        _worldView->ShowSpawnPoints(show);
    }
}

int BattleWorldController::GetNearestSpawnPointToScreenPos(Vector2 screenPos) const {
    return _worldView ? _worldView->GetNearestSpawnPointToScreenPos(screenPos) : -1;
}

void BattleWorldController::ShowTargetReticle(bool show) {
    _targetReticleShouldShow = show;
    if (_worldView) {
        _worldView->ShowTargetReticle(show);
    }
}

void BattleWorldController::HandleDispatchAction(DBattleSelectTargetAction action) {
    if (_worldView) {
        _worldView->SetTarget(action.Target);
    }
}

void BattleWorldController::HandleDispatchAction(DBattlePingUnitAction action) {
    if (!_worldView) {
        return;
    }
    if (const Ref<BattleUnit> unit = _unitsController->GetUnit(action.UnitId, true)) {
        _worldView->PingUnit(unit);
    }
}

void BattleWorldController::HandleDispatchAction(DBattleEndedAction) {
    if (_worldView) {
        _worldView->Show(false);
    }
}

void BattleWorldController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    using enum DBattleUnitsControllerAction::ActionType;
    // Enemy units come through here too, but markers are made for the player's team alone, so the
    // view finds none to change.
    if (_worldView && (action.Action == Spawn || action.Action == Despawn)) {
        _worldView->SetSpawnPointOccupied(action.BattleUnit->TeamId(), action.BattleUnit->SpawnIndex(),
                                          action.Action == Spawn);
    }
}

void BattleWorldController::HandleDispatchAction(DBattleCinematicAction action) {
    if (_worldView) {
        // The stored wish is left untouched: a reticle that was on returns with the HUD, and one
        // that was off stays off.
        _worldView->ShowTargetReticle(action.ShowHud && _targetReticleShouldShow);
    }
}

void BattleWorldController::HandleDispatchAction(DBattleEnvironmentChangedAction action) {
    if (_worldView) {
        AddAllSpawnPoints(action.NewEnvironmentIndex);
    }
}

void BattleWorldController::HandleDispatchAction(DSetReticleModeAction action) {
    // A loaded view listens for this action itself; this copy is what Initialize hands to a new
    // one.
    _reticleMode = action.ReticleMode;
}

// Needs a loaded view. The index counts the player's points alone: for points of teams 1, 2, 1 and
// a player in team 1, the markers get 0 and 1. With reversed positions, a point at x 3, y 2 is
// marked at (-3, 0, 2).
void BattleWorldController::AddAllSpawnPoints(int32_t encounterIndex) {
    _worldView->ClearSpawnPoints();
    const float side = _battle->PositionsReversed() ? -1.0f : 1.0f;
    int spawnIndex = 0;
    for (const auto& point : _battle->GetSpawnPoints(encounterIndex)) {
        if (point->team_id() == _battle->PlayerTeamId()) {
            _worldView->AddSpawnPoint({side * point->x(), 0, point->y()}, _battle->PlayerTeamId(),
                                      spawnIndex++);
        }
    }
    // The units that came along from the last environment still stand on theirs.
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        _worldView->SetSpawnPointOccupied(unit->TeamId(), unit->SpawnIndex(), true);
    }
}

}  // namespace Taviolo
