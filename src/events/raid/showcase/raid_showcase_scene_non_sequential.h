#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/post_process_volume.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/features/feature_scene.h"

namespace Taviolo {

/// An enemy card of a raid fought in any order asks its model in the showcase to show a state: at once, or
/// queued after the others, as first deaths are, so that they play one after another.
struct DRaidEnemySelectAction {
    /// Flags, and their usual combinations.
    enum class State : uint32_t {
        Dead = 1,
        Alive = 2,
        Select = 4,
        DeSelect = 8,
        FirstTimeDeath = 16,
        Idle = 32,
        SelectAlive = Select | Alive,
        SelectAliveIdle = Select | Alive | Idle,
        DeselectAlive = DeSelect | Alive,
        DeselectAliveIdle = DeSelect | Alive | Idle,
    };
    enum class Type { Instant = 0, Queued = 1 };

    DRaidEnemySelectAction() = default;
    DRaidEnemySelectAction(State selectState, uint64_t definitionId, Type type, Action onStart)
        : SelectState(selectState),
          DefinitionId(definitionId),
          OnStart(std::move(onStart)),
          ActionType(type) {}

    bool Has(State flag) const {
        return (static_cast<uint32_t>(SelectState) & static_cast<uint32_t>(flag)) != 0;
    }

    State SelectState = State::DeselectAliveIdle;
    uint64_t DefinitionId = 0;
    /// Called when a queued action starts playing.
    Action OnStart;
    Type ActionType = Type::Instant;
};

/// The showcase of a raid whose enemies are fought in any order: each enemy stands as an animated model with
/// its effects, and plays what its card asks: being picked, let go, idling, dying, or lying defeated.
class RaidShowCaseSceneNonSequential final : public AFeatureScene, public Handles<DRaidEnemySelectAction> {
public:
    /// One enemy's model in the scene.
    struct EnemyAsset {
        SERIALIZED(uint64_t, DefinitionId, 0);
        SERIALIZED_OPTIONAL(Ref<Animator>, Animator);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, IdleVfx);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, SelectVfx);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, DeathVfx);
        /// Its weight rises to 1 once the enemy is dead.
        SERIALIZED_OPTIONAL(Ref<PostProcessVolume>, Volume);
    };

    /// The animator state that a card's state plays.
    static AnimatorKey AnimStateFor(DRaidEnemySelectAction::State state);

    void Initialize(const Ref<DispatchSystem>& dispatchSystem);
    void Shutdown() override;

    bool IsQueuedAnimPlaying() const { return _isQueuedAnimPlaying; }
    size_t QueuedAnimCount() const { return _queueOfAnimsToPlay.size(); }

private:
    void HandleDispatchAction(DRaidEnemySelectAction action) override;
    void PlayQueuedAnims(DRaidEnemySelectAction action);
    void PlayAnim(const DRaidEnemySelectAction& action, const EnemyAsset* asset);
    const EnemyAsset* FindAsset(uint64_t definitionId) const;

    Ref<DispatchSystem> _dispatchSystem;
    std::deque<DRaidEnemySelectAction> _queueOfAnimsToPlay;
    bool _isQueuedAnimPlaying = false;

    SERIALIZED(float, _deathAnimsDealyInSecs, 1.0f);
    SERIALIZED(std::vector<EnemyAsset>, _enemyAssets);
};

}  // namespace Taviolo
