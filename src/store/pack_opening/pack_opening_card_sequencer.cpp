/*
 * Runs a card's sequence with values that the card supplies at run time. Initialization pairs the
 * serialized slots with the sequence's bindings, Play has the card fill them and starts the
 * sequence, and TickUpdate must then be called each frame to move it on.
 */
#include "store/pack_opening/pack_opening_card_sequencer.h"

#include "framework/time/chronos.h"
#include "store/pack_opening/pack_opening_card_widget.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningCardSequencer);

void PackOpeningCardSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    Sequencer::Initialize(actionPreInitializeCallback);
    const std::span bindings = Bindings();
    for (RuntimeBinding& slot : _runtimeBindings) {
        const auto found = std::ranges::find_if(
            bindings, [&](const auto& binding) { return binding.IsBoundTo(slot.Definition); });
        // Points into the sequencer's own bindings, so the slot is good only while those stay
        // where they are. A slot without a match holds null and is passed over by ApplyOverrides.
        slot.Binding = found != bindings.end() ? &*found : nullptr;
    }
}

void PackOpeningCardSequencer::ApplyOverrides(PackOpeningCardWidget& card) {
    for (size_t index = 0; index < _runtimeBindings.size(); ++index) {
        if (Tessark::Sequencer::Binding* binding = _runtimeBindings[index].Binding) {
            card.ApplySequencerOverrides(static_cast<PackOpeningCardWidget::RuntimeBindingType>(index),
                                         *binding);
        }
    }
}

void PackOpeningCardSequencer::Play(PackOpeningCardWidget& card, float durationS) {
    // The card's values go in first, so that the sequence starts from this deal's place and not
    // from the one before.
    ApplyOverrides(card);
    PlayFor(durationS > 0.0f ? durationS : CalculateTotalDuration());
}

void PackOpeningCardSequencer::TickUpdate() {
    Advance(Chronos::DeltaTimeS());
}

void PackOpeningCardSequencer::EndImmediately() {
    // One step covers the rest of the sequence and its exit: with 0.4 s left and an exit of 0.3 s
    // it advances by 0.7 s.
    if (const float timeLeft = RemainingTime() + ExitDurationS(); timeLeft > 0.0f) {
        Advance(timeLeft);
    }
}

}  // namespace Taviolo
