#pragma once

#include "framework/popups/popup_view.h"
#include "pve/raid/widgets/raid_important_mutator_widget.h"

namespace Taviolo {

/// The icons of a battle's important modifiers, over the description of one of them.
class ImportantEffectsView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, EffectTitle);
        SERIALIZED(Ref<Label>, DescriptionText);
        SERIALIZED(std::vector<Ref<RaidImportantMutatorWidget>>, EffectWidgets);
    };

    /// Describes the last entry that is in force, or else the first.
    void SetData(const std::vector<ImportantMutatorData>& entries);
    void ShowDetails(const ImportantMutatorData& entry);
    /// The icon whose details show takes no tap, as a chosen tab: it would show them again.
    void Choose(int index);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

}  // namespace Taviolo
