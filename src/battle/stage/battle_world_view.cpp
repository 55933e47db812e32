/*
 * Draws the target reticle, the pings and the spawn point markers in world space. Pings and
 * markers come from pools that are filled when the asset loads, so nothing here may be called
 * before that. The reticle depends on two stored values, the permission to show and the current
 * target, and a change to either goes through UpdateTargetReticle. Pings are advanced by
 * TickUpdate and go back to their pool when they finish or their unit despawns. Markers stay in
 * use until they are cleared; being occupied and being visible are separate states.
 */
#include "battle/stage/battle_world_view.h"

#include "battle/stage/battle_spawn_point_component.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_unit_ping_component.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

namespace Taviolo {

REGISTER_VIEW(BattleWorldView);

namespace {

constexpr int INITIAL_POOL_SIZE = 10;
/// In pixels.
constexpr float SPAWN_POINT_REACH = 100.0f;
constexpr Vector3 UPRIGHT_RETICLE_ANGLES{90, 90, 0};
constexpr Vector3 RETICLE_PUNCH{1.15f, 1.15f, 1.15f};
constexpr float RETICLE_PUNCH_S = 0.33f;

template <class T>
Ref<ComponentArchetypePool<T>> CreatePool(Container& scope, const Ref<T>& archetype) {
    // The archetype is just the model for the copies, so it must not show on the stage itself.
    archetype->GetSceneObject()->SetActive(false);
    return New<ComponentArchetypePool<T>>(&scope, archetype, INITIAL_POOL_SIZE);
}

}  // namespace

void BattleWorldView::ViewAssetLoaded() {
    _mainCamera = Camera::Main();
    _unitPingPool = CreatePool(Scope(), Fields().UnitPingArchetype);
    _spawnPointPool = CreatePool(Scope(), Fields().SpawnPointArchetype);

    Fields().TargetReticle->SetActive(false);
    // One tween serves for all selections, so it has to be reusable and is killed on shutdown. Its
    // start activates the reticle, which is why a delay on the tween also holds back the reticle's
    // appearance.
    _selectTargetTween =
        Tweens::PunchScale(Fields().TargetReticleScaleTransform->GetTransform(), RETICLE_PUNCH,
                           RETICLE_PUNCH_S, {.Vibrato = 5, .Elasticity = 0.5f})
            ->SetEase(Ease::OutQuint)
            ->Reusable()
            ->OnStart({this, [this] { Fields().TargetReticle->SetActive(true); }});
    // Registered last, because the handler for despawned units searches the ping pool.
    _dispatchSystem->Register(this);
}

void BattleWorldView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    KillTween(_selectTargetTween);
    _unitPingPool->Destroy();
    _spawnPointPool->Destroy();
}

// --- The reticle

void BattleWorldView::ShowTargetReticle(bool show) {
    _showReticleIfHaveTarget = show;
    UpdateTargetReticle(false);
}

void BattleWorldView::SetTarget(const Ref<BattleUnit>& target) {
    _currentTarget = target;
    UpdateTargetReticle(true);
}

// Places the reticle afresh from the target and the mode. SetReticleMode merely stores its value,
// so a new mode is seen at the next call of this method.
void BattleWorldView::UpdateTargetReticle(bool playSelectTween) {
    const Ref<SceneObject>& reticle = Fields().TargetReticle;
    if (!_showReticleIfHaveTarget || !_currentTarget) {
        // Rewinding also stops a delayed start, which would otherwise switch the reticle on after
        // it was hidden.
        _selectTargetTween->Rewind(false);
        reticle->SetActive(false);
        return;
    }

    const Ref<Transform> transform = reticle->GetTransform();
    const bool isCentred = _reticleMode == ReticleModes::Center;
    // The unit's scale goes on the reticle, while the punch works through
    // TargetReticleScaleTransform, so the two are set separately.
    transform->SetLocalScale(Vector3::One() * _currentTarget->GetReticleScale());
    transform->SetPosition(isCentred ? _currentTarget->GetReticlePosition() : _currentTarget->GetSpawnPos());
    transform->SetLocalEulerAngles(isCentred ? UPRIGHT_RETICLE_ANGLES : Vector3::Zero());

    // A hidden reticle appears after the delay, whatever the caller asked for. One that shows
    // already repeats the punch at once for a new target, and merely moves when permission is
    // given again.
    if (!reticle->IsActiveSelf()) {
        _selectTargetTween->SetDelay(RETICLE_APPEAR_DELAY_S)->Restart();
    } else if (playSelectTween) {
        _selectTargetTween->Restart(false);
    }
}

// --- Pings

void BattleWorldView::PingUnit(const Ref<BattleUnit>& unit) {
    // A ping that still runs on this unit is played again, so that a unit does not gather several.
    const Ref<BattleUnitPingComponent> ping = FindPing(*unit);
    (ping ? ping : _unitPingPool->Spawn())->Play(unit);
}

void BattleWorldView::TickUpdate() {
    // Runs backwards because Despawn takes the ping out of the active list. Going forwards,
    // removing item 1 of 3 would put another in its place, and the step to 2 would skip it.
    for (int i = _unitPingPool->NumActive() - 1; i >= 0; --i) {
        const Ref<BattleUnitPingComponent> ping = _unitPingPool->GetActiveItem(i);
        if (ping->IsPlaying()) {
            ping->TickUpdate();
        } else {
            _unitPingPool->Despawn(ping);
        }
    }
}

void BattleWorldView::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action != DBattleUnitsControllerAction::ActionType::Despawn) {
        return;
    }
    // The ping goes back at once, rather than playing on for a unit that has left.
    if (const Ref<BattleUnitPingComponent> ping = FindPing(*action.BattleUnit)) {
        _unitPingPool->Despawn(ping);
    }
}

Ref<BattleUnitPingComponent> BattleWorldView::FindPing(const BattleUnit& unit) const {
    return Lists::FindOrDefault(_unitPingPool->ActiveItems(),
                                [&](const auto& ping) { return ping->UnitId() == unit.Id(); });
}

// --- Spawn points

void BattleWorldView::AddSpawnPoint(Vector3 position, int teamId, int spawnIndex) {
    // Markers are reused, so all their values are set anew. They start free and hidden until
    // ShowSpawnPoints.
    const Ref<BattleSpawnPointComponent> marker = _spawnPointPool->Spawn();
    marker->GetTransform()->SetPosition(position);
    marker->SpawnIndex = spawnIndex;
    marker->TeamId = teamId;
    marker->IsOccupied = false;
    marker->GetSceneObject()->SetActive(false);
}

void BattleWorldView::ClearSpawnPoints() {
    _spawnPointPool->DespawnAllActiveItems();
}

// Changes the flag alone; what is visible follows at the next ShowSpawnPoints. A pair without a
// marker is ignored.
void BattleWorldView::SetSpawnPointOccupied(int teamId, int spawnIndex, bool isOccupied) {
    const auto isThere = [&](const auto& marker) {
        return marker->TeamId == teamId && marker->SpawnIndex == spawnIndex;
    };
    if (const auto marker = Lists::FindOrDefault(_spawnPointPool->ActiveItems(), isThere)) {
        marker->IsOccupied = isOccupied;
    }
}

void BattleWorldView::ShowSpawnPoints(bool show) {
    const auto& markers = _spawnPointPool->ActiveItems();
    const bool areAllOccupied = Lists::All(markers, [](const auto& marker) { return marker->IsOccupied; });
    for (const Ref<BattleSpawnPointComponent>& marker : markers) {
        // Hiding applies to all markers. Showing passes over the occupied ones without hiding
        // them: of occupied, free, occupied, just the middle one is switched on.
        if (!show || !marker->IsOccupied || areAllOccupied) {
            marker->GetSceneObject()->SetActive(show);
        }
    }
}

int BattleWorldView::GetNearestSpawnPointToScreenPos(Vector2 screenPos) const {
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Ref<BattleSpawnPointComponent>& marker : _spawnPointPool->ActiveItems()) {
        if (!_mainCamera || !marker->GetSceneObject()->IsActiveSelf()) {
            continue;
        }
        const Vector3 onScreen = _mainCamera->WorldToScreenPoint(marker->GetTransform()->Position());
        const float distance = Distance(onScreen.XY(), screenPos);
        // A negative z lies behind the camera, where a point can still project close to the touch.
        // With markers 80 and 40 pixels away the second wins; a lone one at 120 gives -1. On a tie
        // the earlier marker stays.
        if (onScreen.z >= 0 && distance <= SPAWN_POINT_REACH && distance < nearestDistance) {
            nearest = marker->SpawnIndex;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace Taviolo
