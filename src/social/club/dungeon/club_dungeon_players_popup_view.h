#pragma once

#include <vector>

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class PlayerListItem;
class PlayerListItemData;
class UiColorPalette;

/// The list of the club mates on one dungeon floor, the player's own row marked.
class ClubDungeonPlayersPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, HeaderLabel);
        SERIALIZED(Ref<WrappedScrollRect>, PlayersScrollRect);
        SERIALIZED(Ref<Taviolo::UiColorPalette>, ColorPalette);
    };

    void SetData(std::vector<Ref<PlayerListItemData>> players);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeRow(const Ref<PlayerListItem>& row);
    void BindRow(const Ref<PlayerListItem>& row, int index);

    std::vector<Ref<PlayerListItemData>> _players;
};

}  // namespace Taviolo
