/*
 * A reusable row that shows either an activity or a gift of energy. Each SetData overload clears
 * the other's data, so at most one of the two is held, and Clicked chooses its action by which one
 * is there. Both overloads set the visibility of the parts they share, because a recycled row may
 * still be dressed for the other kind. TickUpdate works for gifts alone and moves their timer from
 * the opening time to the expiry. The badge passes between the badging controller and the row, and
 * _isBadgeCounted keeps its registrations paired.
 */
#include "home/widgets/player_activity_list_item.h"

#include <algorithm>
#include <utility>

#include "engine/ui/graphic.h"
#include "events/daily/model/daily_activity_actions.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {
namespace {

bool IsWatchAd(const Serverproto::PlayerActivity& activity) {
    return activity.type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
}

}  // namespace

REGISTER_TYPE(PlayerActivityListItem);

void PlayerActivityListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                        const Ref<Object>&) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    if (_badge) {
        _badgingController = dependencies->Resolve<ABadgingController>();
        _badgingController->RegisterBadge(_badge);
        _isBadgeCounted = true;
    }
    // One timer serves both countdowns of a gift, first to its start and then to its expiry.
    _energyTimerLabel = New<TimerLabel>(_energyGiftExpireTimerLabel, _lm, "DAILY_ENERGY_EXPIRED_SUFFIX");
    _listItemButton->Clicked.Add({this, &PlayerActivityListItem::Clicked});
}

void PlayerActivityListItem::Shutdown() {
    // The exchange reads and clears the flag in one step, so a badge already withdrawn for a gift
    // is not unregistered twice. It must run while the controller is still held.
    if (_badgingController && _badge && std::exchange(_isBadgeCounted, false)) {
        _badgingController->UnregisterBadge(_badge);
    }
    _badgingController = nullptr;
    _listItemButton->Clicked.Clear();
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _activity = nullptr;
    _energyData.reset();
    _energyTimerLabel = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void PlayerActivityListItem::SetData(const Message<Serverproto::PlayerActivity>& activity) {
    _activity = activity;
    _energyData.reset();
    _titleLabel->SetText(_lm->Localize(activity->name()));
    _descriptionLabel->SetText(_lm->Localize(activity->description()));
    const bool watchAd = IsWatchAd(*activity);
    const bool complete = activity->current_value() >= activity->required_value();
    EngineUtil::SetActive(_progressPill, true);
    // A finished row swaps its fraction for the checkmark, except a row for watching ads: at 3 of
    // 3 it still shows the fraction and gets no checkmark.
    _progressLabel->GetSceneObject()->SetActive(!complete || watchAd);
    // The shown value is capped at the requirement, so 7 of 5 reads as 5 of 5.
    TextUtil::SetFraction(_progressLabel, std::min(activity->current_value(), activity->required_value()),
                          activity->required_value());
    _completeCheckmark->SetActive(complete && !watchAd);
    if (_progressFill) {
        // A requirement of 0 would divide by zero. It counts as full, which agrees with the
        // completeness test above for any value from 0 up.
        _progressFill->SetFillAmount(activity->required_value() == 0
                                         ? 1.0f
                                         : static_cast<float>(activity->current_value()) /
                                               static_cast<float>(activity->required_value()));
    }
    if (_adIcon) {
        _adIcon->SetActive(watchAd);
    }
    _energyGiftExpireTimerContainer->SetActive(false);
    if (_badge) {
        // Set before the badge is registered again, so that it returns with this activity's id and
        // not the invalid one that a gift left on it.
        _badge->SetContextContentId(activity->definition_id());
        // A row that showed a gift counted its badge itself; an activity's is the counter's again.
        if (_badgingController && !std::exchange(_isBadgeCounted, true)) {
            _badgingController->RegisterBadge(_badge);
        }
        _badge->GetSceneObject()->SetActive(true);
    }
}

void PlayerActivityListItem::SetData(const DailyEnergyGiftListItemData& energyData) {
    // With no activity the row counts as an ordinary one for its colours. They change only in
    // SetSelected, which therefore belongs after SetData.
    _activity = nullptr;
    _energyData = energyData;
    _titleLabel->SetText(_lm->Localize(energyData.NameKey));
    _descriptionLabel->SetText(_lm->Localize(energyData.DescKey));
    _progressLabel->GetSceneObject()->SetActive(false);
    EngineUtil::SetActive(_progressPill, false);
    _completeCheckmark->SetActive(false);
    if (_adIcon) {
        _adIcon->SetActive(false);
    }
    _energyGiftExpireTimerContainer->SetActive(true);
    const bool ready = energyData.ReadyToBeClaimed();
    _energyGiftPrefixLabel->SetText(
        _lm->Localize(ready ? "DAILY_ENERGY_EXPIRE_PREFIX" : "DAILY_ENERGY_PREVIEW_PREFIX"));
    // The timer's target also records the phase: TickUpdate compares it with the start time to
    // tell whether the gift is still waiting to open.
    _energyTimerLabel->SetExpireTimeUtc(ready ? energyData.ExpireTimeUtc : energyData.StartTimeUtc);
    if (_badge) {
        // The counter knows no gift by its id: counted by it, the badge of a recycled row would go on telling
        // of the activity that the row showed before, or of every activity at once.
        if (_badgingController && std::exchange(_isBadgeCounted, false)) {
            _badgingController->UnregisterBadge(_badge);
        }
        _badge->SetContext(Badge::INVALID_CONTENT_ID, Badge::INVALID_CONTEXT_INDEX);
        // The row sets this count itself, as no controller does for a gift, and shows it only if
        // the gift is ready at this moment.
        _badge->SetCount(1);
        _badge->GetSceneObject()->SetActive(ready);
    }
}

void PlayerActivityListItem::TickUpdate() {
    if (!_energyData) {
        return;
    }
    _energyTimerLabel->TickUpdate();
    // True only until the switch below, which gives the timer another target, so the gift opens
    // once. For a gift from 12:00 to 14:00, the first tick after 12:00 changes the prefix and
    // starts counting down to 14:00.
    if (_energyTimerLabel->ExpireTimeUtc() == _energyData->StartTimeUtc &&
        _energyData->StartTimeUtc < Chronos::SyncedRealTimeUtc()) {
        _energyGiftPrefixLabel->SetText(_lm->Localize("DAILY_ENERGY_EXPIRE_PREFIX"));
        _energyTimerLabel->SetExpireTimeUtc(_energyData->ExpireTimeUtc);
        // A selected row cannot be tapped, so it sends its action again by itself to let the
        // listener learn that the gift has opened.
        if (_selected) {
            Clicked();
        }
    }
}

// Sends a copy of the gift's data or the activity itself. A row that holds neither, as after
// Shutdown, sends nothing.
void PlayerActivityListItem::Clicked() {
    if (_activity) {
        _dispatchSystem->Dispatch(DDailyActivityListItemAction{_activity});
    } else if (_energyData) {
        _dispatchSystem->Dispatch(DDailyEnergyGiftListItemAction{*_energyData});
    }
}

// False for a gift or an empty row, which both take the ordinary colours.
bool PlayerActivityListItem::UsesDailyOptionalColors() const {
    return _activity && (_activity->type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY ||
                         _activity->type() == Serverproto::DAILY_OPTIONAL_ACTIVITY);
}

// The palette depends on the activity held now, so a recycled row needs this call after its new
// data, even if its selection stays the same.
void PlayerActivityListItem::SetSelected(bool selected) {
    _selected = selected;
    // The selected row's details show already; another tap on it would bring nothing new.
    _listItemButton->SetInteractable(!selected);
    if (UsesDailyOptionalColors()) {
        _selectedGraphic->SetColor(selected ? _dailyOptionalSelectedColor : _dailyOptionalUnselectedColor);
    } else {
        _selectedGraphic->SetColor(selected ? _selectedColor : _unselectedColor);
    }
}

}  // namespace Taviolo
