#pragma once

#include <vector>

#include "framework/sequencer/sequencer.h"

namespace Tessark::UI {
class AView;
}

namespace Taviolo {

/// Plays an authored sequence on whichever instance of a view is on screen.
class ViewSequencer : public Tessark::Sequencer::Sequencer {
public:
    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;
    void Play(const Ref<AView>& view);
    void TickUpdate();
    /// Runs every remaining action to its end.
    void EndImmediately();

protected:
    /// A slot that is filled at run time.
    struct RuntimeBinding {
        SERIALIZED(Ref<Tessark::Sequencer::BindingDefinition>, Definition);
        /// Found by `Initialize`; null when the sequencer lacks the slot.
        Tessark::Sequencer::Binding* Binding = nullptr;
    };

    /// Points the first runtime binding at the view's object.
    virtual void ApplyOverrides(const Ref<AView>& view);

    SERIALIZED(std::vector<RuntimeBinding>, _viewRuntimeBindings);
};

}  // namespace Taviolo
