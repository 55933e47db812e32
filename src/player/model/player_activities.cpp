// PlayerDomainController: the player's activities.

#include "app/services/telemetry_translator.h"
#include "engine/core/saturating.h"
#include "framework/rpc/service_actions.h"
#include "home/model/home_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/record_search.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

using namespace RecordSearch;
using Serverproto::PlayerActivity;
using UpdateType = DPlayerActivityUpdatedAction::Type;

namespace {

// The entries are the record's own messages, not copies, and keep the record's order.
// ProcessActivities relies on this when it writes progress through what LastOfType returns.
PlayerDomainController::Activities OfTypes(const Serverproto::Player& player,
                                           std::initializer_list<Serverproto::PlayerActivityType> types) {
    return Lists::Filter(ShareAll(player.activities()),
                         [&](const auto& activity) { return Lists::Contains(types, activity->type()); });
}

// Null when the record has none of the type, so callers check before use.
Message<PlayerActivity> LastOfType(const Serverproto::Player& player, Serverproto::PlayerActivityType type) {
    const PlayerDomainController::Activities activities = OfTypes(player, {type});
    return activities.empty() ? nullptr : activities.back();
}

DPlayerActivityUpdatedAction Updated(const PlayerActivity& activity, UpdateType updateType) {
    return {activity.type(), updateType, activity.definition_id()};
}

/// Watching ads pays for each one, so that activity is claimed several times.
bool StaysAfterClaim(const PlayerActivity& activity) {
    // The claim being handled counts as one more step than the stored value. With 5 required, a
    // stored 3 gives 4 and the activity stays; a stored 4 gives 5 and it goes. The saturating add
    // keeps a value at the maximum from wrapping to 0 and looking unfinished.
    return activity.type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY &&
           Saturating::Add<uint64_t>(activity.current_value(), 1) < activity.required_value();
}

}  // namespace

PlayerDomainController::Activities PlayerDomainController::GetActivities() const {
    return ShareAll(Record().activities());
}

PlayerDomainController::Activities PlayerDomainController::GetDailyPlayerActivities() const {
    return OfTypes(Record(),
                   {Serverproto::DAILY_PLAYER_ACTIVITY, Serverproto::DAILY_COMPLETE_ALL,
                    Serverproto::TUTORIAL_PLAYER_ACTIVITY, Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY,
                    Serverproto::DAILY_OPTIONAL_ACTIVITY});
}

PlayerDomainController::Activities PlayerDomainController::GetLifetimePlayerActivities() const {
    return OfTypes(Record(), {Serverproto::LIFETIME_PLAYER_ACTIVITY});
}

PlayerDomainController::Activities PlayerDomainController::GetPassportSeasonPlayerActivities() const {
    return OfTypes(Record(),
                   {Serverproto::SEASONAL_PLAYER_ACTIVITY, Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY});
}

Message<PlayerActivity> PlayerDomainController::GetActivity(uint64_t contentId) const {
    return Find(Record().activities(), &PlayerActivity::definition_id, contentId);
}

bool PlayerDomainController::HasAnyTutorialActivities() const {
    return !OfTypes(Record(), {Serverproto::TUTORIAL_PLAYER_ACTIVITY}).empty();
}

// Narrower than GetDailyPlayerActivities: the ad, optional and "complete all" entries are not
// counted. A finished activity still counts until its claim removes it.
int PlayerDomainController::GetRemainingDailyActivityCount() const {
    return static_cast<int>(
        OfTypes(Record(), {Serverproto::DAILY_PLAYER_ACTIVITY, Serverproto::TUTORIAL_PLAYER_ACTIVITY})
            .size());
}

// A claim removes the entry, so its absence reads as claimed. The check of the player keeps the
// empty record before the login from reading the same way.
bool PlayerDomainController::HasClaimedDailyCompleteAllActivity() const {
    return _player && OfTypes(*_player, {Serverproto::DAILY_COMPLETE_ALL}).empty();
}

void PlayerDomainController::HandleDispatchAction(DPlayerActivityDynamicMessageAction action) {
    const Message<PlayerActivity>& pushed = action.Activity;
    if (!_player || !pushed) {
        return;
    }
    bool isKnown = false;
    // The search does not stop at the first match, so every entry with this definition id takes
    // the pushed state.
    for (int index = 0; index < _player->activities_size(); ++index) {
        if (_player->activities(index).definition_id() == pushed->definition_id()) {
            AdoptAt(_player->mutable_activities(), index, pushed);
            isKnown = true;
        }
    }
    if (!isKnown) {
        Adopt(_player->mutable_activities(), pushed);
        SendActivityEvent(*pushed, "UNLOCKED");
    }
    // An activity that is new and already full sends both events, the unlock first.
    if (pushed->current_value() >= pushed->required_value()) {
        SendActivityEvent(*pushed, "COMPLETED");
    }
    // The "complete all" progress depends on all the daily activities, so it is worked out once
    // when the batch ends and not after each push.
    _activitiesDirty = true;
    _dispatchSystem->Dispatch(Updated(*pushed, isKnown ? UpdateType::UpdatedProgress : UpdateType::Added));
}

void PlayerDomainController::HandleDispatchAction(DPlayerActivityClaimedAction action) {
    // Before the login this searches the empty record and finds nothing, which keeps the code
    // below from reaching a null player.
    const int index = Lists::FindIndex(Record().activities(), [&](const PlayerActivity& activity) {
        return activity.definition_id() == action.ActivityId;
    });
    if (index >= 0) {
        // Held before the removal, because the events and dispatches below still read it.
        const Message<PlayerActivity> activity = _player->mutable_activities(index);
        if (!StaysAfterClaim(*activity)) {
            _player->mutable_activities()->DeleteSubrange(index, 1);
        }
        SendActivityEvent(*activity, "REWARD_CLAIMED");
        // The delta goes out for logging here; this handler does not add it to the record.
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
            .ReferenceId = activity->telemetry_ref_id(),
            .Name = std::to_string(action.ActivityId),
            .St3 = _telemetryTranslator->TelemetryActivityType(activity->type()),
            .Delta = action.InventoryDelta});
        _dispatchSystem->Dispatch(Updated(*activity, UpdateType::Removed));
    }
    // Runs at once and not at a batch's end, as claiming the last daily activity is what fills
    // "complete all".
    ProcessActivities();
}

// The flag starts out true, so the first batch is processed even if it pushed no activity.
void PlayerDomainController::HandleDispatchAction(DFinishedProcessingDynamicMessages) {
    if (_activitiesDirty) {
        ProcessActivities();
    }
}

void PlayerDomainController::ProcessActivities() {
    if (!_player) {
        return;
    }
    const auto completeAll = LastOfType(*_player, Serverproto::DAILY_COMPLETE_ALL);
    const auto dailyPvp = LastOfType(*_player, Serverproto::DAILY_PVP_ACTIVITY);
    if (completeAll) {
        // Progress is all or nothing: with two daily activities left it is 0 of 1, and once both
        // are claimed it is 1 of 1. A daily activity pushed later sets it back to 0. Tutorial, ad
        // and optional activities do not hold it back.
        const uint64_t progress = OfTypes(*_player, {Serverproto::DAILY_PLAYER_ACTIVITY}).empty() ? 1 : 0;
        completeAll->set_required_value(1);
        // Listeners hear of it only when the value changes, though the required value is set on
        // each run.
        if (completeAll->current_value() != progress) {
            completeAll->set_current_value(progress);
            _dispatchSystem->Dispatch(Updated(*completeAll, UpdateType::UpdatedProgress));
        }
    }
    // Sent on every run, with nothing in the activity changed here.
    if (dailyPvp) {
        _dispatchSystem->Dispatch(Updated(*dailyPvp, UpdateType::UpdatedProgress));
    }
    // Not reached without a player, so the flag stays set until there is a record to process.
    _activitiesDirty = false;
}

void PlayerDomainController::SendActivityEvent(const PlayerActivity& activity, const std::string& step) {
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = activity.telemetry_ref_id(),
                                .Name = std::to_string(activity.definition_id()),
                                .St1 = "PROG",
                                .St2 = step,
                                .St3 = _telemetryTranslator->TelemetryActivityType(activity.type())});
}

}  // namespace Taviolo
