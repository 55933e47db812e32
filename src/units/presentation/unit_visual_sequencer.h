#pragma once

#include "framework/sequencer/sequencer.h"

namespace Taviolo {

/// The moments at which a unit's model plays a sequence.
enum class UnitVisualSequencerType {
    StoreIdle,
    Spawn,
    Death,
    Victory,
    UpgradeCelebration,
    SkinEquipped,
    StoreIdleImmediate,
    SquadSelect,
    FleeBattle,
    BossIntro
};

/// Plays a sequence on a unit's model. Its owner ticks it.
class UnitVisualSequencer final : public Tessark::Sequencer::Sequencer {
public:
    /// Stops and destroys a sequencer, if there is one, and forgets it.
    static void Remove(Ref<UnitVisualSequencer>& sequencer);

    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;
    /// From the start. Gives its length in seconds, the exit included.
    float Play(const Ref<SceneObject>& unitGo);
    void TickUpdate(float deltaTimeS) { Advance(deltaTimeS); }

private:
    struct RuntimeBinding {
        SERIALIZED(Ref<Tessark::Sequencer::BindingDefinition>, Definition);
    };

    /// The first names the slot that takes the unit.
    SERIALIZED(std::vector<RuntimeBinding>, _runtimeBindings);
    Tessark::Sequencer::Binding* _unitBinding = nullptr;
};

/// The sequences that a model has of its own.
class UnitVisualRefComponent final : public Component {
public:
    /// Null when it has none.
    Ref<UnitVisualSequencer> GetUnitVisualSequencer(UnitVisualSequencerType type) const;

private:
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _spawnVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _deathVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _victoryVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _storeIdleVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _storeIdleImmediateVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _upgradeCelebrationVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _skinEquippedVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _squadSelectVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _fleeBattleVisual);
    SERIALIZED_OPTIONAL(Ref<UnitVisualSequencer>, _bossIntroVisual);
};

}  // namespace Taviolo
