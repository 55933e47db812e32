#pragma once

#include <vector>

#include "framework/sequencer/sequencer.h"

namespace Taviolo {

class PackOpeningCardWidget;

/// Plays a card's deal or turn with the card's own place, turn and hands in its slots.
class PackOpeningCardSequencer final : public Tessark::Sequencer::Sequencer {
public:
    /// A slot filled at run time. Its place in the list is its `PackOpeningCardWidget::RuntimeBindingType`.
    struct RuntimeBinding {
        Tessark::Sequencer::Binding* Binding = nullptr;
        SERIALIZED(Ref<Tessark::Sequencer::BindingDefinition>, Definition);
    };

    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;
    void ApplyOverrides(PackOpeningCardWidget& card);
    /// For the sequence's own length when `durationS` is not above 0.
    void Play(PackOpeningCardWidget& card, float durationS);
    void TickUpdate();
    void EndImmediately();

private:
    SERIALIZED(std::vector<RuntimeBinding>, _runtimeBindings);
};

}  // namespace Taviolo
