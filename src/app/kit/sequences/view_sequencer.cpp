/*
 * Aims an authored sequence at a given view and advances it by the frame's time. Initialize must
 * run before Play, because it finds the binding into which ApplyOverrides writes the view's scene
 * object.
 */
#include "app/kit/sequences/view_sequencer.h"

#include "framework/time/chronos.h"
#include "framework/views/view.h"

namespace Taviolo {

REGISTER_TYPE(ViewSequencer);

void ViewSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    Sequencer::Initialize(actionPreInitializeCallback);
    const std::span bindings = Bindings();
    for (RuntimeBinding& slot : _viewRuntimeBindings) {
        const auto found = std::ranges::find_if(
            bindings, [&](const auto& binding) { return binding.IsBoundTo(slot.Definition); });
        slot.Binding = found != bindings.end() ? &*found : nullptr;
    }
}

void ViewSequencer::Play(const Ref<AView>& view) {
    // The view must be in its slot before the sequence starts playing.
    ApplyOverrides(view);
    PlayFor(CalculateTotalDuration());
}

void ViewSequencer::TickUpdate() {
    Advance(Chronos::DeltaTimeS());
}

void ViewSequencer::EndImmediately() {
    // The exit time counts too: with 1.5 seconds remaining and 0.5 of exit, one advance of 2
    // seconds covers both.
    if (const float timeLeft = RemainingTime() + ExitDurationS(); timeLeft > 0.0f) {
        Advance(timeLeft);
    }
}

void ViewSequencer::ApplyOverrides(const Ref<AView>& view) {
    if (!_viewRuntimeBindings.empty() && _viewRuntimeBindings.front().Binding != nullptr) {
        _viewRuntimeBindings.front().Binding->ObjectValue = view->GetSceneObject();
    }
}

}  // namespace Taviolo
