#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "pve/raid/widgets/raid_important_mutator_widget.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;

/// A unit that does well against a raid enemy's aura; a tap opens its details.
class RaidRecommendedUnitListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerObject);
    void SetData(std::string_view portraitToLoad, uint64_t unitDefinitionId);
    void Shutdown() override;

private:
    void ListItemClicked();

    Ref<SingleAssetRegistry> _singleAssetRegistry;
    Ref<DispatchSystem> _dispatchSystem;
    uint64_t _unitDefinitionId = 0;
    Ref<Object> _ownerIdentifier;

    SERIALIZED(Ref<RawImage>, _portraitImage);
    SERIALIZED_OPTIONAL(Ref<Button>, _clickHandler);
};

/// The aura of one raid enemy: its name, what it does, its icon and the units that answer it.
class RaidDetailsAuraPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED_OPTIONAL(Ref<Label>, AuraNameLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, AuraDescLabel);
        SERIALIZED(Ref<RaidImportantMutatorWidget>, EffectWidget);
        SERIALIZED_OPTIONAL(Ref<WrappedScrollRect>, RecommendedUnitScrollRect);
    };

    /// `raidInfo` may be null: the popup then stays empty.
    void Initialize(const Gamedata::RaidInfo* raidInfo, Ref<Object> ownerIdentifier);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void BindUnit(const Ref<RaidRecommendedUnitListItem>& row, int index);

    const Gamedata::RaidInfo* _raidInfo = nullptr;
    Ref<Object> _ownerIdentifier;
    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
