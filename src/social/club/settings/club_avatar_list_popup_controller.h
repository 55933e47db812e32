#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class WrappedScrollRect;
}

namespace Taviolo {

class ClubAvatarListItem;
class InventoryUtility;

struct DClubAvatarListItemClickedAction {
    Ref<ClubAvatarListItem> ListItem{};
};

/// One club crest that the player owns.
class ClubAvatarListItem final : public WrappedScrollRectListItem {
public:
    /// The row ignores its owner.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& owner);
    void Shutdown() override;
    void SetData(const Gamedata::InventoryItem* icon);
    void Clicked();

    const Gamedata::InventoryItem* Icon() const { return _icon; }

private:
    const Gamedata::InventoryItem* _icon = nullptr;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;

    SERIALIZED(Ref<RawImage>, _iconImage);
    SERIALIZED(Ref<Button>, _button);
};

/// The crests that the player owns, to pick one for a club.
class ClubAvatarListPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<WrappedScrollRect>, AvatarScrollRect); };

    void SetIcons(std::vector<const Gamedata::InventoryItem*> icons);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeItem(const Ref<ClubAvatarListItem>& item);
    void BindItem(const Ref<ClubAvatarListItem>& item, int index);

    std::vector<const Gamedata::InventoryItem*> _icons;
};

/// Picks a club's crest among those that the player owns, and tells `DClubAvatarChangedAction` when the pick
/// differs from the crest it was opened with.
class ClubAvatarListPopupController final : public APopupController,
                                            public Handles<DClubAvatarListItemClickedAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t avatarId) : AvatarId(avatarId) {}

        uint64_t AvatarId = 0;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DClubAvatarListItemClickedAction action) override;

    Inject<InventoryUtility> _inventoryUtility{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
