#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "pve/raid/model/important_mutator_data.h"

namespace Taviolo {

/// An icon was tapped.
struct DImportantEffectsViewAction {
    int Index = 0;
};

/// Explains a battle's important modifiers, one at a time.
class ImportantEffectsController final : public APopupController,
                                         public Handles<DImportantEffectsViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(std::vector<ImportantMutatorData> effectData) : EffectData(std::move(effectData)) {}

        std::vector<ImportantMutatorData> EffectData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    /// It records no context, and has nothing to show without one: a screen that the player comes back to
    /// shows without it.
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    void HandleDispatchAction(DImportantEffectsViewAction action) override;

    Ref<Context> _context;
};

}  // namespace Taviolo
