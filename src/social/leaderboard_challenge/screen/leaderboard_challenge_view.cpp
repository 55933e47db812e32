/*
 * Draws a leaderboard challenge and reports the player's choices as dispatched actions, leaving
 * the loading to their handler. Initialize comes before SetData, which stores the definition and
 * derives the preview and cooldown states from the clock. SetActiveTabs then opens a first tab,
 * and a tab or menu choice goes out as a DLeaderboardChallengeSelectTabAction. Data comes back
 * through ShowLeaderboard, ShowRankRewards or SetHidden, which fill the _scores and _rankRewards
 * that the row binders read. TickUpdate watches for phase changes and requests the current tab
 * again when one happens.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/scene/scene_object.h"
#include "events/model/event_extensions.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badging_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/server_enums.h"
#include "player/model/player_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_info_popup.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_potential_rewards_widget.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Taviolo {

REGISTER_VIEW(LeaderboardChallengeView);

namespace {
constexpr int LEADERBOARD_TAB_INDEX = 0;
constexpr int RANKED_REWARDS_TAB_INDEX = 1;
constexpr int32_t NO_PLAYER_RANK = -1;

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

DateTime FromServer(uint64_t seconds) {
    return EventExtensions::ToDateTime(seconds);
}
}  // namespace

// Has to run before SetData, which loads the art through the registry created here. The tab group
// starts on index 0, matching the initial _selectedMenu.
void LeaderboardChallengeView::Initialize(const Ref<UiInputReactController>& inputReactController) {
    _inputReactController = inputReactController;
    _imageRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    auto& fields = Fields();
    fields.Timer->Initialize(WidgetDependencies());
    for (const Ref<LeaderboardChallengePotentialRewardsWidget>& widget : fields.HiddenRewards) {
        widget->Initialize(WidgetDependencies());
    }
    fields.RankRewardsTabGroup->Initialize(WidgetDependencies(), LEADERBOARD_TAB_INDEX);
}

// Handlers, badge and lists set up here are undone in ViewShuttingDown, so an addition needs its
// counterpart there.
void LeaderboardChallengeView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    _badgingController->RegisterBadge(fields.MilestoneBadge);
    // The menu is fixed when the handler is made, but _selectedTab is read at the click, so the
    // button acts on the tab open at that moment.
    const auto selects = [this](Menus menu) {
        return Action{this, [this, menu] {
                          _dispatchSystem->Dispatch(DLeaderboardChallengeSelectTabAction{_selectedTab, menu});
                      }};
    };
    fields.SeeLeaderboard->Clicked.Add(selects(Menus::Leaderboard));
    fields.SeeRewardRanks->Clicked.Add(selects(Menus::RankedRewards));
    for (const Tabs tab : {Tabs::Personal, Tabs::ClubGlobal, Tabs::PlayerGlobal}) {
        if (const Ref<Button>& button = TabControl(tab)->GetButton()) {
            button->Clicked.Add({this, [this, tab] { TabClicked(tab); }});
        }
    }
    fields.MilestoneButton->Clicked.Add({this, [this] {
                                             if (_definition) {
                                                 _dispatchSystem->Dispatch(DLeaderboardChallengeViewAction{
                                                     DLeaderboardChallengeViewAction::Type::GoToMilestones,
                                                     _definition->personal_milestone_table_id()});
                                             }
                                         }});
    fields.InfoButton->Clicked.Add(
        {this, [this] {
             if (!_definition) {
                 return;
             }
             _dispatchSystem->Dispatch(DPopupRequestAction{
                 .PopupControllerType = TypeOf<LeaderboardChallengeInfoPopupController>(),
                 .Context = New<LeaderboardChallengeInfoPopupController::TransitionContext>(
                     LeaderboardChallengeInfoPopup{
                         .TitleKey = _definition->detailed_description_title_key(),
                         .DescriptionKey = _definition->detailed_description_key(),
                         .EventMilestoneInfoKey = _definition->event_milestone_info_key()})});
         }});
    fields.EarnPointsButton->Clicked.Add(
        {this, [this] {
             if (_definition) {
                 _dispatchSystem->Dispatch(DDeepLinkAction{
                     EnumFromServer<Gamedata::DeepLinkLocation>(_definition->deep_link_location()),
                     _definition->deep_link_sublocation(), true});
             }
         }});
    fields.LeaderboardScrollRect->Initialize<LeaderboardChallengeListItem>(
        {this, &LeaderboardChallengeView::BindLeaderboardRow},
        {this, &LeaderboardChallengeView::InitializeLeaderboardRow}, -1,
        {this, &LeaderboardChallengeView::BindPinnedLeaderboardRow});
    fields.RankRewardScrollRect->Initialize<KothRankRewardListItem>(
        {this, &LeaderboardChallengeView::BindRewardRow},
        {this, &LeaderboardChallengeView::InitializeRewardRow}, -1,
        {this, &LeaderboardChallengeView::BindPinnedRewardRow});
}

// The image registry is unloaded outside the HasFields check because Initialize creates it. The
// base class goes last, as the cleanup before it still uses the fields.
void LeaderboardChallengeView::ViewShuttingDown() {
    if (HasFields()) {
        auto& fields = Fields();
        for (const Ref<Button>& button :
             {fields.SeeLeaderboard, fields.SeeRewardRanks, fields.MilestoneButton, fields.InfoButton,
              fields.EarnPointsButton}) {
            button->Clicked.Clear();
        }
        for (const Tabs tab : {Tabs::Personal, Tabs::ClubGlobal, Tabs::PlayerGlobal}) {
            if (const Ref<Button>& button = TabControl(tab)->GetButton()) {
                button->Clicked.Clear();
            }
        }
        _badgingController->UnregisterBadge(fields.MilestoneBadge);
        fields.LeaderboardScrollRect->Shutdown();
        fields.RankRewardScrollRect->Shutdown();
        fields.RankRewardsTabGroup->Shutdown();
        fields.Timer->Shutdown();
    }
    if (_imageRegistry) {
        _imageRegistry->Unload();
    }
    _hiddenTimerLabel = nullptr;
    _previousTab = nullptr;
    _inputReactController = nullptr;
    AStandardView::ViewShuttingDown();
}

Ref<Tab> LeaderboardChallengeView::TabControl(Tabs tab) const {
    switch (tab) {
        case Tabs::Personal:
            return Fields().PersonalTab;
        case Tabs::ClubGlobal:
            return Fields().ClubGlobalTab;
        case Tabs::PlayerGlobal:
            return Fields().PlayerGlobalTab;
    }
    // Reached for a value outside the enum; callers use the result without a null check.
    return Fields().PersonalTab;
}

// Also runs again for the same definition, when TickUpdate sees the start or the hidden end pass.
// Without a definition or fields it changes nothing.
void LeaderboardChallengeView::SetData(const Message<Serverproto::LeaderboardChallengeDefinition>& definition,
                                       bool hidden) {
    if (!definition || !HasFields()) {
        return;
    }
    auto& fields = Fields();
    if (!definition->visual_asset().empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(definition->visual_asset(), _imageRegistry, fields.Image);
    }
    _definition = definition;
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const DateTime start = FromServer(definition->start_time());
    const DateTime end = FromServer(definition->end_time());
    // Both comparisons are strict: with a start at 100 and an end at 200, a time of 50 is preview,
    // 250 is cooldown, and 100 to 200 inclusive is neither.
    _preview = start > now;
    fields.Timer->SetDateRanges(start, end, false);
    _inCooldown = end < now;
    fields.Timer->GetSceneObject()->SetActive(!_inCooldown);
    fields.SeeLeaderboard->GetSceneObject()->SetActive(!_preview);
    fields.SeeRewardRanks->GetSceneObject()->SetActive(!_preview);
    SetAllActive(fields.PreviewElements, _preview);
    SetAllActive(fields.NonPreviewElements, !_preview);
    fields.TitleLabel->SetText(_lm->Localize(definition->name_key()));
    fields.ShortDescLabel->SetText(
        _lm->Localize(_inCooldown ? "LC_INFO_COOLDOWN" : definition->description_key()));
    // Needs _definition stored first, for the badge's content id. The hidden countdown runs to the
    // challenge's end; the score is 0 and the reward widgets stay unchanged until a later call
    // brings them.
    SetHidden(hidden, end, nullptr, 0,
              definition->has_club_global_rewards() ? Tabs::ClubGlobal : Tabs::Personal);
    _hiddenStartTime.reset();
    // A value of 0 means no hidden start. Otherwise the buffer of one second is added, so a hidden
    // start at 1000 is acted on once the clock passes 1001.
    if (definition->hidden_start_time() != 0) {
        _hiddenStartTime = FromServer(definition->hidden_start_time()) + TIME_CHANGED_BUFFER;
    }
    // A challenge that gives no rules has nothing for its information to show, and no empty popup opens.
    fields.InfoButton->GetSceneObject()->SetActive(!definition->detailed_description_key().empty());
    fields.EarnPointsButton->GetSceneObject()->SetActive(
        !_preview && !_inCooldown &&
        _deepLinkHandler->LeadsSomewhere(
            EnumFromServer<Gamedata::DeepLinkLocation>(definition->deep_link_location()),
            definition->deep_link_sublocation()));
}

// The end time, score and tab matter only when hidden is true, and null rewards leave _rankRewards
// and the reward widgets as they are. The menu returns to Leaderboard in either case, even if
// ranked rewards were open.
void LeaderboardChallengeView::SetHidden(bool hidden, DateTime hiddenEndTime,
                                         const LeaderboardChallengeUtils::RewardBands* rewards, int64_t score,
                                         Tabs tab) {
    auto& fields = Fields();
    _hidden = hidden;
    if (hidden) {
        fields.NoLeaderboardEntries->SetActive(false);
        _hiddenTimerLabel = New<TimerLabel>(fields.HiddenTimer, WidgetDependencies());
        _hiddenTimerLabel->SetExpireTimeUtc(hiddenEndTime);
        fields.HiddenScoreLabel->SetText(
            _lm->Localize(tab == Tabs::ClubGlobal ? "LC_CLUB_SCORE" : "LC_YOUR_SCORE"));
        TextUtil::SetNumber(fields.HiddenScore, score);
    }
    if (rewards != nullptr) {
        LoadRankRewards(*rewards, NO_PLAYER_RANK);
        // Widgets and bands pair up from the front: with three widgets and two bands, widgets 0
        // and 1 are filled and widget 2 is switched off.
        for (size_t index = 0; index < fields.HiddenRewards.size(); ++index) {
            const Ref<LeaderboardChallengePotentialRewardsWidget>& widget = fields.HiddenRewards[index];
            const bool shown = index < _rankRewards.size();
            widget->GetSceneObject()->SetActive(shown);
            if (shown) {
                widget->SetData(static_cast<int>(index), _rankRewards[index].Rewards);
            }
        }
    }
    _selectedMenu = Menus::Leaderboard;
    fields.RankRewardsTabGroup->SetSelectedTab(LEADERBOARD_TAB_INDEX);
    SetAllActive(fields.HiddenElements, hidden);
    SetAllActive(fields.NotHiddenElements, !hidden);
    SelectMenu(Menus::Leaderboard);
    if (_definition) {
        fields.MilestoneBadge->SetContextContentId(_definition->definition_id());
    }
}

// The first entry becomes the open tab and is requested at once through TabClicked, so the order
// matters. An empty list hides the tabs and requests nothing.
void LeaderboardChallengeView::SetActiveTabs(const std::vector<Tabs>& activeTabs) {
    for (const Tabs tab : {Tabs::Personal, Tabs::ClubGlobal, Tabs::PlayerGlobal}) {
        TabControl(tab)->GetSceneObject()->SetActive(false);
    }
    for (const Tabs tab : activeTabs) {
        TabControl(tab)->GetSceneObject()->SetActive(true);
    }
    if (!activeTabs.empty()) {
        TabClicked(activeTabs.front());
    }
}

// Hands the squish of both the tab being left and the one being entered to the input controller;
// _previousTab is null on the first call. The current menu goes along with the request, so
// changing tabs while ranked rewards are open asks for the new tab's ranked rewards.
void LeaderboardChallengeView::TabClicked(Tabs tab) {
    if (_previousTab && _previousTab->InputSquish() && _inputReactController) {
        _inputReactController->AddActiveSquish(_previousTab->InputSquish());
    }
    for (const Tabs each : {Tabs::Personal, Tabs::ClubGlobal, Tabs::PlayerGlobal}) {
        TabControl(each)->SetSelected(each == tab, false);
    }
    _previousTab = TabControl(tab);
    if (_previousTab->InputSquish() && _inputReactController) {
        _inputReactController->AddActiveSquish(_previousTab->InputSquish());
    }
    _selectedTab = tab;
    _dispatchSystem->Dispatch(DLeaderboardChallengeSelectTabAction{tab, _selectedMenu});
}

// Toggles the layout alone. Callers set _selectedMenu themselves, and the two must agree because
// later requests send _selectedMenu.
void LeaderboardChallengeView::SelectMenu(Menus menu) {
    SetAllActive(Fields().NormalViewElements, menu == Menus::Leaderboard);
    SetAllActive(Fields().RankRewardViewElements, menu == Menus::RankedRewards);
}

// Replaces the rows and the cap flag that BindRewardRow reads, and returns the index of the
// player's band if there is one. Preview is worked out from the clock here, since _preview keeps
// its value until the next SetData.
std::optional<int32_t> LeaderboardChallengeView::LoadRankRewards(
    const LeaderboardChallengeUtils::RewardBands& rewards, int32_t playerRank) {
    const bool preview = _definition && FromServer(_definition->start_time()) >= Chronos::SyncedRealTimeUtc();
    LeaderboardChallengeUtils::RankedRewardRows rows =
        LeaderboardChallengeUtils::LoadRankedRewards(rewards, preview, _hidden, playerRank);
    _rankRewards = std::move(rows.Rows);
    _shouldCapRewardRanks = rows.ShouldCapRewardRanks;
    return rows.PlayerBandIndex;
}

void LeaderboardChallengeView::ShowLeaderboard(const LeaderboardChallengeUtils::RewardBands& rewards,
                                               std::vector<LeaderboardChallengeEntry> scores) {
    auto& fields = Fields();
    fields.RankRewardsTabGroup->SetSelectedTab(LEADERBOARD_TAB_INDEX);
    // Scores and bands must both be stored before SetDataCount, because BindLeaderboardRow takes
    // the entry from _scores and its rewards from _rankRewards.
    _scores = std::move(scores);
    LoadRankRewards(rewards, NO_PLAYER_RANK);
    fields.LeaderboardScrollRect->SetDataCount(static_cast<int>(_scores.size()), true);
    fields.LeaderboardScrollRect->ClearSticky();
    if (const int pinned = FindPlayerRow(); pinned >= 0) {
        fields.LeaderboardScrollRect->MakeSticky(pinned);
    }
    if (_definition) {
        fields.MilestoneBadge->SetContextContentId(_definition->definition_id());
    }
    _selectedMenu = Menus::Leaderboard;
    SelectMenu(Menus::Leaderboard);
    // An empty list counts as no entries only outside the hidden phase, in line with SetHidden
    // switching the notice off.
    fields.NoLeaderboardEntries->SetActive(!_hidden && _scores.empty());
}

// Unlike ShowLeaderboard, this passes the player's place on, so that the band covering it comes
// back as the index to pin. Without such a band, nothing is pinned.
void LeaderboardChallengeView::ShowRankRewards(const LeaderboardChallengeUtils::RewardBands& rewards,
                                               int32_t playerRank) {
    auto& fields = Fields();
    fields.RankRewardsTabGroup->SetSelectedTab(RANKED_REWARDS_TAB_INDEX);
    _selectedMenu = Menus::RankedRewards;
    SelectMenu(Menus::RankedRewards);
    const std::optional<int32_t> band = LoadRankRewards(rewards, playerRank);
    fields.RankRewardScrollRect->ClearSticky();
    fields.RankRewardScrollRect->SetDataCount(static_cast<int>(_rankRewards.size()), true);
    if (band) {
        fields.RankRewardScrollRect->MakeSticky(*band);
    }
}

// Tries the player's id first and then the club's, so one search serves boards of players and of
// clubs. Returns -1 when neither is listed; a player without a club skips the second search.
int LeaderboardChallengeView::FindPlayerRow() const {
    const Serverproto::Player& player = _playerDC->Record();
    const auto find = [this](const std::string& id) {
        for (size_t index = 0; index < _scores.size(); ++index) {
            if (_scores[index].Id == id) {
                return static_cast<int>(index);
            }
        }
        return -1;
    };
    const int own = find(player.id());
    return own >= 0 || player.club_id().empty() ? own : find(player.club_id());
}

// The club id is compared only when it is set, or an entry with an empty id would count as the
// player's club.
bool LeaderboardChallengeView::IsOwnEntry(const LeaderboardChallengeEntry& entry) const {
    const Serverproto::Player& player = _playerDC->Record();
    return entry.Id == player.id() || (!player.club_id().empty() && entry.Id == player.club_id());
}

// The pointer leads into _rankRewards and holds until LoadRankRewards next replaces the rows.
const std::vector<Message<Serverproto::ItemCount>>* LeaderboardChallengeView::GetRewardsForRank(
    int32_t rank) const {
    for (const RankRewardInfo& band : _rankRewards) {
        // A band with MaxRank 4 and MinRank 10 covers place 7 but not 11. Negative places are
        // refused before the cast, which would turn -1 into 4294967295.
        if (rank >= 0 && band.MaxRank <= static_cast<uint32_t>(rank) &&
            static_cast<uint32_t>(rank) <= band.MinRank) {
            return &band.Rewards;
        }
    }
    return nullptr;
}

void LeaderboardChallengeView::InitializeLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row) {
    row->Initialize(WidgetDependencies());
}

void LeaderboardChallengeView::BindLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row, int index) {
    if (!IsValidIndex(_scores, index)) {
        return;
    }
    const LeaderboardChallengeEntry& entry = _scores[static_cast<size_t>(index)];
    row->SetData(entry, IsOwnEntry(entry), index, GetRewardsForRank(entry.Rank));
}

// The click is overridden after the ordinary bind, so a tap on the pinned copy scrolls the list to
// the player's own place.
void LeaderboardChallengeView::BindPinnedLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row,
                                                        int index) {
    BindLeaderboardRow(row, index);
    row->OverrideOnClick({this, [this, index] {
                              Fields().LeaderboardScrollRect->ScrollToIndex(index, AUTO_SCROLL_DURATION);
                          }});
}

void LeaderboardChallengeView::InitializeRewardRow(const Ref<KothRankRewardListItem>& row) {
    row->Initialize(WidgetDependencies());
}

// The row's last argument is true on tabs other than Personal, and on Personal it follows
// _shouldCapRewardRanks. An index outside _rankRewards leaves the row untouched.
void LeaderboardChallengeView::BindRewardRow(const Ref<KothRankRewardListItem>& row, int index) {
    if (!IsValidIndex(_rankRewards, index)) {
        return;
    }
    const RankRewardInfo& band = _rankRewards[static_cast<size_t>(index)];
    KothRankRewardListItem::ItemCounts rewards;
    for (const Message<Serverproto::ItemCount>& reward : band.Rewards) {
        // A null reward is left out, since the copy dereferences it.
        if (reward) {
            *rewards.Add() = *reward;
        }
    }
    // The band row reads its first place as the best one; a band's `MaxRank` is its best place.
    row->SetData(band.MaxRank, band.MinRank, rewards, band.IsPlayerRank,
                 static_cast<int>(_rankRewards.size()),
                 _shouldCapRewardRanks || _selectedTab != Tabs::Personal);
}

void LeaderboardChallengeView::BindPinnedRewardRow(const Ref<KothRankRewardListItem>& row, int index) {
    BindRewardRow(row, index);
    row->OverrideOnClick(
        {this, [this, index] { Fields().RankRewardScrollRect->ScrollToIndex(index, AUTO_SCROLL_DURATION); }});
}

// Requests the open tab and menu again. Right after SetData the menu sent is Leaderboard, because
// SetHidden has reset it.
void LeaderboardChallengeView::Redispatch() {
    _dispatchSystem->Dispatch(DLeaderboardChallengeSelectTabAction{_selectedTab, _selectedMenu});
}

void LeaderboardChallengeView::TickUpdate() {
    if (!HasFields() || !_definition) {
        return;
    }
    auto& fields = Fields();
    fields.Timer->TickUpdate();
    if (fields.LeaderboardScrollRect->GetSceneObject()->IsActiveInHierarchy()) {
        fields.LeaderboardScrollRect->TickUpdate();
    }
    if (fields.RankRewardScrollRect->GetSceneObject()->IsActiveInHierarchy()) {
        fields.RankRewardScrollRect->TickUpdate();
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (_hiddenTimerLabel) {
        _hiddenTimerLabel->TickUpdate();
        if (_hiddenTimerLabel->HasExpired()) {
            _hiddenTimerLabel->Show(false);
            // Dropped before SetData, which makes no new label when hidden is false. An expired
            // label left in place would run this branch again on the next tick.
            _hiddenTimerLabel = nullptr;
            SetData(_definition, false);
            Redispatch();
        }
    } else if (!_hidden && !_inCooldown && _hiddenStartTime && *_hiddenStartTime < now) {
        // Cleared first so that the next tick doesn't repeat the request. The hidden layout isn't
        // applied here; it takes a call that passes hidden as true.
        _hiddenStartTime.reset();
        Redispatch();
    }
    // The start is already past, so SetData turns _preview off and this branch doesn't repeat, as
    // long as the clock doesn't go back.
    if (_preview && FromServer(_definition->start_time()) < now) {
        SetData(_definition, false);
        Redispatch();
    }
}

// Scrolls to the player's row before asking for its item, so that the row is in view. With no row
// or no item the answer is null, without asking the base class; while ranked rewards are open, the
// id goes to the base class.
Ref<RectTransform> LeaderboardChallengeView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId == MY_RANK_POINT_AT_ID && _selectedMenu == Menus::Leaderboard && HasFields()) {
        const int row = FindPlayerRow();
        if (row >= 0) {
            Fields().LeaderboardScrollRect->GoToIndex(row);
            if (const auto item = Fields().LeaderboardScrollRect->GetItem(row)) {
                return item->GetRectTransform();
            }
        }
        return nullptr;
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
