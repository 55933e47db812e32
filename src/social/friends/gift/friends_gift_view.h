#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "home/widgets/player_list_item.h"

namespace Taviolo {

class UiColorPalette;

/// A recipient of the gift picker, with its button to choose them.
class FriendGiftListItem final : public PlayerListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<UiColorPalette>& palette) override;
    void Shutdown() override;

private:
    SERIALIZED(Ref<Button>, _selectAFriendGiftButton);
};

/// The club mates and friends to whom an offer can be given.
class FriendsGiftView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, FriendsScrollRect);
        SERIALIZED(Ref<SceneObject>, NoFriendsLabel);
        SERIALIZED(Ref<UiColorPalette>, ColorPalette);
    };

    void SetData(const std::vector<Ref<PlayerListItemData>>& recipients);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<FriendGiftListItem>& row);
    void BindRow(const Ref<FriendGiftListItem>& row, int index);

    std::vector<Ref<PlayerListItemData>> _recipients;
};

}  // namespace Taviolo
