/*
 * Points the sequence's caster slot at the casting unit, then runs the sequence by explicit ticks.
 * `Initialize` must come before `Play`, since it matches the serialized definitions to the
 * sequencer's slots; `TickUpdate` then moves the preview on.
 */
#include "battle/hud/cast_preview_sequencer.h"

#include <algorithm>
#include <limits>

#include "battle/stage/battle_unit.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(CastPreviewSequencer);

void CastPreviewSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    Sequencer::Initialize(actionPreInitializeCallback);
    const auto bindings = Bindings();
    for (RuntimeBinding& runtime : _runtimeBindings) {
        const auto found = std::ranges::find_if(
            bindings, [&](const auto& binding) { return binding.IsBoundTo(runtime.Definition); });
        runtime.Binding = found == bindings.end() ? nullptr : &*found;
    }
}

void CastPreviewSequencer::Play(const BattleUnit& caster) {
    constexpr int CASTER = static_cast<int>(RuntimeBindingType::Caster);
    // With no caster entry or no matching slot, the preview plays without a caster object being
    // set.
    if (IsValidIndex(_runtimeBindings, CASTER) && _runtimeBindings[CASTER].Binding != nullptr) {
        _runtimeBindings[CASTER].Binding->ObjectValue = caster.GetSceneObject();
    }
    PlayFor(std::numeric_limits<float>::max());
}

void CastPreviewSequencer::TickUpdate() {
    Advance(Chronos::BattleDeltaTimeS());
}

}  // namespace Taviolo
