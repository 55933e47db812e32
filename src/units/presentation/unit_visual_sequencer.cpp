/*
 * Binds a unit to a sequence's slot, plays the sequence, and looks up the sequences that a model
 * carries. Initialize finds the slot once, and Play fills it each time, so Initialize must come
 * first for the unit to be bound.
 */
#include "units/presentation/unit_visual_sequencer.h"

namespace Taviolo {

REGISTER_TYPE(UnitVisualSequencer);
REGISTER_TYPE(UnitVisualRefComponent);

void UnitVisualSequencer::Remove(Ref<UnitVisualSequencer>& sequencer) {
    // The caller's reference is emptied before the teardown starts, so code that runs during it no
    // longer finds the sequencer there.
    if (const Ref<UnitVisualSequencer> removed = std::exchange(sequencer, nullptr)) {
        removed->Stop();
        removed->Shutdown();
        removed->GetSceneObject()->Destroy();
    }
}

void UnitVisualSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    Sequencer::Initialize(actionPreInitializeCallback);
    if (_runtimeBindings.empty()) {
        return;
    }
    for (Tessark::Sequencer::Binding& binding : Bindings()) {
        if (binding.IsBoundTo(_runtimeBindings.front().Definition)) {
            // This points into the collection behind Bindings(), so it holds only while those
            // elements stay in place. If nothing matches it stays null, and Play leaves the
            // bindings as they are.
            _unitBinding = &binding;
            return;
        }
    }
}

float UnitVisualSequencer::Play(const Ref<SceneObject>& unitGo) {
    if (_unitBinding != nullptr) {
        _unitBinding->ObjectValue = unitGo;
    }
    const float duration = CalculateTotalDuration();
    PlayFor(duration);
    // With a sequence of 2 seconds and an exit of 0.5, PlayFor gets 2 and the caller gets 2.5.
    return duration + ExitDurationS();
}

Ref<UnitVisualSequencer> UnitVisualRefComponent::GetUnitVisualSequencer(UnitVisualSequencerType type) const {
    using enum UnitVisualSequencerType;
    switch (type) {
        case StoreIdle:
            return _storeIdleVisual;
        case Spawn:
            return _spawnVisual;
        case Death:
            return _deathVisual;
        case Victory:
            return _victoryVisual;
        case UpgradeCelebration:
            return _upgradeCelebrationVisual;
        case SkinEquipped:
            return _skinEquippedVisual;
        case StoreIdleImmediate:
            return _storeIdleImmediateVisual;
        case SquadSelect:
            return _squadSelectVisual;
        case FleeBattle:
            return _fleeBattleVisual;
        case BossIntro:
            return _bossIntroVisual;
    }
    // Reached only by a value outside the enumeration; an empty slot returns null without an
    // error.
    Log::Error(LogCategory::Common, "No Visual Sequencer ref component for type {0}", type);
    return nullptr;
}

}  // namespace Taviolo
