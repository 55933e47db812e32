/*
 * Shows one milestone table as a personal and a club track of rungs, with the club's members, a
 * countdown and an info popup. The view's SetData stores the table and the club total first,
 * because the row binders read them whenever a list fills a row. A binder hands its rung the
 * progress, the requirement of the rung before and the state of the claiming window, and the rung
 * derives its bar and claim button from these. Taps leave as dispatched actions, and
 * CelebrateClaim plays the effects of a claim once it is called. TickUpdate has to run regularly,
 * since it moves the countdown and withdraws the claims at expiry.
 */
#include "events/milestones/event_milestone_reward_view.h"

#include <algorithm>

#include "engine/animation/particles/particle_system.h"
#include "engine/core/saturating.h"
#include "engine/text/literal_text.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_VIEW(EventMilestoneRewardView);
REGISTER_VIEW(EventMilestoneRewardInfoView);
REGISTER_TYPE(EventMilestoneRewardInfoController);
REGISTER_TYPE(EventMilestoneRewardListItem);
REGISTER_TYPE(EventMilestoneRewardPlayerListItem);

// A rung

void EventMilestoneRewardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                              Ref<Object> ownerIdentifier,
                                              const Ref<ScrollView>& parentScrollRect) {
    _dependencies = dependencies;
    // The owner travels on to the item rows, and the view later recognises taps on its own items
    // by it.
    _ownerIdentifier = std::move(ownerIdentifier);
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    // The rung has a registry to itself, so Shutdown can unload its background without touching
    // the textures that the view loaded.
    _backgroundRegistry = dependencies->CreateNewSingleAssetRegistry();
    // Both callbacks run when the inner list needs a row, so they read the members set above
    // instead of the arguments.
    _itemsScrollRect->Initialize<InventoryItemListItem>({this, &EventMilestoneRewardListItem::BindItem},
                                                        {this, [this](const Ref<InventoryItemListItem>& row) {
                                                             row->Initialize(_dependencies, _ownerIdentifier);
                                                         }});
    _claimButton->Clicked.Add({this, &EventMilestoneRewardListItem::ClaimClicked});
    // The item list sits inside the list of rungs, so the redirector has to know the outer one to
    // pass drags on to it.
    _dragRedirector->SetRedirectScrollRect(parentScrollRect);
}

void EventMilestoneRewardListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // The inner list goes first, because its callbacks still use the dependencies and the game
    // data that are dropped below.
    _itemsScrollRect->Shutdown();
    _claimButton->Clicked.RemoveAllOf(this);
    if (_backgroundRegistry) {
        _backgroundRegistry->Unload();
    }
    _backgroundRegistry = nullptr;
    _dependencies = nullptr;
    _gamedataDC = nullptr;
    // Without a reward, BindItem and ClaimClicked do nothing and RewardId returns 0.
    _reward = nullptr;
}

// The bar covers just the stretch between two rungs. With 100 before, 300 required and 150 earned
// it is (150 - 100) / (300 - 100) = 0.25; with 400 earned the quotient is 1.5 and is cut to 1.
float EventMilestoneRewardListItem::ProgressFill(bool claimed, uint64_t current, uint64_t previous,
                                                 uint64_t required) {
    if (claimed) {
        return 1.0f;
    }
    // The amounts are unsigned: 50 - 100 would wrap to a huge number and fill the bar, so a rung
    // whose predecessor is not reached yet stops here.
    if (current < previous) {
        return 0.0f;
    }
    // A rung that asks no more than the one before has no span: 0 over 0 counts as nothing yet.
    if (required <= previous) {
        // With 100 required and 100 before, an amount of 100 gives 0 and 101 gives a full bar.
        // This branch also keeps the division below from a zero or wrapped divisor.
        return current > previous ? 1.0f : 0.0f;
    }
    // The differences are taken as integers and divided as doubles, so large amounts lose little
    // precision before the result is narrowed to float.
    return std::min(1.0f, static_cast<float>(static_cast<double>(current - previous) /
                                             static_cast<double>(required - previous)));
}

// Rows are reused for other rungs, so each indicator is set both ways, on and off, and nothing
// relies on what the row showed before.
void EventMilestoneRewardListItem::SetData(const Message<Serverproto::EventMilestoneReward>& reward,
                                           EventMilestoneRewardType rewardType,
                                           uint64_t currentProgressAmount, uint64_t previousRequiredCount,
                                           bool claimWindowOpen) {
    // Stored before the item list is sized below, because BindItem reads the items from it.
    _reward = reward;
    _rewardType = rewardType;
    _itemsScrollRect->SetDataCount(reward->items_size());
    _claimedIndicator->SetActive(reward->claimed());
    // Reaching the requirement exactly is enough: 500 of 500 offers the claim, 499 does not. A
    // claimed rung or a closed window hides the button whatever the progress.
    EngineUtil::SetActive(_claimButton, claimWindowOpen && !reward->claimed() &&
                                            currentProgressAmount >= reward->required_value());
    TextUtil::SetNumber(_requiredAmountLabel, reward->required_value());
    EngineUtil::SetActive(_requiredAmountLabel, !reward->claimed());
    // A reward without a background hides the image and loads nothing, so a picture left from an
    // earlier rung does not show through.
    const bool hasBackground = !reward->background_image().empty();
    EngineUtil::SetActive(_backgroundImage, hasBackground);
    if (hasBackground) {
        AssetUtil::LoadTextureAssetIntoRawImage(reward->background_image(), _backgroundRegistry,
                                                _backgroundImage);
    }
    _progressImage->SetFillAmount(ProgressFill(reward->claimed(), currentProgressAmount,
                                               previousRequiredCount, reward->required_value()));
}

void EventMilestoneRewardListItem::BindItem(const Ref<InventoryItemListItem>& row, int index) {
    // The list may ask for a row before a reward is set or after it was dropped, and an index past
    // the items would read outside the message.
    if (!_reward || index < 0 || index >= _reward->items_size()) {
        return;
    }
    const Serverproto::ItemCountRange& range = _reward->items(index);
    if (const auto* item = _gamedataDC->GetInventoryItem(range.item_id())) {
        row->SetItem(item, range, AbbreviationLevel::Thousands);
    }
}

void EventMilestoneRewardListItem::CelebrateClaim() {
    // The effect is an optional field, so a rung without one is claimed without particles.
    if (_claimEffect) {
        _claimEffect->Play();
    }
}

Ref<RectTransform> EventMilestoneRewardListItem::ClaimRoot() const {
    // The view uses this transform as the point from which the claimed items fly up.
    return Cast<RectTransform>(_claimButton->GetTransform());
}

void EventMilestoneRewardListItem::ClaimClicked() {
    // The click changes nothing on the row itself. The id goes out with the track's type, and the
    // row shows the claim once it is bound to a reward marked as claimed.
    if (_reward) {
        _dependencies->DispatchSystem()->Dispatch(
            DEventMilestoneRewardClaimAction{_reward->id(), _rewardType});
    }
}

// A club member

void EventMilestoneRewardPlayerListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &EventMilestoneRewardPlayerListItem::Clicked});
}

void EventMilestoneRewardPlayerListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.RemoveAllOf(this);
}

void EventMilestoneRewardPlayerListItem::SetData(const std::string& playerName, uint64_t amountEarned,
                                                 const std::string& playerId) {
    // A player's name is free text and no localization key, so it is wrapped as literal text.
    _nameLabel->SetText(LiteralText(playerName));
    TextUtil::SetNumber(_pointsLabel, amountEarned);
    _playerId = playerId;
}

void EventMilestoneRewardPlayerListItem::Clicked() {
    // A row that has no player id yet, or whose member came without one, ignores the click.
    if (!_playerId.empty() && _dispatch) {
        _dispatch->Dispatch(DEventMilestonePlayerListItemAction{_playerId});
    }
}

// The view

void EventMilestoneRewardView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.TabGroup->Initialize(WidgetDependencies());
    // Makes the row initializer for one list. The list is captured by value, so a rung created
    // later still gets the list that it lives in as its drag target, and this view as the owner of
    // its items.
    const auto initializeRow = [this](const Ref<WrappedScrollRect>& list) {
        return Callback<void(const Ref<EventMilestoneRewardListItem>&)>{
            this, [this, list](const Ref<EventMilestoneRewardListItem>& row) {
                row->Initialize(WidgetDependencies(), Ref<Object>(this), list);
            }};
    };
    fields.PersonalRewardsScrollRect->Initialize<EventMilestoneRewardListItem>(
        {this, &EventMilestoneRewardView::BindPersonalReward},
        initializeRow(fields.PersonalRewardsScrollRect));
    fields.ClubRewardsScrollRect->Initialize<EventMilestoneRewardListItem>(
        {this, &EventMilestoneRewardView::BindClubReward}, initializeRow(fields.ClubRewardsScrollRect));
    fields.ClubMembersScrollRect->Initialize<EventMilestoneRewardPlayerListItem>(
        {this, &EventMilestoneRewardView::BindMember},
        {this, [this](const Ref<EventMilestoneRewardPlayerListItem>& row) {
             row->Initialize(WidgetDependencies());
         }});
    fields.JoinClubButton->Clicked.Add({this, &EventMilestoneRewardView::JoinClubClicked});
    fields.InfoButton->Clicked.Add({this, &EventMilestoneRewardView::InfoClicked});
    for (const auto& button : fields.MilestonePointButtons) {
        // The item id is read at the click, so the button follows the table set last and does
        // nothing before the first one.
        button->Clicked.Add({this, [this] {
                                 if (_table) {
                                     OpenItemDetails(_table->milestone_point_item_id());
                                 }
                             }});
    }
    _timerLabel = New<Tessark::UI::TimerLabel>(fields.TimerLabel, _lm);
    _badgingController->RegisterBadges({fields.PersonalTabBadge, fields.ClubTabBadge});
    // Registered last, so that an action finds the lists, the timer and the badges already set up.
    _dispatchSystem->Register(this);
}

void EventMilestoneRewardView::ViewShuttingDown() {
    // Unregistered first, so that no action reaches the view while its lists are being taken down.
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    _badgingController->UnregisterBadges({fields.PersonalTabBadge, fields.ClubTabBadge});
    for (const auto& button : fields.MilestonePointButtons) {
        button->Clicked.RemoveAllOf(this);
    }
    fields.TabGroup->Shutdown();
    fields.PersonalRewardsScrollRect->Shutdown();
    fields.ClubRewardsScrollRect->Shutdown();
    fields.ClubMembersScrollRect->Shutdown();
    fields.JoinClubButton->Clicked.RemoveAllOf(this);
    fields.InfoButton->Clicked.RemoveAllOf(this);
    AStandardView::ViewShuttingDown();
}

// Goes by the claimed flags alone, not by progress. With rungs 0 to 2 claimed and 3 open it
// returns 2, so the player sees the last claim above the next goal. Five claimed rungs give 4, and
// an empty track gives 0.
int EventMilestoneRewardView::InitialScrollIndex(
    const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneReward>& rewards) {
    for (int i = 0; i < rewards.size(); ++i) {
        if (!rewards[i].claimed()) {
            return i > 0 ? i - 1 : 0;
        }
    }
    return std::max(0, rewards.size() - 1);
}

void EventMilestoneRewardView::SetData(
    const Message<Serverproto::EventMilestoneRewardTable>& table,
    const std::vector<Message<Serverproto::EventMilestoneRewardClubMemberEntry>>& clubMembers,
    const std::string& currentClubId, MilestoneTypes milestoneType,
    std::optional<DateTime> overrideShownTime) {
    SerializedFields& fields = Fields();
    // The table and the members must be in place before any list is sized, since sizing a list can
    // bind its rows.
    _table = table;
    _clubMembers = clubMembers;
    _milestoneType = milestoneType;
    fields.PersonalTabBadge->SetContextContentId(table->id());
    fields.ClubTabBadge->SetContextContentId(table->id());

    // Summed before the club list is sized, because BindClubReward takes it as the progress.
    // Without a club it stays 0, even if members were passed, and a sum too large for 64 bits
    // stops at the maximum instead of wrapping to a small number.
    _clubPointTotal = 0;
    if (!currentClubId.empty()) {
        for (const auto& member : _clubMembers) {
            _clubPointTotal = Saturating::Add<uint64_t>(_clubPointTotal, member->amount_earned());
        }
    }
    fields.NameLabel->SetText(_lm->Localize(table->name()));
    fields.DescriptionLabel->SetText(_lm->Localize(table->description()));
    fields.PersonalRewardsScrollRect->SetDataCount(table->personal_rewards_size());
    fields.ClubRewardsScrollRect->SetDataCount(table->club_rewards_size());
    // The tabs show when both tracks have rungs, as a single track leaves nothing to switch to. No
    // tab is chosen here; that is left to SelectTab.
    fields.TabGroup->GetSceneObject()->SetActive(table->club_rewards_size() > 0 &&
                                                 table->personal_rewards_size() > 0);

    const auto* pointItem = _gamedataDC->GetInventoryItem(table->milestone_point_item_id());
    for (const auto& image : fields.MilestonePointImages) {
        if (pointItem != nullptr) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(pointItem->Icon()), _assetRegistry, image);
        }
    }

    _overrideShownTime = overrideShownTime;
    _actualExpiryTime = Chronos::FromServerTimestampS(table->expiration_timestamp());
    // Remembers the state that the rows were bound with, so TickUpdate can notice the change from
    // open to closed. It depends on the table's own expiry and not on the override.
    _claimWindowOpen = IsClaimWindowOpen(*table);
    _timerLabel->SetExpireTimeUtc(overrideShownTime.value_or(_actualExpiryTime));
    _timerLabel->TickUpdate();
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // An override that has passed hides the timer until the real expiry. With an override of 10:00
    // and an expiry of 12:00, the timer is visible at 9:00, hidden at 11:00 and visible again at
    // 12:00. A table without an expiry hides it in any case.
    const bool overrideHides = overrideShownTime && *overrideShownTime < now && now < _actualExpiryTime;
    fields.TimerRoot->SetActive(table->expiration_timestamp() != 0 && !overrideHides);

    fields.ClubMembersScrollRect->SetDataCount(static_cast<int>(_clubMembers.size()));
    fields.JoinClubRoot->SetActive(currentClubId.empty());
    fields.ValidClubRoot->SetActive(!currentClubId.empty());

    // Jumps come after the lists know their counts. An index of 0 makes no jump and leaves the
    // list where it stands.
    if (const int index = InitialScrollIndex(table->personal_rewards()); index > 0) {
        fields.PersonalRewardsScrollRect->GoToIndex(index);
    }
    if (const int index = InitialScrollIndex(table->club_rewards()); index > 0) {
        fields.ClubRewardsScrollRect->GoToIndex(index);
    }
    fields.TotalCurrencyLabel->SetText(
        _lm->Localize("EVENT_MILESTONE_CLUB_CURRENCY_TOTAL", TextUtil::FormatNumber(_clubPointTotal)));
}

// Taps on the tab group end here too, through HandleDispatchAction, so the selected tab and the
// visible root change together. The enum's value doubles as the tab's index.
void EventMilestoneRewardView::SelectTab(EventMilestoneRewardType tab) {
    SerializedFields& fields = Fields();
    fields.TabGroup->SetSelectedTab(static_cast<int>(tab));
    fields.PersonalRewardsRoot->SetActive(tab == EventMilestoneRewardType::Personal);
    fields.ClubRewardsRoot->SetActive(tab == EventMilestoneRewardType::Club);
    // A list that was sized while hidden lays its rows out once it shows.
    const Ref<WrappedScrollRect>& shown = tab == EventMilestoneRewardType::Club
                                              ? fields.ClubRewardsScrollRect
                                              : fields.PersonalRewardsScrollRect;
    if (_table) {
        shown->SetDataCount(tab == EventMilestoneRewardType::Club ? _table->club_rewards_size()
                                                                  : _table->personal_rewards_size(),
                            false);
    }
}

EventMilestoneRewardType EventMilestoneRewardView::SelectedTab() const {
    // An index other than the club's counts as personal, so a group without a valid selection
    // still gives a usable tab.
    return Fields().TabGroup->SelectedIndex() == static_cast<int>(EventMilestoneRewardType::Club)
               ? EventMilestoneRewardType::Club
               : EventMilestoneRewardType::Personal;
}

void EventMilestoneRewardView::HandleDispatchAction(DUiTabGroupAction action) {
    // Other tab groups send the same action, so the group is compared. The fields are checked
    // first because an action may come while the view has none.
    if (HasFields() && action.TabGroup == Fields().TabGroup) {
        SelectTab(action.Index == static_cast<int>(EventMilestoneRewardType::Club)
                      ? EventMilestoneRewardType::Club
                      : EventMilestoneRewardType::Personal);
    }
}

void EventMilestoneRewardView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item rows elsewhere dispatch this action as well; the owner given to the rungs at their
    // initialization picks out those of this view.
    if (action.OwnerIdentifier == Ref<Object>(this)) {
        OpenItemDetails(action.ItemId);
    }
}

void EventMilestoneRewardView::OpenItemDetails(uint64_t itemId) {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                            New<InventoryItemDetailsController::Context>(itemId, true)});
}

void EventMilestoneRewardView::BindPersonalReward(const Ref<EventMilestoneRewardListItem>& row, int index) {
    if (!_table || index < 0 || index >= _table->personal_rewards_size()) {
        return;
    }
    // The first rung starts from 0. With requirements of 100 and 250, the second rung's bar runs
    // from 100 to 250.
    const uint64_t previous = index > 0 ? _table->personal_rewards(index - 1).required_value() : 0;
    // A negative count is raised to 0 before the cast; -1 would turn into the largest unsigned
    // value and make every rung look reached.
    const auto current = static_cast<uint64_t>(
        std::max<int64_t>(0, _playerDC->GetItemCount(_table->milestone_point_item_id())));
    // The window is asked for at each bind, so binding the rows again is enough to withdraw their
    // claim buttons.
    row->SetData(Share(_table->personal_rewards(index)), EventMilestoneRewardType::Personal, current,
                 previous, IsClaimWindowOpen(*_table));
}

void EventMilestoneRewardView::BindClubReward(const Ref<EventMilestoneRewardListItem>& row, int index) {
    if (!_table || index < 0 || index >= _table->club_rewards_size()) {
        return;
    }
    const uint64_t previous = index > 0 ? _table->club_rewards(index - 1).required_value() : 0;
    // Club progress is the total from the last SetData, while the personal track reads the
    // player's current item count at each bind.
    row->SetData(Share(_table->club_rewards(index)), EventMilestoneRewardType::Club, _clubPointTotal,
                 previous, IsClaimWindowOpen(*_table));
}

void EventMilestoneRewardView::BindMember(const Ref<EventMilestoneRewardPlayerListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_clubMembers.size())) {
        return;
    }
    const auto& member = *_clubMembers[index];
    row->SetData(member.player().username(), member.amount_earned(), member.player().id());
}

void EventMilestoneRewardView::CelebrateClaim(EventMilestoneRewardType rewardType, int64_t rewardId,
                                              const Message<Serverproto::InventoryDelta>& delta) {
    const Ref<WrappedScrollRect>& list = rewardType == EventMilestoneRewardType::Club
                                             ? Fields().ClubRewardsScrollRect
                                             : Fields().PersonalRewardsScrollRect;
    // Binds first, so the rows carry the rewards of the current table before their ids are
    // compared.
    list->BindAllListItemData();
    Ref<RectTransform> source;
    list->ForEachItem<EventMilestoneRewardListItem>([&](const Ref<EventMilestoneRewardListItem>& row) {
        // A hidden row may still hold the reward of an earlier bind, so it is passed over. Once a
        // source is found, later rows are skipped and the effect plays once.
        if (!source && row->IsVisible() && row->RewardId() == rewardId) {
            row->CelebrateClaim();
            source = row->ClaimRoot();
        }
    });
    // A rung scrolled out of sight has no place to fly from, so its items get no flyups. Without a
    // delta the rung still plays its effect.
    if (!source || !delta) {
        return;
    }
    for (const auto& item : delta->items()) {
        _dispatchSystem->Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

bool EventMilestoneRewardView::IsClaimWindowOpen(const Serverproto::EventMilestoneRewardTable& table) {
    // The expiry itself is already outside the window. The time is the synced one, so that it can
    // be compared with the server's timestamp.
    return table.expiration_timestamp() == 0 ||
           Chronos::SyncedRealTimeUtc() < Chronos::FromServerTimestampS(table.expiration_timestamp());
}

void EventMilestoneRewardView::TickUpdate() {
    // The window may close while the table is open: its rungs then offer their claims no more.
    if (_table && _claimWindowOpen && !IsClaimWindowOpen(*_table)) {
        // Cleared so that the rows are bound again once at the closing and not on each tick;
        // SetData sets it anew.
        _claimWindowOpen = false;
        Fields().PersonalRewardsScrollRect->BindAllListItemData();
        Fields().ClubRewardsScrollRect->BindAllListItemData();
    }
    if (!_timerLabel || _timerLabel->HasExpired()) {
        return;
    }
    _timerLabel->TickUpdate();
    if (_timerLabel->HasExpired() && _overrideShownTime) {
        _timerLabel = nullptr;
        Fields().TimerRoot->SetActive(false);
    }
}

void EventMilestoneRewardView::InfoClicked() {
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<EventMilestoneRewardInfoController>(),
                            New<EventMilestoneRewardInfoController::Context>(_milestoneType)});
}

void EventMilestoneRewardView::JoinClubClicked() {
    _dispatchSystem->Dispatch(
        DEventMilestoneRewardViewAction{DEventMilestoneRewardViewAction::Type::JoinAClub});
}

// The info popup

void EventMilestoneRewardInfoController::Initialize(const Ref<ITransitionContext>& context,
                                                    Action completed) {
    APopupController::Initialize(context, completed);
    const auto info = Cast<Context>(context);
    // A missing context, or one of another type, falls back to the event tower's texts.
    const MilestoneTypes type = info ? info->MilestoneType : MilestoneTypes::EventTower;
    LoadView<EventMilestoneRewardInfoView>(
        {this, [type, completed](const Ref<EventMilestoneRewardInfoView>& view) {
             completed();
             view->SetMilestoneType(type);
         }});
}

void EventMilestoneRewardInfoView::SetMilestoneType(MilestoneTypes type) {
    SerializedFields& fields = Fields();
    // The pointers refer to keys in the view's own fields, so nothing is copied. They stay null
    // for a value that no case names, and the labels then keep their text.
    const std::string* title = nullptr;
    const std::string* body = nullptr;
    switch (type) {
        case MilestoneTypes::EventTower:
            title = &fields.TowerTitleLocKey;
            body = &fields.TowerDescriptionLocKey;
            break;
        case MilestoneTypes::Raid:
            title = &fields.RaidTitleLocKey;
            body = &fields.RaidDescriptionLocKey;
            break;
        case MilestoneTypes::LeaderboardChallenge:
            title = &fields.LCTitleLocKey;
            body = &fields.LCDescriptionLocKey;
            break;
        case MilestoneTypes::LimitedTimeArena:
            title = &fields.LtaTitleLocKey;
            body = &fields.LtaDescriptionLocKey;
            break;
        case MilestoneTypes::Expeditions:
            title = &fields.ExpeditionTitleLocKey;
            body = &fields.ExpeditionDescLocKey;
            break;
    }
    if (title != nullptr && body != nullptr) {
        fields.TitleLabel->SetText(_lm->Localize(*title));
        fields.BodyLabel->SetText(_lm->Localize(*body));
    }
}

}  // namespace Taviolo
