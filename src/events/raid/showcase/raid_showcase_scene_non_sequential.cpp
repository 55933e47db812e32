/*
 * Plays enemy animations and effects in response to dispatched select actions. Instant actions
 * play on arrival, while queued ones pass through a single slot guarded by _isQueuedAnimPlaying,
 * with the rest waiting in _queueOfAnimsToPlay. A timer frees the slot after a fixed delay, starts
 * the fade of that enemy's volume and takes the next action. Actions arrive only between
 * Initialize, which registers the handler, and Shutdown, which removes it.
 */
#include "events/raid/showcase/raid_showcase_scene_non_sequential.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace Taviolo {

REGISTER_TYPE(RaidShowCaseSceneNonSequential);

namespace {

using State = DRaidEnemySelectAction::State;

constexpr AnimatorKey ANIM_STATE_SELECT("lobby_select");
constexpr AnimatorKey ANIM_STATE_SELECT_IDLE("lobby_select_idle");
constexpr AnimatorKey ANIM_STATE_DESELECT("lobby_deselect");
constexpr AnimatorKey ANIM_STATE_DESELECT_IDLE("lobby_idle");
constexpr AnimatorKey ANIM_STATE_DEFEATED("lobby_defeated");
constexpr AnimatorKey ANIM_STATE_DEATH("lobby_death");

/// On plays the effect with its children; an empty slot, or one without particles, is left alone.
void SetEffect(const Ref<SceneObject>& effect, bool on) {
    if (!effect) {
        return;
    }
    const Ref<ParticleSystem> particles = effect->GetComponent<ParticleSystem>();
    if (!particles) {
        return;
    }
    // Turning an effect off only deactivates its object. Turning it on activates the object first
    // and then plays the particles.
    effect->SetActive(on);
    if (on) {
        particles->Play();
    }
}

Ref<ValueTween> FadeVolume(const Ref<PostProcessVolume>& volume, float weight, float seconds) {
    return Tweens::To(
        volume, [](const PostProcessVolume& target) { return target.Weight; },
        [](PostProcessVolume& target, float value) { target.Weight = value; }, weight, seconds);
}

}  // namespace

// Matches the whole value, not single flags: Select, Alive and Idle together (4 + 2 + 32 = 38)
// give the selected idle, while 6 gives the select animation. DeselectAliveIdle and any
// combination not listed fall to the deselected idle.
AnimatorKey RaidShowCaseSceneNonSequential::AnimStateFor(State state) {
    switch (state) {
        case State::Dead:
            return ANIM_STATE_DEFEATED;
        case State::SelectAlive:
            return ANIM_STATE_SELECT;
        case State::DeselectAlive:
            return ANIM_STATE_DESELECT;
        case State::FirstTimeDeath:
            return ANIM_STATE_DEATH;
        case State::SelectAliveIdle:
            return ANIM_STATE_SELECT_IDLE;
        default:
            return ANIM_STATE_DESELECT_IDLE;
    }
}

void RaidShowCaseSceneNonSequential::Initialize(const Ref<DispatchSystem>& dispatchSystem) {
    _dispatchSystem = dispatchSystem;
    _queueOfAnimsToPlay.clear();
    _dispatchSystem->Register(this);
}

void RaidShowCaseSceneNonSequential::Shutdown() {
    // Without an earlier Initialize there is no dispatch system to leave.
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    AFeatureScene::Shutdown();
}

void RaidShowCaseSceneNonSequential::HandleDispatchAction(DRaidEnemySelectAction action) {
    // An instant action bypasses the queue, so it can play while a queued one is running, and its
    // OnStart is not called.
    if (action.ActionType == DRaidEnemySelectAction::Type::Instant) {
        PlayAnim(action, FindAsset(action.DefinitionId));
    } else if (_isQueuedAnimPlaying) {
        _queueOfAnimsToPlay.push_back(std::move(action));
    } else {
        PlayQueuedAnims(std::move(action));
    }
}

void RaidShowCaseSceneNonSequential::PlayQueuedAnims(DRaidEnemySelectAction action) {
    // Set before OnStart, so a queued action that arrives from inside that callback waits its turn
    // instead of starting a second chain.
    _isQueuedAnimPlaying = true;
    if (action.OnStart) {
        action.OnStart();
    }
    // An unknown id gives null. Nothing plays then, but the delay still runs and the queue moves
    // on.
    const EnemyAsset* asset = FindAsset(action.DefinitionId);
    PlayAnim(action, asset);
    const Ref<PostProcessVolume> volume = asset != nullptr ? asset->Volume : nullptr;
    // With the default delay of 1 second, three actions queued together start at about 0, 1 and 2
    // seconds. Each volume fade begins when its delay ends and lasts as long again, so it overlaps
    // the next enemy's animation.
    Tweens::After(this, _deathAnimsDealyInSecs, {this, [this, volume] {
                                                     _isQueuedAnimPlaying = false;
                                                     if (volume) {
                                                         FadeVolume(volume, 1.0f, _deathAnimsDealyInSecs);
                                                     }
                                                     if (!_queueOfAnimsToPlay.empty()) {
                                                         // Moved out before pop_front destroys the element.
                                                         // The call below sets the playing flag again; with
                                                         // an empty queue it stays false and the next queued
                                                         // action starts at once.
                                                         DRaidEnemySelectAction next =
                                                             std::move(_queueOfAnimsToPlay.front());
                                                         _queueOfAnimsToPlay.pop_front();
                                                         PlayQueuedAnims(std::move(next));
                                                     }
                                                 }});
}

void RaidShowCaseSceneNonSequential::PlayAnim(const DRaidEnemySelectAction& action, const EnemyAsset* asset) {
    // Without an animator the effects and the volume are left alone too.
    if (asset == nullptr || !asset->Animator) {
        return;
    }
    asset->Animator->Play(AnimStateFor(action.SelectState));
    // Has is true when any bit is shared, so SelectAliveIdle turns on both the select and idle
    // effects, and Dead alone turns all three off.
    SetEffect(asset->SelectVfx, action.Has(State::Select));
    SetEffect(asset->IdleVfx, action.Has(State::Alive));
    SetEffect(asset->DeathVfx, action.Has(State::FirstTimeDeath));
    // An enemy already dead gets its full weight with no fade time. FirstTimeDeath is a different
    // bit, so its volume is left to the timer in PlayQueuedAnims.
    if (action.Has(State::Dead) && asset->Volume) {
        FadeVolume(asset->Volume, 1.0f, 0.0f);
    }
}

// The first match wins if an id occurs twice. The pointer leads into _enemyAssets and holds only
// while that vector is unchanged.
const RaidShowCaseSceneNonSequential::EnemyAsset* RaidShowCaseSceneNonSequential::FindAsset(
    uint64_t definitionId) const {
    for (const EnemyAsset& asset : _enemyAssets) {
        if (asset.DefinitionId == definitionId) {
            return &asset;
        }
    }
    return nullptr;
}

}  // namespace Taviolo
