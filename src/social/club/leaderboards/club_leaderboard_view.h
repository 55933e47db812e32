#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"
#include "social/club/leaderboards/club_leaderboard_actions.h"
#include "social/club/leaderboards/club_leaderboard_list_item.h"

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class ClubLeaderboardTabListItem;
class GamedataDomainController;
class PlayerAvatar;
class PlayerDomainController;
class PlayerListItem;
class PlayerListItemData;
class PlayerRankSpriteLookup;
class UiColorPalette;

/// The club leaderboards' tabs, the club or member rows, and the details of the club or player selected.
class ClubLeaderboardView final : public APopupView,
                                  public Handles<DCLubLeaderboardTabAction, DPlayerListItemClickedAction> {
public:
    /// One tab: its board and its caption.
    struct DTabData {
        ClubLeaderboardType LeaderboardType{};
        uint64_t LeaderboardContextId = 0;
        std::string DisplayName;
    };

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, TabRow);
        SERIALIZED(Ref<WrappedScrollRect>, TabList);
        SERIALIZED(Ref<WrappedScrollRect>, ClubLeaderboardList);
        SERIALIZED(Ref<WrappedScrollRect>, PlayerLeaderboardList);
        SERIALIZED(Ref<SceneObject>, LoadingScrim);
        SERIALIZED(Ref<Label>, ErrorLabel);
        SERIALIZED(Ref<Label>, NoEntriesLabel);
        SERIALIZED(Ref<SceneObject>, TimerResetContainer);
        SERIALIZED(Ref<Label>, TimerResetLabel);
        SERIALIZED(Ref<Taviolo::UiColorPalette>, ColorPalette);
        SERIALIZED(Ref<Taviolo::PlayerRankSpriteLookup>, SpriteLookup);
        SERIALIZED(Ref<SceneObject>, DetailsPanel);
        SERIALIZED(Ref<SceneObject>, ClubDetailsContainer);
        SERIALIZED(Ref<SceneObject>, ClubContent);
        SERIALIZED(Ref<Label>, ClubNameLabel);
        SERIALIZED(Ref<RawImage>, AvatarImage);
        SERIALIZED(Ref<Label>, ClubMembersCountLabel);
        SERIALIZED(Ref<Label>, ClubRaidPointsLabel);
        SERIALIZED(Ref<Label>, ClubRaidRankLabel);
        SERIALIZED(Ref<SceneObject>, LoadingClubScrim);
        SERIALIZED(Ref<Button>, ClubButton);
        SERIALIZED(Ref<Button>, MyClubButton);
        SERIALIZED(Ref<SceneObject>, PlayerDetailsContainer);
        SERIALIZED(Ref<SceneObject>, PlayerContent);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, PlayerAvatar);
        SERIALIZED(Ref<Label>, PlayerNameLabel);
        SERIALIZED(Ref<Label>, PlayerLevelLabel);
        SERIALIZED(Ref<Button>, PlayerProfileButton);
    };

    void InitializeTabs(const std::vector<Message<Serverproto::RaidDefinition>>& raids, bool isPlayerInClub,
                        ClubLeaderboardType selectedType, uint64_t selectedContextId);
    void SetClubData(std::vector<ClubLeaderboardListItemData> rows);
    void SetPlayerData(std::vector<Ref<PlayerListItemData>> rows);
    /// Server seconds; 0 hides the countdown.
    void SetLeaderboardExpiration(uint64_t expiryS);
    void ShowLeaderboardLoadingScrim(bool show);
    void ShowErrorMessage(bool show);
    /// While a club loads, the card waits for it: its "View club" leads nowhere until the club comes.
    void ShowClubLoadingScrim(bool show);
    /// The club whose details load or show: its row, and "my club" for the player's own, take no tap.
    void ChooseClub(const std::string& clubId);
    /// The club chosen could not be had: the card shows no club, and its row may be tried again.
    void ShowClubNotLoaded();
    void SelectClub(const Message<Serverproto::Club>& club, uint64_t score, int32_t rank);
    void TickUpdate();

    const std::vector<DTabData>& Tabs() const { return _tabData; }
    int SelectedTabIndex() const { return _selectedTabIndex; }
    const std::vector<ClubLeaderboardListItemData>& ClubRows() const { return _clubData; }
    const Message<Serverproto::Club>& SelectedClub() const { return _selectedClub; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DCLubLeaderboardTabAction action) override;
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;

    void SetSelectedTab(ClubLeaderboardType type, uint64_t contextId);
    void ShowClubs();
    void ShowPlayers();
    void ResetDetails();
    void ShowDetailsPanel(bool boardIsEmpty);
    void ShowTabRow();
    void BindTabListItem(const Ref<ClubLeaderboardTabListItem>& tab, int index);
    void BindClubListItem(const Ref<ClubLeaderboardListItem>& row, int index);
    void BindPlayerListItem(const Ref<PlayerListItem>& row, int index);
    void MyClubTapped();
    /// Rows and "my club" take taps but where they would show the details already shown.
    void BindChosen();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<SingleAssetRegistry> _clubIconAssetRegistry;
    std::vector<DTabData> _tabData;
    int _selectedTabIndex = -1;
    std::vector<ClubLeaderboardListItemData> _clubData;
    std::vector<Ref<PlayerListItemData>> _playerData;
    Message<Serverproto::Club> _selectedClub;
    Message<Serverproto::PlayerProfileSimple> _selectedPlayerProfile;
    std::string _chosenClubId;
    Ref<TimerLabel> _timerResetLabel;
    bool _isPlayerInClub = false;
};

}  // namespace Taviolo
