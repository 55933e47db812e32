#pragma once

#include <string>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// The players whom the player has blocked in chat, each with a button to unblock them.
class ChatSettingsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, ScrollRect);
        SERIALIZED(Ref<UiColorPalette>, ColorPalette);
        SERIALIZED(Ref<SceneObject>, ListEmptyLabel);
    };

    void SetData(const std::vector<Ref<PlayerListItemData>>& blockedUsers);
    /// That player's unblock button stays off, whichever row shows them as the list changes.
    void TurnUnblockOff(const std::string& playerId);
    bool IsUnblockOff(const std::string& playerId) const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<PlayerListItem>& row);
    void BindRow(const Ref<PlayerListItem>& row, int index);

    std::vector<Ref<PlayerListItemData>> _blockedUsers;
    std::vector<std::string> _unblockOff;
};

}  // namespace Taviolo
