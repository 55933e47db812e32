/*
 * Draws the blocked players as a scrolling list of reused rows. SetData stores the entries and
 * tells the scroll rect how many there are, and BindRow fills a row from the entry at its index.
 * Buttons that were switched off are remembered by player id in `_unblockOff`, apart from the
 * rows.
 */
#include "social/chat/settings/chat_settings_popup_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/core/lists.h"
#include "home/widgets/player_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ChatSettingsPopupView);

void ChatSettingsPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().ScrollRect->Initialize<PlayerListItem>({this, &ChatSettingsPopupView::BindRow},
                                                    {this, &ChatSettingsPopupView::InitializeRow});
    // Off until SetData knows the count, so the list is not called empty before its data is in.
    Fields().ListEmptyLabel->SetActive(false);
}

void ChatSettingsPopupView::ViewShuttingDown() {
    Fields().ScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void ChatSettingsPopupView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
}

void ChatSettingsPopupView::BindRow(const Ref<PlayerListItem>& row, int index) {
    if (index >= 0 && static_cast<size_t>(index) < _blockedUsers.size()) {
        row->SetData(_blockedUsers[index], index);
        // Set both ways on each bind, because a reused row still carries the button state of the
        // player it showed before.
        row->SetUnblockButtonInteractable(!IsUnblockOff(_blockedUsers[index]->Id()));
    }
}

void ChatSettingsPopupView::TurnUnblockOff(const std::string& playerId) {
    if (!IsUnblockOff(playerId)) {
        _unblockOff.push_back(playerId);
    }
    // Reaches the rows that exist now; those bound later read `_unblockOff` in BindRow.
    Fields().ScrollRect->ForEachItem<PlayerListItem>([&](const Ref<PlayerListItem>& row) {
        if (row && row->Data() && row->Data()->Id() == playerId) {
            row->SetUnblockButtonInteractable(false);
        }
    });
}

bool ChatSettingsPopupView::IsUnblockOff(const std::string& playerId) const {
    return Lists::Contains(_unblockOff, playerId);
}

void ChatSettingsPopupView::SetData(const std::vector<Ref<PlayerListItemData>>& blockedUsers) {
    // Stored before the count is set, since BindRow reads entries from this copy.
    _blockedUsers = blockedUsers;
    Fields().ScrollRect->SetDataCount(static_cast<int>(_blockedUsers.size()), true);
    Fields().ListEmptyLabel->SetActive(_blockedUsers.empty());
}

}  // namespace Taviolo
