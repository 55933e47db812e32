/*
 * Plays a sequence whose inputs are written into its bindings from outside. Initialize looks up
 * the binding for each role once; Play then fills them and starts the sequence, and TickUpdate
 * moves it on by battle time.
 */
#include "battle/stage/effect_visual_sequencer.h"

#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "framework/time/chronos.h"

namespace Taviolo {

using Tessark::Sequencer::Binding;

REGISTER_TYPE(EffectVisualSequencer);

void EffectVisualSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    Sequencer::Initialize(actionPreInitializeCallback);
    const std::span<Binding> bindings = Bindings();
    for (RuntimeBinding& runtime : _runtimeBindings) {
        // These pointers lead into the sequence's own bindings, so Initialize must run before
        // values are written. A role without a match stays null.
        runtime.Binding = Lists::FindOrNull(
            bindings, [&](const Binding& binding) { return binding.IsBoundTo(runtime.Definition); });
    }
}

// A role that the asset leaves out is skipped silently. T is deduced from the member alone, so the
// value may convert to it.
template <class T>
void EffectVisualSequencer::Write(Role role, T Binding::* member, const std::type_identity_t<T>& value) {
    const auto index = static_cast<size_t>(role);
    if (index < _runtimeBindings.size() && _runtimeBindings[index].Binding != nullptr) {
        _runtimeBindings[index].Binding->*member = value;
    }
}

void EffectVisualSequencer::Play(const Overrides& overrides, DVisualContext context) {
    _context = context;
    ApplyOverrides(overrides);
    PlayFor(overrides.Duration);
}

// Empty values are written too, so a replayed sequence keeps no caster or target from its last
// use.
void EffectVisualSequencer::ApplyOverrides(const Overrides& overrides) {
    Write(Role::Caster, &Binding::ObjectValue, overrides.Caster);
    Write(Role::Target, &Binding::ObjectValue, overrides.Target);
    Write(Role::TargetPos, &Binding::Vector3Value, overrides.TargetPos);
    Write(Role::Duration, &Binding::FloatValue, overrides.Duration);
    Write(Role::GroundPlane, &Binding::ObjectValue, overrides.GroundPlane);
    Write(Role::OriginPos, &Binding::Vector3Value, overrides.OriginPos);
}

void EffectVisualSequencer::PlayAction(const Ref<Tessark::Sequencer::ASequenceAction>& action) {
    // Refreshed before each action, which thus reads the time left at its own start.
    Write(Role::TimeLeft, &Binding::FloatValue, RemainingTime());
    Sequencer::PlayAction(action);
}

void EffectVisualSequencer::TickUpdate() {
    Advance(Chronos::BattleDeltaTimeS());
}

}  // namespace Taviolo
