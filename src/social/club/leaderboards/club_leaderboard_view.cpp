/*
 * Shows the boards' tabs, the rows of the board selected and a card for the club or player chosen
 * from them. It requests no data itself: taps leave as dispatched actions, and the answers come
 * back through setters such as SetClubData, SelectClub and ShowErrorMessage. The row binders read
 * the view's members (_clubData, _playerData, _selectedTabIndex, _chosenClubId), so a method
 * changes those first and binds the lists afterwards. The setters reach into Fields(), so the
 * view's asset has to be loaded before they are called.
 */
#include "social/club/leaderboards/club_leaderboard_view.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_avatar.h"
#include "home/widgets/player_list_item.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/model/player_domain_controller.h"
#include "social/club/leaderboards/club_leaderboard_tab_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ClubLeaderboardView);

using Type = ClubLeaderboardType;

// --- Loading

void ClubLeaderboardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    const Ref<WidgetDependencyContainer> dependencies = WidgetDependencies();
    fields.TabList->Initialize<ClubLeaderboardTabListItem>(
        {this, &ClubLeaderboardView::BindTabListItem},
        {this,
         [dependencies](const Ref<ClubLeaderboardTabListItem>& tab) { tab->Initialize(dependencies); }});
    fields.ClubLeaderboardList->Initialize<ClubLeaderboardListItem>(
        {this, &ClubLeaderboardView::BindClubListItem},
        {this, [dependencies](const Ref<ClubLeaderboardListItem>& row) { row->Initialize(dependencies); }});
    fields.PlayerLeaderboardList->Initialize<PlayerListItem>({this, &ClubLeaderboardView::BindPlayerListItem},
                                                             {this, [this](const Ref<PlayerListItem>& row) {
                                                                  row->Initialize(WidgetDependencies(),
                                                                                  Fields().ColorPalette);
                                                              }});
    fields.ClubButton->Clicked.Add(
        {this, [this] {
             // No club is selected while one loads or after a load has failed, and a tap then
             // sends nothing.
             if (_selectedClub) {
                 _dispatchSystem->Dispatch(DClubLeaderboardViewAction{
                     .ActionType = DClubLeaderboardViewAction::Type::GoToClubProfile, .Club = _selectedClub});
             }
         }});
    fields.MyClubButton->Clicked.Add({this, &ClubLeaderboardView::MyClubTapped});
    fields.PlayerProfileButton->Clicked.Add(
        {this, [this] {
             if (_selectedPlayerProfile) {
                 _dispatchSystem->Dispatch(DClubLeaderboardViewAction{
                     .ActionType = DClubLeaderboardViewAction::Type::GoToPlayerProfile,
                     .PlayerProfile = _selectedPlayerProfile});
             }
         }});
    fields.PlayerAvatar->Initialize(dependencies);
    _clubIconAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _timerResetLabel = New<TimerLabel>(fields.TimerResetLabel, dependencies);
    // Starts with the countdown hidden. There are no tabs yet either, so the whole tab row is
    // hidden until InitializeTabs or a later expiry shows it.
    SetLeaderboardExpiration(0);
    // Registered last, once the lists and labels that the action handlers use are set up.
    _dispatchSystem->Register(this);
}

void ClubLeaderboardView::ViewShuttingDown() {
    // Actions stop first, so no handler runs against lists that are being shut down. The fields
    // and the icon registry are tested below because they exist only once the asset has loaded.
    _dispatchSystem->Unregister(this);
    if (HasFields()) {
        const auto& fields = Fields();
        fields.TabList->Shutdown();
        fields.ClubLeaderboardList->Shutdown();
        fields.PlayerLeaderboardList->Shutdown();
        fields.ClubButton->Clicked.Clear();
        fields.MyClubButton->Clicked.Clear();
        fields.PlayerProfileButton->Clicked.Clear();
        fields.PlayerAvatar->Shutdown();
    }
    if (_clubIconAssetRegistry) {
        _clubIconAssetRegistry->Unload();
    }
    _clubIconAssetRegistry = nullptr;
    _timerResetLabel = nullptr;
    _clubData.clear();
    _playerData.clear();
    APopupView::ViewShuttingDown();
}

// --- Tabs

void ClubLeaderboardView::InitializeTabs(const std::vector<Message<Serverproto::RaidDefinition>>& raids,
                                         bool isPlayerInClub, ClubLeaderboardType selectedType,
                                         uint64_t selectedContextId) {
    // Builds the tabs from nothing each time. Two raids give a player in a club six tabs: overall
    // global and regional, then global and regional for each raid. Without a club the same raids
    // give three, as the regional ones drop out. A single raid has no overall tabs, and no raids
    // leave no tabs at all.
    _tabData.clear();
    if (!raids.empty()) {
        if (raids.size() > 1) {
            _tabData.push_back(
                {Type::OverallRaidsGlobal, 0, _lm->Localize("CLUB_LEADERBOARD_RAID_OVERALL_GLOBAL")});
            if (isPlayerInClub) {
                _tabData.push_back(
                    {Type::OverallRaidsRegional, 0, _lm->Localize("CLUB_LEADERBOARD_RAID_OVERALL_REGIONAL")});
            }
        }
        for (const auto& raid : raids) {
            const std::string name = _lm->Localize(raid->name_key());
            _tabData.push_back({Type::SpecificRaidGlobal, raid->id(),
                                _lm->Localize("CLUB_LEADERBOARD_RAID_SPECIFIC_GLOBAL", name)});
            if (isPlayerInClub) {
                _tabData.push_back({Type::SpecificRaidRegional, raid->id(),
                                    _lm->Localize("CLUB_LEADERBOARD_RAID_SPECIFIC_REGIONAL", name)});
            }
        }
    }
    // The order matters: SetSelectedTab reads _isPlayerInClub to show or hide the "my club"
    // button, and BindTabListItem compares each index with the _selectedTabIndex that
    // SetSelectedTab finds. The tab list therefore gets its count after both.
    _isPlayerInClub = isPlayerInClub;
    SetSelectedTab(selectedType, selectedContextId);
    Fields().TabList->SetDataCount(static_cast<int>(_tabData.size()));
    ShowTabRow();
}

// A single board with no countdown has no row of tabs to show: the rows take its room.
void ClubLeaderboardView::ShowTabRow() {
    const auto& fields = Fields();
    fields.TabRow->SetActive(!_tabData.empty() || fields.TimerResetContainer->IsActiveSelf());
}

// Looks a tab up by type and context together, since the tabs of different raids share a type:
// raids 7 and 9 both have a SpecificRaidGlobal tab, and only the id tells them apart. Overall tabs
// carry the context 0. When nothing matches, the index stays -1, the lists stay as they were and
// the "my club" button is hidden.
void ClubLeaderboardView::SetSelectedTab(ClubLeaderboardType type, uint64_t contextId) {
    _selectedTabIndex = -1;
    for (size_t index = 0; index < _tabData.size(); ++index) {
        if (_tabData[index].LeaderboardType == type && _tabData[index].LeaderboardContextId == contextId) {
            _selectedTabIndex = static_cast<int>(index);
            break;
        }
    }
    const auto& fields = Fields();
    if (_selectedTabIndex >= 0) {
        if (type == Type::ClubDungeonMembers) {
            ShowPlayers();
        } else {
            ShowClubs();
        }
    }
    fields.MyClubButton->GetSceneObject()->SetActive(_selectedTabIndex >= 0 && IsRaidBoard(type) &&
                                                     _isPlayerInClub);
    ShowDetailsPanel(false);
}

void ClubLeaderboardView::ShowClubs() {
    const auto& fields = Fields();
    fields.ClubLeaderboardList->GetSceneObject()->SetActive(true);
    fields.ClubDetailsContainer->SetActive(true);
    fields.PlayerLeaderboardList->GetSceneObject()->SetActive(false);
    fields.PlayerDetailsContainer->SetActive(false);
    ResetDetails();
}

void ClubLeaderboardView::ShowPlayers() {
    const auto& fields = Fields();
    fields.ClubLeaderboardList->GetSceneObject()->SetActive(false);
    fields.ClubDetailsContainer->SetActive(false);
    fields.PlayerLeaderboardList->GetSceneObject()->SetActive(true);
    fields.PlayerDetailsContainer->SetActive(true);
    ResetDetails();
}

// Returns the card to its state before any choice and hides the messages of the board shown
// before. BindChosen comes last because it decides from the ids cleared here which rows take taps.
void ClubLeaderboardView::ResetDetails() {
    const auto& fields = Fields();
    fields.ClubContent->SetActive(false);
    fields.LoadingClubScrim->SetActive(false);
    fields.PlayerContent->SetActive(false);
    fields.ErrorLabel->GetSceneObject()->SetActive(false);
    fields.NoEntriesLabel->GetSceneObject()->SetActive(false);
    _selectedClub = nullptr;
    _selectedPlayerProfile = nullptr;
    _chosenClubId.clear();
    ShowsToActOn({}, {});
    BindChosen();
}

void ClubLeaderboardView::BindTabListItem(const Ref<ClubLeaderboardTabListItem>& tab, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _tabData.size()) {
        return;
    }
    tab->SetData(_tabData[static_cast<size_t>(index)]);
    const bool selected = index == _selectedTabIndex;
    // The selected state is passed as the immediate flag too: the tab being selected changes at
    // once, while the others are given false.
    tab->SetSelected(selected, selected);
}

// Moves the selection, then binds all tabs again so that the old one is unselected and the new one
// selected. The lists drop to no rows, so the former board's rows do not stand under the new tab
// until SetClubData or SetPlayerData brings others.
void ClubLeaderboardView::HandleDispatchAction(DCLubLeaderboardTabAction action) {
    SetSelectedTab(action.LeaderboardType, action.LeaderboardContextId);
    const auto& fields = Fields();
    fields.TabList->BindAllListItemData();
    fields.ClubLeaderboardList->SetDataCount(0);
    fields.PlayerLeaderboardList->SetDataCount(0);
}

void ClubLeaderboardView::MyClubTapped() {
    if (_selectedTabIndex < 0 || static_cast<size_t>(_selectedTabIndex) >= _tabData.size()) {
        return;
    }
    const DTabData& tab = _tabData[static_cast<size_t>(_selectedTabIndex)];
    _dispatchSystem->Dispatch(
        DClubLeaderboardViewMyClubAction{tab.LeaderboardType, tab.LeaderboardContextId});
}

// --- Rows

void ClubLeaderboardView::SetClubData(std::vector<ClubLeaderboardListItemData> rows) {
    // Stored before the count is set, as BindClubListItem reads its rows from _clubData and skips
    // an index beyond its end.
    _clubData = std::move(rows);
    const auto& fields = Fields();
    fields.ClubLeaderboardList->SetDataCount(static_cast<int>(_clubData.size()));
    fields.NoEntriesLabel->GetSceneObject()->SetActive(_clubData.empty());
    ShowDetailsPanel(_clubData.empty());
    // The first row is chosen without a tap, by sending the action for its entry. An empty board
    // has no front() to read, hence the test. SetPlayerData makes no such choice, so a player's
    // card waits for a tap.
    if (!_clubData.empty()) {
        _dispatchSystem->Dispatch(DClubLeaderboardListItemAction{_clubData.front().Entry});
    }
}

void ClubLeaderboardView::SetPlayerData(std::vector<Ref<PlayerListItemData>> rows) {
    _playerData = std::move(rows);
    const auto& fields = Fields();
    fields.PlayerLeaderboardList->SetDataCount(static_cast<int>(_playerData.size()));
    fields.NoEntriesLabel->GetSceneObject()->SetActive(_playerData.empty());
    ShowDetailsPanel(_playerData.empty());
}

// A board without rows leaves nothing to show beside it, but for the way to the player's own club.
void ClubLeaderboardView::ShowDetailsPanel(bool boardIsEmpty) {
    const auto& fields = Fields();
    fields.DetailsPanel->SetActive(!boardIsEmpty || fields.MyClubButton->GetSceneObject()->IsActiveSelf());
}

void ClubLeaderboardView::BindClubListItem(const Ref<ClubLeaderboardListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _clubData.size()) {
        return;
    }
    const ClubLeaderboardListItemData& data = _clubData[static_cast<size_t>(index)];
    const auto& fields = Fields();
    row->SetData(data, fields.SpriteLookup ? fields.SpriteLookup->GetRankSpriteOrNull(data.Rank) : nullptr);
    const UiColorPalette& palette = *fields.ColorPalette;
    // The player's own club wins over the stripes. Otherwise the index decides, not the rank:
    // index 0 takes the even colour, index 1 the odd one.
    row->SetBackgroundColor(data.IsLocalPlayersClub ? palette.PlayerLeaderboardRowColor
                            : index % 2 != 0        ? palette.OddLeaderboardRowColor
                                                    : palette.EvenLeaderboardRowColor);
    row->TakeTaps(data.Entry->id() != _chosenClubId);
}

void ClubLeaderboardView::BindPlayerListItem(const Ref<PlayerListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _playerData.size()) {
        return;
    }
    const Ref<PlayerListItemData>& data = _playerData[static_cast<size_t>(index)];
    row->SetData(data, index);
    row->ShowRankIcon(true);
    // The index counts from 0 and the rank icon from 1, so the first row asks for rank 1.
    row->ConfigureRankIcon(index + 1);
    if (data->IsLocalPlayer) {
        row->SetBackgroundColor(Fields().ColorPalette->PlayerLeaderboardRowColor);
    }
    // The row refuses taps only when a player is selected, the row has a profile and the two ids
    // are equal. The null tests stand before the ids are read, so a row without a profile keeps
    // its taps here.
    row->TakeRowTaps(!_selectedPlayerProfile || !data->PlayerProfileSimple ||
                     data->PlayerProfileSimple->id() != _selectedPlayerProfile->id());
}

void ClubLeaderboardView::HandleDispatchAction(DPlayerListItemClickedAction action) {
    if (!action.Item || !action.Item->Data() || !HasFields()) {
        return;
    }
    const auto& profile = action.Item->Data()->PlayerProfileSimple;
    if (!profile) {
        return;
    }
    _selectedPlayerProfile = profile;
    const auto& fields = Fields();
    fields.PlayerContent->SetActive(true);
    fields.PlayerNameLabel->SetText(LiteralText(profile->username()));
    TextUtil::SetNumber(fields.PlayerLevelLabel, profile->level());
    fields.PlayerAvatar->SetData(*profile);
    // Needs _selectedPlayerProfile set above: the tapped row then stops taking taps, and the row
    // chosen before takes them again.
    BindChosen();
}

// --- State

void ClubLeaderboardView::SetLeaderboardExpiration(uint64_t expiryS) {
    // Set before ShowTabRow, which reads whether this container is active. With 0 the timer is
    // left untouched; with another value it is ticked at once, so the label does not wait for the
    // next TickUpdate to show the new time.
    Fields().TimerResetContainer->SetActive(expiryS != 0);
    ShowTabRow();
    if (expiryS != 0) {
        _timerResetLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(expiryS));
        _timerResetLabel->TickUpdate();
    }
}

void ClubLeaderboardView::ShowLeaderboardLoadingScrim(bool show) {
    Fields().LoadingScrim->SetActive(show);
}

// Hides the countdown whether an error is shown or cleared, so a caller that clears the error has
// to set the expiration afterwards. Showing an error also hides both lists. Clearing it does not
// bring them back: ShowClubs or ShowPlayers does that when a tab is selected.
void ClubLeaderboardView::ShowErrorMessage(bool show) {
    SetLeaderboardExpiration(0);
    const auto& fields = Fields();
    fields.ErrorLabel->GetSceneObject()->SetActive(show);
    ShowDetailsPanel(show);
    if (show) {
        fields.ClubLeaderboardList->GetSceneObject()->SetActive(false);
        fields.PlayerLeaderboardList->GetSceneObject()->SetActive(false);
    }
}

void ClubLeaderboardView::ShowClubLoadingScrim(bool show) {
    const auto& fields = Fields();
    fields.LoadingClubScrim->SetActive(show);
    // Ending the load only lifts the scrim. The button stays off until SelectClub has a club for
    // it.
    if (show) {
        fields.ClubContent->SetActive(true);
        // The club shown until now is not the one chosen.
        _selectedClub = nullptr;
        ShowsToActOn({}, {});
        fields.ClubButton->SetInteractable(false);
    }
}

void ClubLeaderboardView::ChooseClub(const std::string& clubId) {
    _chosenClubId = clubId;
    BindChosen();
}

void ClubLeaderboardView::BindChosen() {
    const auto& fields = Fields();
    fields.ClubLeaderboardList->BindAllListItemData();
    fields.PlayerLeaderboardList->BindAllListItemData();
    // With no club chosen the button is enabled outright. Without that first test, an empty choice
    // would equal the empty club_id of a player who has no club and would disable it.
    fields.MyClubButton->SetEnabled(_chosenClubId.empty() || _chosenClubId != _playerDC->Record().club_id());
}

void ClubLeaderboardView::ShowClubNotLoaded() {
    _chosenClubId.clear();
    BindChosen();
    _selectedClub = nullptr;
    ShowsToActOn({}, {});
    Fields().ClubContent->SetActive(false);
}

// A null club changes nothing, so the card keeps whatever it showed before the call.
void ClubLeaderboardView::SelectClub(const Message<Serverproto::Club>& club, uint64_t score, int32_t rank) {
    if (!club) {
        return;
    }
    _selectedClub = club;
    ShowsToActOn("club", club->id());
    const auto& fields = Fields();
    fields.ClubButton->SetInteractable(true);
    fields.ClubNameLabel->SetText(LiteralText(club->name()));
    TextUtil::SetFraction(fields.ClubMembersCountLabel, club->roster_size(),
                          _gamedataDC->Constants().ClubMaxRosterSize());
    TextUtil::SetNumber(fields.ClubRaidPointsLabel, score);
    // Ranks count from 1: a club placed at none, or below, is unranked.
    if (rank < 1) {
        fields.ClubRaidRankLabel->SetText(_lm->Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
    } else {
        TextUtil::SetNumber(fields.ClubRaidRankLabel, rank);
    }
    const Gamedata::InventoryItem* avatar = _gamedataDC->GetInventoryItem(club->settings().avatar_id());
    // A club without a known crest shows none, rather than the crest of the club selected before it.
    fields.AvatarImage->GetSceneObject()->SetActive(avatar != nullptr);
    // The image lets go of its texture before the registry unloads the asset behind it.
    if (avatar == nullptr) {
        fields.AvatarImage->SetTexture(nullptr);
        _clubIconAssetRegistry->Unload();
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(Str(avatar->Icon()), _clubIconAssetRegistry, fields.AvatarImage);
}

void ClubLeaderboardView::TickUpdate() {
    // The label exists only between ViewAssetLoaded and ViewShuttingDown, and a tick may fall
    // outside that time.
    if (_timerResetLabel) {
        _timerResetLabel->TickUpdate();
    }
}

}  // namespace Taviolo
