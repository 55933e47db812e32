/*
 * Shows the players in a scrolling list under a title with their count. Loading the asset hooks up
 * the row callbacks, SetData stores the players and sets the row count, and BindRow then fills a
 * row from the stored list by index.
 */
#include "social/club/dungeon/club_dungeon_players_popup_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "framework/localization/localization_manager.h"
#include "home/widgets/player_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubDungeonPlayersPopupView);

void ClubDungeonPlayersPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().PlayersScrollRect->Initialize<PlayerListItem>(
        {this, &ClubDungeonPlayersPopupView::BindRow}, {this, &ClubDungeonPlayersPopupView::InitializeRow});
}

void ClubDungeonPlayersPopupView::ViewShuttingDown() {
    // Without fields there is no scroll rect to shut down, but the rest of the teardown still
    // runs.
    if (HasFields()) {
        Fields().PlayersScrollRect->Shutdown();
    }
    _players.clear();
    APopupView::ViewShuttingDown();
}

void ClubDungeonPlayersPopupView::SetData(std::vector<Ref<PlayerListItemData>> players) {
    // The players are stored before the row count is set, because BindRow reads them from this
    // member.
    _players = std::move(players);
    Fields().HeaderLabel->SetText(_lm->Localize("CLUB_DUNGEON_NODE_PLAYERS_TITLE", _players.size()));
    Fields().PlayersScrollRect->SetDataCount(static_cast<int>(_players.size()));
}

void ClubDungeonPlayersPopupView::InitializeRow(const Ref<PlayerListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().ColorPalette);
}

void ClubDungeonPlayersPopupView::BindRow(const Ref<PlayerListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _players.size()) {
        return;
    }
    const Ref<PlayerListItemData>& data = _players[static_cast<size_t>(index)];
    row->SetData(data, index);
    if (data->IsLocalPlayer) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
}

}  // namespace Taviolo
