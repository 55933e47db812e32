/*
 * Fills the overlay of the floor select from the expedition's definition and status, and turns
 * button clicks into dispatched actions. SetDefinition stores both messages, and the floor button
 * later uses them to decide whether the floor in view may be entered. FloorIndexChanged records
 * that floor, and EnterFloorClicked either enters it or asks for a scroll to the highest unlocked
 * one. TickUpdate drives the countdown and the leaderboard list, and takes the bonus loot button
 * away once its time is over. Click handlers and child widgets are set up in ViewAssetLoaded and
 * released in ViewShuttingDown.
 */
#include "events/expedition/floor_select/expedition_floor_select_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "events/expedition/floor_select/expedition_floor_select_actions.h"
#include "events/expedition/floor_select/expedition_floor_select_rules.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/expedition/widgets/exp_leaderboard_list_item.h"
#include "events/widgets/milestone_widget.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "player/item_details/bonus_loot_details_popup_controller.h"
#include "social/chat/widgets/chat_preview_icon_widget.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionFloorSelectView);

namespace {

// Switches the whole scene object that carries the component, so its children go with it. The
// component must not be null.
void SetActive(const Ref<Component>& component, bool active) {
    component->GetSceneObject()->SetActive(active);
}

}  // namespace

void ExpeditionFloorSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.SelectDifficulty->Clicked.Add({this, &ExpeditionFloorSelectView::SelectDifficultyClicked});
    fields.InfoButton->Clicked.Add({this, &ExpeditionFloorSelectView::InfoClicked});
    fields.CollectionButton->Clicked.Add({this, &ExpeditionFloorSelectView::CollectionClicked});
    fields.EnterFloor->Clicked.Add({this, &ExpeditionFloorSelectView::EnterFloorClicked});
    fields.BonusLootButton->Clicked.Add({this, &ExpeditionFloorSelectView::BonusLootClicked});
    fields.Milestones->Initialize(WidgetDependencies());
    fields.ChatWidget->Initialize(WidgetDependencies(), Serverproto::ClubChannel);
    fields.LeaderboardScrollRect->Initialize(
        {this, &ExpeditionFloorSelectView::BindLeaderboardListItem},
        {this, &ExpeditionFloorSelectView::InitializeLeaderboardListItem}, -1);
}

// Mirrors ViewAssetLoaded: each click handler added there is cleared and each widget initialized
// there is shut down, all before the base class shuts down. A new button or widget needs an entry
// in both methods.
void ExpeditionFloorSelectView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.SelectDifficulty->Clicked.Clear();
    fields.InfoButton->Clicked.Clear();
    fields.CollectionButton->Clicked.Clear();
    fields.EnterFloor->Clicked.Clear();
    fields.BonusLootButton->Clicked.Clear();
    fields.Milestones->Shutdown();
    fields.ChatWidget->Shutdown();
    fields.LeaderboardScrollRect->Shutdown();
    AStandardView::ViewShuttingDown();
}

// Either message may be null. Without a status the milestones and bonus loot are hidden, and
// without a definition the timer is dropped and its label hidden.
void ExpeditionFloorSelectView::SetDefinition(const Message<Serverproto::ExpeditionDefinition>& definition,
                                              const Message<Serverproto::ExpeditionStatus>& status) {
    _definition = definition;
    _status = status;
    SerializedFields& fields = Fields();
    if (fields.Title) {
        std::string title = _lm->Localize("CLUB_EXPEDITION_NAME");
        // The difficulty is an index into the definition's levels. With three levels, 0 to 2 add a
        // level name, while 3 leaves the plain title. std::cmp_less compares correctly even when
        // the two integer types differ in signedness.
        if (status && definition && !definition->difficulty_levels().empty() &&
            std::cmp_less(status->difficulty(), definition->difficulty_levels_size())) {
            const auto& level = definition->difficulty_levels(static_cast<int>(status->difficulty()));
            title += _lm->Localize("CLOCK_SEPARATOR") + " " + _lm->Localize(level.name_key());
        }
        fields.Title->SetText(title);
    }
    SetActive(fields.Milestones, static_cast<bool>(status));
    if (status) {
        fields.Milestones->SetData(Share(status->milestone_reward_table()));
    }
    if (definition) {
        // A new timer replaces the previous one on each call, so a changed end time takes effect
        // at once.
        _timer = New<TimerLabel>(fields.EndsTimer, WidgetDependencies(), "");
        _timer->SetExpireTimeUtc(Chronos::FromServerTimestampS(definition->end_time()));
        SetActive(fields.EndsTimer, true);
    } else {
        _timer = nullptr;
        SetActive(fields.EndsTimer, false);
    }
    SetBonusLoot(status ? &status->bonus_loot() : nullptr);
}

// Null means there is no status: the stored loot is reset, which also makes BonusLootClicked do
// nothing.
void ExpeditionFloorSelectView::SetBonusLoot(
    const google::protobuf::RepeatedPtrField<Serverproto::BonusLootData>* bonusLoot) {
    if (bonusLoot) {
        _bonusLootData = ShareAll(*bonusLoot);
    } else {
        _bonusLootData.reset();
    }
    // The button lasts as long as the longest-running bonus. Expiries of 100, 300 and 200 give
    // 300, and a null or empty list leaves 0.
    uint64_t latestExpiry = 0;
    if (bonusLoot) {
        for (const Serverproto::BonusLootData& loot : *bonusLoot) {
            latestExpiry = std::max(latestExpiry, loot.expire_timestamp());
        }
    }
    const bool unlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::BonusLootUI, false);
    const DateTime end = Chronos::FromServerTimestampS(latestExpiry);
    // An end equal to the current time still counts as running. TickUpdate uses the same strict
    // comparison, so the two agree on the moment the button goes.
    const bool shown = unlocked && !(end < Chronos::SyncedRealTimeUtc());
    SetActive(Fields().BonusLootButton, shown);
    // Set only while the button shows, which leaves TickUpdate nothing to expire for a hidden one.
    _bonusLootEnd = shown ? std::optional(end) : std::nullopt;
}

void ExpeditionFloorSelectView::SetStarted(bool started) {
    Fields().StartedElements->SetActive(started);
    Fields().UnstartedElements->SetActive(!started);
}

void ExpeditionFloorSelectView::SetLeaderboard(
    const std::optional<std::vector<Message<Serverproto::PlayerLeaderboardEntry>>>& entries) {
    _leaderboard.clear();
    SerializedFields& fields = Fields();
    // No entries and an empty list look the same to the player: the whole leaderboard node is
    // hidden. The old rows have been cleared by then, so BindLeaderboardListItem finds nothing
    // stale.
    if (!entries || entries->empty()) {
        fields.LeaderboardNode->SetActive(false);
        return;
    }
    // Has to be filled before SetDataCount, because the rows are bound from this list by index.
    _leaderboard = *entries;
    fields.LeaderboardNode->SetActive(true);
    fields.LeaderboardScrollRect->SetDataCount(static_cast<int>(_leaderboard.size()), true);
}

void ExpeditionFloorSelectView::SetProgress(float progress) {
    SerializedFields& fields = Fields();
    fields.FloorProgressBar->SetFillAmount(progress);
    fields.FloorProgressLabel->SetText(_lm->Localize("CLUB_EXPEDITION_PROGRESS_LABEL",
                                                     ExpeditionFloorSelectRules::ProgressPercent(progress)));
}

// The index is kept even when there is no definition or status to check it against. In that case
// the button keeps whatever state it had.
void ExpeditionFloorSelectView::FloorIndexChanged(int index) {
    _currentFloorIndex = index;
    if (_status && _definition) {
        Fields().EnterFloor->SetInteractable(
            ExpeditionExtensions::IsFloorUnlocked(*_definition, *_status, index));
    }
}

// SetDefinition can show the milestones and the bonus loot button again, and SetStarted one of the
// two element groups, so calling either afterwards undoes part of this.
void ExpeditionFloorSelectView::DisableControls() {
    SerializedFields& fields = Fields();
    SetActive(fields.EnterFloor, false);
    SetActive(fields.Milestones, false);
    SetActive(fields.ChatWidget, false);
    SetActive(fields.InfoButton, false);
    SetActive(fields.BonusLootButton, false);
    SetActive(fields.CollectionButton, false);
    fields.StartedElements->SetActive(false);
    fields.UnstartedElements->SetActive(false);
}

void ExpeditionFloorSelectView::TickUpdate() {
    if (_timer) {
        _timer->TickUpdate();
    }
    // The floors left open past the bonus's end offer it no more.
    if (_bonusLootEnd && *_bonusLootEnd < Chronos::SyncedRealTimeUtc() && HasFields()) {
        _bonusLootEnd.reset();
        SetActive(Fields().BonusLootButton, false);
    }
    if (HasFields()) {
        Fields().LeaderboardScrollRect->TickUpdate();
    }
}

void ExpeditionFloorSelectView::InitializeLeaderboardListItem(const Ref<WrappedScrollRectListItem>& item) {
    if (const auto row = Cast<ExpLeaderboardListItem>(item)) {
        row->Initialize(WidgetDependencies(), Fields().LeaderboardScrollRect);
    }
}

void ExpeditionFloorSelectView::BindLeaderboardListItem(const Ref<WrappedScrollRectListItem>& item,
                                                        int index) {
    const auto row = Cast<ExpLeaderboardListItem>(item);
    // A row of another type or an index outside the current entries is skipped, and the item keeps
    // what it showed.
    if (row && IsValidIndex(_leaderboard, index)) {
        row->SetData(*_leaderboard[index]);
    }
}

void ExpeditionFloorSelectView::SelectDifficultyClicked() {
    _dispatchSystem->Dispatch(
        DExpeditionFloorSelectViewAction{DExpeditionFloorSelectViewAction::Type::SelectDifficulty});
}

void ExpeditionFloorSelectView::InfoClicked() {
    _dispatchSystem->Dispatch(
        DExpeditionFloorSelectViewAction{DExpeditionFloorSelectViewAction::Type::ShowInfo});
}

void ExpeditionFloorSelectView::CollectionClicked() {
    _dispatchSystem->Dispatch(
        DExpeditionFloorSelectViewAction{DExpeditionFloorSelectViewAction::Type::ShowCollection});
}

void ExpeditionFloorSelectView::EnterFloorClicked() {
    // A button that isn't interactable still leads somewhere. If floor 4 is in view and 2 is the
    // highest unlocked, the click dispatches a scroll to floor 2, which the scene carries out, and
    // the next click can enter it.
    if (Fields().EnterFloor->Interactable()) {
        _dispatchSystem->Dispatch(DExpeditionFloorSelectedAction{_currentFloorIndex});
        return;
    }
    if (_definition && _status) {
        _dispatchSystem->Dispatch(DExpeditionScrollToFloorAction{
            ExpeditionExtensions::GetHighestUnlockedFloor(*_definition, *_status)});
    }
}

void ExpeditionFloorSelectView::BonusLootClicked() {
    if (!_bonusLootData) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<BonusLootDetailsPopupController>(),
                            New<BonusLootDetailsPopupController::Context>(*_bonusLootData)});
}

}  // namespace Taviolo
