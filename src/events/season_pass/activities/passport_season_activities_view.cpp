/*
 * Fills the season's activity list and xp bar from values pushed in by its owner, and turns taps
 * into dispatched actions. SetSeason comes first: it stores the season and whether the player
 * holds the pass, which sorting, row binding, claim checks and SetPassportLevel then read.
 * SetPassportLevel puts the whole bar in place at once, while the two animating methods only move
 * a fill, and one of them the xp label. All three take the fill from GetXpLevelValues, so a tween
 * ends where SetPassportLevel would draw the same level and xp.
 */
#include "events/season_pass/activities/passport_season_activities_view.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/tween/value_tween.h"
#include "events/season_pass/activities/passport_season_activity_list_item.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/view_component.h"
#include "framework/widgets/tally_label.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonActivitiesView);

namespace {

using ActionType = DPassportSeasonActivitiesViewAction::Type;

// Premium here means the seasonal activity type alone; sorting, the claim button and the claim
// alert share this test, so they agree on which activities need the pass.
bool IsPremium(const Serverproto::PlayerActivity& activity) {
    return activity.type() == Serverproto::SEASONAL_PLAYER_ACTIVITY;
}

/// The entry, or 0 outside the table.
template <class List>
int64_t EntryOrZero(const List& list, int index) {
    // The signed 64-bit result lets the differences taken from it fall below zero instead of
    // wrapping.
    return static_cast<int64_t>(list.AtOrDefault(index));
}

}  // namespace

// XpRequired holds running totals indexed by level. With 31 entries, 5 labels and level 7, the
// page starts at 7 / 5 * 5 + 1 = 6 and shows 6 to 10. If level 7 starts at 1000 xp and level 8 at
// 1400, then 1100 xp is a quarter of the way: the fill is 2/5 + 0.25/5 = 0.45.
PassportSeasonActivitiesView::XpLevelValues PassportSeasonActivitiesView::GetXpLevelValues(
    const Gamedata::PassportSeasonLevelTable& table, int labelCount, int level, int64_t xp) {
    const auto xpRequired = List(table.XpRequired());
    const int levels = xpRequired.size();
    // At least 1, since the page size is a divisor below even when the template has no labels.
    const int pageSize = std::max(labelCount, 1);
    const int lowest = 2;
    const int highest = levels - pageSize;
    int first = (level / pageSize) * pageSize + 1;
    // std::clamp needs its lower bound not to exceed the upper, so a table too short for a full
    // page from level 2 is handled apart. With 31 entries and 5 labels the bounds are 2 and 26:
    // level 4 gives 1, raised to 2, and level 30 gives 31, lowered to 26.
    first = highest < lowest ? lowest : std::clamp(first, lowest, highest);
    // Kept at 1 on the last level, which has no next threshold. The fill is then 1 or more even
    // when the table is shorter than a page: 4 entries, 5 labels and level 3 give 2/5 + 1.
    float segment = 1.0f;
    if (level + 1 < levels) {
        const int64_t from = EntryOrZero(xpRequired, level);
        const int64_t span = EntryOrZero(xpRequired, level + 1) - from;
        // A span of zero or less counts as no progress, which avoids dividing by zero. The share
        // isn't capped, so xp beyond the next threshold carries the fill on past that level's
        // segment.
        const float withinLevel = span > 0 ? static_cast<float>(xp - from) / static_cast<float>(span) : 0.0f;
        segment = withinLevel / static_cast<float>(pageSize);
    }
    const float fill = static_cast<float>(level - first + 1) / static_cast<float>(pageSize) + segment;
    return {first, fill};
}

bool PassportSeasonActivitiesView::SortPassportSeasonActivities(const Serverproto::PlayerActivity& a,
                                                                const Serverproto::PlayerActivity& b,
                                                                bool playerIsPremium) {
    // Reached with one premium activity and one that isn't, so "b is premium" means that a goes
    // first. Two activities of the same kind, or a player with the pass, fall through to
    // SortActivities, whose negative result means a before b.
    if (a.type() != b.type() && !playerIsPremium && IsPremium(a) != IsPremium(b)) {
        return IsPremium(b);
    }
    return SortActivities(a, b) < 0;
}

const Gamedata::PassportSeasonLevelTable& PassportSeasonActivitiesView::LevelTable() const {
    return OrEmpty(_gamedataDC->Constants().PassportSeasonLevelTable());
}

// Makes the timer label that SetSeason dereferences, so SetSeason may only be called once the
// asset has loaded.
void PassportSeasonActivitiesView::ViewAssetLoaded() {
    APlayerActivityView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.NextLevelRewardButton->Clicked.Add({this, &PassportSeasonActivitiesView::NextLevelRewardClicked});
    _costController->Register(fields.BuyLevelButton, {this, &PassportSeasonActivitiesView::BuyLevelClicked},
                              {this, &PassportSeasonActivitiesView::BuyLevelConfirmationExpired});
    _purchaseLevelConfirmation = fields.BuyLevelButton->ConfirmationComponent();
    // The buy button may come without a confirmation component; the label text and the two extra
    // hooks are then skipped, here and on shutdown.
    if (_purchaseLevelConfirmation) {
        _purchaseLevelConfirmation->GetLabel()->SetText(_lm->Localize("BUTTON_CONFIRM"));
        _purchaseLevelConfirmation->ConfirmationInitiated.Add(
            {this, &PassportSeasonActivitiesView::BuyLevelConfirmationStarted});
        _purchaseLevelConfirmation->ConfirmationExpired.Add(
            {this, &PassportSeasonActivitiesView::BuyLevelConfirmationExpired});
    }
    if (const auto* priceItem = _gamedataDC->GetInventoryItem(LevelTable().LevelPurchaseCostItem())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(priceItem->Icon()), _assetRegistry,
                                                fields.BuyLevelButton->CostImage());
    }
    _previewActivitiesUiTimerLabel = New<TimerLabel>(fields.PreviewActivitiesLabel, WidgetDependencies());
}

// Undoes the hooks of ViewAssetLoaded while the fields are still at hand, and hands over to the
// base class last.
void PassportSeasonActivitiesView::ViewShuttingDown() {
    auto& fields = Fields();
    if (_purchaseLevelConfirmation) {
        _purchaseLevelConfirmation->ConfirmationInitiated.RemoveAllOf(this);
        _purchaseLevelConfirmation->ConfirmationExpired.RemoveAllOf(this);
    }
    fields.NextLevelRewardButton->Clicked.RemoveAllOf(this);
    _costController->Unregister(fields.BuyLevelButton);
    // The braced list holds copies of the two references: the tweens are killed, but the members
    // go on pointing at them.
    for (const auto& tween : {_xpFillTween, _xpPreviewFillTween}) {
        if (tween) {
            tween->Kill();
        }
    }
    _previewActivitiesUiTimerLabel = nullptr;
    APlayerActivityView::ViewShuttingDown();
}

void PassportSeasonActivitiesView::SetSeason(PassportSeasonUtility::Season season, bool playerIsPremium,
                                             std::optional<DateTime> nextPreviewCountdownTime) {
    auto& fields = Fields();
    _season = season;
    _playerIsPremium = playerIsPremium;
    if (const auto* xpItem = _gamedataDC->GetInventoryItem(Require(season).XpItem())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(xpItem->Icon()), _assetRegistry, fields.PassportXpIcon);
    }
    // With a time given, the label counts down to the next week's activities; without one, to the
    // end of the season.
    if (nextPreviewCountdownTime) {
        _previewActivitiesUiTimerLabel->SetExpireTimeUtc(*nextPreviewCountdownTime);
        fields.PreviewActivitiesLabelPrefix->SetText(_lm->Localize("PASSPORT_SEASON_COUNTDOWN_NEXT_WEEK"));
    } else {
        _previewActivitiesUiTimerLabel->SetExpireTimeUtc(PassportSeasonUtility::GetEndTimeUtc(season));
        fields.PreviewActivitiesLabelPrefix->SetText(
            _lm->Localize("PASSPORT_SEASON_COUNTDOWN_END_OF_SEASON"));
    }
}

void PassportSeasonActivitiesView::SetActivities(
    const std::vector<Message<Serverproto::PlayerActivity>>& activities, uint64_t selectActivityId) {
    // Entry and a read again bind the list alike, from a list started afresh: one scrolled away, or longer
    // than the new one, keeps no row as it stood. The rewards keep their pool, which the card's layout made
    // for them on loading.
    StartTheActivityList();
    auto& fields = Fields();
    // The view sorts its own copy and leaves the caller's vector as it was. Rows are bound by
    // index, so the order has to be settled before the row count is set.
    _activities.assign(activities.begin(), activities.end());
    const bool premium = _playerIsPremium;
    // The stable sort keeps the incoming order of activities that the comparison holds equal.
    std::stable_sort(_activities.begin(), _activities.end(), [premium](const auto& a, const auto& b) {
        return SortPassportSeasonActivities(*a, *b, premium);
    });
    fields.ActivityScrollRect->SetDataCount(static_cast<int>(_activities.size()), true);
    fields.AllActivitesCompleteLabel->GetSceneObject()->SetActive(_activities.empty());
    // An empty list has no index 0 to select, so the old selection is dropped and the method ends
    // here.
    if (_activities.empty()) {
        _selectedPlayerActivity = nullptr;
        SetActivityListEmpty();
        return;
    }
    const auto found = std::ranges::find_if(_activities, [selectActivityId](const auto& activity) {
        return activity->definition_id() == selectActivityId;
    });
    // An id of 0 asks for no particular activity. That, or an id not in the list, selects the
    // first after sorting.
    const size_t index =
        selectActivityId != 0 && found != _activities.end() ? found - _activities.begin() : 0;
    fields.ActivityScrollRect->GoToIndex(static_cast<int>(index));
    SelectPlayerActivity(_activities[index]);
}

void PassportSeasonActivitiesView::SelectPlayerActivity(
    const Message<Serverproto::PlayerActivity>& activity) {
    APlayerActivityView::SelectPlayerActivity(activity);
    const auto& claim = ActivityFields().ClaimButton;
    // This can only turn the button off: it starts from the state the base class has just set, so
    // the base call must come before it. A seasonal activity stays unclaimable without the pass,
    // however complete it is.
    claim->SetInteractable(claim->IsInteractable() && (!IsPremium(*activity) || _playerIsPremium));
}

void PassportSeasonActivitiesView::SayWhyTheClaimIsOff() {
    // The same condition that SelectPlayerActivity adds to the claim button gets its own message;
    // other reasons are left to the base class. After an empty list the selection is null.
    if (_selectedPlayerActivity && IsPremium(*_selectedPlayerActivity) && !_playerIsPremium) {
        Alert(_lm->Localize("PASSPORT_SEASON_ACTIVITY_PREMIUM_CLAIM_FAIL"));
        return;
    }
    APlayerActivityView::SayWhyTheClaimIsOff();
}

void PassportSeasonActivitiesView::BindActivityListItem(const Ref<WrappedScrollRectListItem>& row,
                                                        int index) {
    // The base call comes first because SetIsPlayerPremium reads the row's activity and whether it
    // is selected.
    APlayerActivityView::BindActivityListItem(row, index);
    if (const auto seasonRow = Cast<PassportSeasonActivityListItem>(row)) {
        seasonRow->SetIsPlayerPremium(_playerIsPremium);
    }
}

// Sets everything without animation, for entry or after an animated gain. The tallies count from
// the level's own threshold: with 1000 xp for this level, 1400 for the next and 1100 held, the
// label gets 100 out of 400.
void PassportSeasonActivitiesView::SetPassportLevel(int currentPassportLevel, int64_t currentXp) {
    auto& fields = Fields();
    const auto& table = LevelTable();
    const auto xpRequired = List(table.XpRequired());
    const int levels = xpRequired.size();
    const int labelCount = static_cast<int>(fields.LevelLabels.size());
    const XpLevelValues values = GetXpLevelValues(table, labelCount, currentPassportLevel, currentXp);

    // Levels index the table, so its last level is size - 1. An empty table has no next level
    // either, and shows the container for the highest level.
    const bool hasNext = currentPassportLevel + 1 < levels;
    fields.MaxLevelContainer->SetActive(!hasNext);
    fields.BuyLevelContainer->SetActive(hasNext);
    fields.XpAmountContainer->GetSceneObject()->SetActive(hasNext);
    if (hasNext) {
        const int64_t from = EntryOrZero(xpRequired, currentPassportLevel);
        // The cost is stored under the level being bought, not the one held.
        fields.BuyLevelButton->SetCost(List(table.LevelPurchaseCost()).AtOrDefault(currentPassportLevel + 1),
                                       table.LevelPurchaseCostItem());
        fields.XpAmountLabel->SetDenominator(EntryOrZero(xpRequired, currentPassportLevel + 1) - from);
        // Start and end are equal, so there is nothing to count up.
        fields.XpAmountLabel->SetTallyValues(currentXp - from, currentXp - from);
        fields.XpAmountLabel->FastForward();
    }

    // A tween still running would write over the fill amounts set next.
    for (const auto& tween : {_xpFillTween, _xpPreviewFillTween}) {
        if (tween) {
            tween->Kill();
        }
    }
    fields.XpFill->SetFillAmount(values.Fill);
    fields.XpPreviewFill->SetFillAmount(values.Fill);
    const Color color = _playerIsPremium ? fields.PremiumProgressColor : fields.FreeProgressColor;
    fields.XpFill->SetColor(color);
    // Scaling every channel scales the HSV value and keeps the hue and the saturation.
    const float dim = fields.PreviewFillColorVMultiplier;
    fields.XpPreviewFill->SetColor({color.r * dim, color.g * dim, color.b * dim, color.a});

    for (int i = 0; i < labelCount; ++i) {
        const int level = values.FirstLevel + i;
        fields.LevelLabels[i]->SetText(_lm->Localize("PASSPORT_SEASON_XP_PROGRESS_LEVEL", level));
        // Markers beyond the table are hidden, which happens when it is shorter than a page: 4
        // entries and 5 labels show levels 2 and 3 only.
        fields.LevelLabels[i]->GetSceneObject()->SetActive(level < levels);
    }
    // The amount sits under the level being worked towards: level 7 on a page from 6 gives index
    // 2. On the last level the index would pass the page, 30 + 1 - 26 = 5, and is held at 4. The
    // inner max keeps the range valid with no labels.
    RepositionXpAmountLabelUnderIndex(
        std::clamp(currentPassportLevel + 1 - values.FirstLevel, 0, std::max(labelCount - 1, 0)));
    SetNextLevelReward();
}

// Centres the container on one of the equal segments: index 2 of 5 gives 2.5 / 5 = 0.5. Equal
// horizontal anchors and a zero x offset hold it to that point at any bar width, while the
// vertical values stay as laid out.
void PassportSeasonActivitiesView::RepositionXpAmountLabelUnderIndex(int index) {
    auto& fields = Fields();
    const int labelCount = std::max(static_cast<int>(fields.LevelLabels.size()), 1);
    const auto& container = fields.XpAmountContainer;
    const float x = (static_cast<float>(index) + 0.5f) / static_cast<float>(labelCount);
    container->SetAnchorMin({x, container->AnchorMin().y});
    container->SetAnchorMax({x, container->AnchorMax().y});
    container->SetAnchoredPosition({0.0f, container->AnchoredPosition().y});
}

void PassportSeasonActivitiesView::SetNextLevelReward() {
    auto& fields = Fields();
    // The utility gets the season alone, so the reward doesn't follow from the level passed to
    // SetPassportLevel. The pointer is kept for NextLevelRewardClicked; null means there is
    // nothing to show, and a count of 1 shows no number.
    _nextLevelRewardItemCount =
        _season != nullptr ? _passportSeasonUtility->GetNextLevelReward(_season) : nullptr;
    fields.NextLevelRewardImage->GetSceneObject()->SetActive(_nextLevelRewardItemCount != nullptr);
    fields.NextLevelRewardAmount->GetSceneObject()->SetActive(_nextLevelRewardItemCount != nullptr &&
                                                              _nextLevelRewardItemCount->Count() > 1);
    if (_nextLevelRewardItemCount == nullptr) {
        return;
    }
    fields.NextLevelRewardAmount->SetText(std::to_string(_nextLevelRewardItemCount->Count()));
    if (const auto* item = _gamedataDC->GetInventoryItem(_nextLevelRewardItemCount->ItemId())) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry,
                                                fields.NextLevelRewardImage);
    }
}

// Stays on the previous level's page and threshold, even if the new xp reaches another level;
// markers, denominator and reward wait for SetPassportLevel. At level 7 from 1000 to 1400 xp with
// 5 labels, going from 1100 to 1300 counts 100 to 300 and moves the fill from 0.45 to 0.55.
void PassportSeasonActivitiesView::AnimatePassportXp(int previousPassportLevel, int64_t previousXp,
                                                     int64_t currentXp) {
    auto& fields = Fields();
    const auto& table = LevelTable();
    const int64_t from = EntryOrZero(List(table.XpRequired()), previousPassportLevel);
    fields.XpAmountLabel->SetDuration(fields.XpFillDurationS);
    fields.XpAmountLabel->SetTallyValues(previousXp - from, currentXp - from);
    fields.XpAmountLabel->Tally();
    const int labelCount = static_cast<int>(fields.LevelLabels.size());
    TweenFill(fields.XpFill, _xpFillTween,
              GetXpLevelValues(table, labelCount, previousPassportLevel, currentXp).Fill,
              fields.XpFillDurationS);
}

// Moves the preview fill alone; the real fill and the amount label keep their values.
void PassportSeasonActivitiesView::PreviewAnimatePassportXp(int currentPassportLevel, int64_t currentXp) {
    auto& fields = Fields();
    const int labelCount = static_cast<int>(fields.LevelLabels.size());
    TweenFill(fields.XpPreviewFill, _xpPreviewFillTween,
              GetXpLevelValues(LevelTable(), labelCount, currentPassportLevel, currentXp).Fill,
              fields.XpPreviewFillDurationS);
}

// The tween comes in by reference so that the member ends up holding the new one. The old one is
// killed first, or two tweens would drive the same image.
void PassportSeasonActivitiesView::TweenFill(const Ref<Image>& fill, Ref<ValueTween>& tween, float to,
                                             float seconds) {
    if (tween) {
        tween->Kill();
    }
    tween = Tweens::Fill(fill, to, seconds)->SetEase(Ease::Linear);
}

// Covers the real fill and the pause after it, 0.35 + 0.15 = 0.5 seconds by default; the preview
// fill has its own duration.
float PassportSeasonActivitiesView::XpAnimationDurationS() const {
    return Fields().XpFillDurationS + Fields().XpFillEndDelayS;
}

void PassportSeasonActivitiesView::TickUpdate() {
    // Ticks may come before the asset has loaded, when there are no fields to reach.
    if (!HasFields()) {
        return;
    }
    ActivityFields().ActivityScrollRect->TickUpdate();
    if (_previewActivitiesUiTimerLabel) {
        _previewActivitiesUiTimerLabel->TickUpdate();
    }
}

void PassportSeasonActivitiesView::NextLevelRewardClicked() {
    // SetNextLevelReward hides the image and the amount but leaves the button active, so a tap can
    // arrive with no reward.
    if (_nextLevelRewardItemCount == nullptr) {
        return;
    }
    using Details = InventoryItemDetailsController;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<Details>(),
        New<Details::Context>(_nextLevelRewardItemCount->ItemId(), true, 0,
                              Details::Context::UnitGearUsedByAction::UnitDetails, false)});
}

// Only asks for the purchase; level and xp change on screen when the owner calls in again.
void PassportSeasonActivitiesView::BuyLevelClicked() {
    _dispatchSystem->Dispatch(DPassportSeasonActivitiesViewAction{ActionType::BuyLevel});
}

void PassportSeasonActivitiesView::BuyLevelConfirmationStarted() {
    _dispatchSystem->Dispatch(DPassportSeasonActivitiesViewAction{ActionType::BuyLevelConfirmShowStarted});
}

// Reached by two routes set up in ViewAssetLoaded: the cost controller's callback and the
// confirmation component's own event.
void PassportSeasonActivitiesView::BuyLevelConfirmationExpired() {
    _dispatchSystem->Dispatch(DPassportSeasonActivitiesViewAction{ActionType::BuyLevelConfirmHideStarted});
}

}  // namespace Taviolo
