/*
 * Drives a club support widget made of a request button, a claim button and a countdown, with one
 * of the two buttons visible at a time. SetRequestType repaints all of it from the player's
 * current request of that type, and the dispatch handlers call it again when a request is
 * processed or a feature unlocks. Clicks change nothing here: they go out as an action for others
 * to handle. Initialize must come first, since painting uses the services it resolves.
 */
#include "social/club/widgets/club_support_request_button.h"

#include "app/model/account_actions.h"
#include "app/services/feature_lock_controller.h"
#include "framework/controls/lockable_feature.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_util.h"

namespace Taviolo {
namespace {

using namespace serverproto;

struct Captions {
    ClubSupportRequestType Type;
    std::string_view RequestKey;
    std::string_view ClaimKey;
};

// A type without a row here gets an empty caption, unless one of the captions that do not depend
// on the type applies.
constexpr Captions CAPTIONS[] = {
    // An energy's help is claimed as the other kinds' is: the claim names what it gives.
    {CLUB_SUPPORT_REQUEST_PVE_ENERGY, "CLUB_SUPPORT_REQUEST_BTN_PVE_ENERGY_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_PVE_ENERGY_CLAIM"},
    {CLUB_SUPPORT_REQUEST_GRAND_ENERGY, "CLUB_SUPPORT_REQUEST_BTN_GRAND_ENERGY_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_GRAND_ENERGY_CLAIM"},
    {CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT, "CLUB_SUPPORT_REQUEST_BTN_CAMPAIGN_ATTEMPT_LIMIT_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_CAMPAIGN_ATTEMPT_LIMIT_CLAIM"},
    {CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT, "CLUB_SUPPORT_REQUEST_BTN_SCHEDULED_EVENT_ATTEMPT_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_SCHEDULED_EVENT_ATTEMPT_CLAIM"},
    {CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH, "CLUB_SUPPORT_REQUEST_BTN_SHIPMENT_REFRESH_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_SHIPMENT_REFRESH_CLAIM"},
    {CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT, "CLUB_SUPPORT_REQUEST_BTN_KOTH_ATTEMPT_REQUEST",
     "CLUB_SUPPORT_REQUEST_BTN_KOTH_ATTEMPT_CLAIM"},
};

}  // namespace

REGISTER_TYPE(ClubSupportRequestButton);

void ClubSupportRequestButton::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                          Ref<Object> ownerIdentifier) {
    _ownerIdentifier = std::move(ownerIdentifier);
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _clubUtil = dependencies->Resolve<ClubUtil>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _timerLabel = New<TimerLabel>(_timeLabel, dependencies);
    _requestButton->Clicked.Add({this, &ClubSupportRequestButton::Clicked});
    _claimButton->Clicked.Add({this, &ClubSupportRequestButton::Clicked});
    // Registered last, so that an action arriving from now on finds the services and the timer
    // set.
    _dispatch->Register(this);
}

void ClubSupportRequestButton::Shutdown() {
    // Must come before _dispatch is cleared. Clearing _clubUtil below also makes the two action
    // handlers do nothing.
    _dispatch->Unregister(this);
    _requestButton->Clicked.Clear();
    _claimButton->Clicked.Clear();
    _dispatch = nullptr;
    _lm = nullptr;
    _clubUtil = nullptr;
    _featureLockController = nullptr;
    _gamedataDC = nullptr;
    _playerDC = nullptr;
    _ownerIdentifier = nullptr;
}

void ClubSupportRequestButton::TickUpdate() {
    // An expiry that was dealt with already needs no more work. The second check catches the tick
    // on which the time runs out and hides the countdown then.
    if (_timerLabel->HasExpired()) {
        return;
    }
    _timerLabel->TickUpdate();
    if (_timerLabel->HasExpired()) {
        ShowCountdown(false);
    }
}

void ClubSupportRequestButton::SetRequestType(Serverproto::ClubSupportRequestType type) {
    // Stored before the lock check, so that a button shown as locked can be repainted when clubs
    // unlock. The caption lookup reads this member too.
    _requestType = type;
    // Membership is enough on its own: a player who is in a club can ask even while the clubs
    // feature is locked.
    const bool canAsk = PlayerExtensions::IsInAnyClub(_playerDC->Record()) ||
                        _featureLockController->IsUnlocked(Gamedata::LockableFeature::Clubs, false);
    _clubsLock->SetUnlocked(canAsk);
    if (!canAsk) {
        ShowLocked();
        return;
    }
    const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(type);
    const std::string_view key = GetClubSupportRequestButtonText(request);
    const std::string caption = key.empty() ? "" : _lm->Localize(key);
    // Both buttons get the caption, since which one shows is decided below.
    _requestButton->GetLabel()->SetText(caption);
    _claimButton->GetLabel()->SetText(caption);

    // No request or an unfulfilled one shows the request button. A fulfilled one shows the claim
    // button enabled, and a claimed one shows it disabled.
    const bool isAnswered = request && request->state() != CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED;
    EngineUtil::SetActive(_requestButton, !isAnswered);
    EngineUtil::SetActive(_claimButton, isAnswered);
    ShowCountdown(static_cast<bool>(request));
    if (!request) {
        // Replaces the expiry of an earlier request; with the latest possible time TickUpdate does
        // not see an expired timer.
        _timerLabel->SetExpireTimeUtc(DateTime::Max());
        return;
    }
    const bool isClaimed = request->state() == CLUB_SUPPORT_REQUEST_STATE_CLAIMED;
    _claimButton->SetInteractable(request->state() == CLUB_SUPPORT_REQUEST_STATE_FULFILLED);
    _timerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(request->expiry_timestamp()));
    // The same timestamp reads as the end of an open request, or, once claimed, as the time when
    // the next one is available.
    _timeLabelPrefix->SetText(_lm->Localize(isClaimed ? "CLUB_SUPPORT_TIMER_PREFIX_AVAILABLE_IN"
                                                      : "CLUB_SUPPORT_TIMER_PREFIX_EXPIRES_IN"));
}

void ClubSupportRequestButton::HandleDispatchAction(DClubSupportRequestProcessedAction) {
    // _clubUtil is null after Shutdown, and the type may still be invalid if SetRequestType has
    // not run; in either case there is nothing to repaint.
    if (_clubUtil && _requestType != CLUB_SUPPORT_REQUEST_INVALID) {
        SetRequestType(_requestType);
    }
}

// A level reached while the button shows, as by an instant win on the campaign's map, may unlock clubs: the
// button then stops reading the level that the player has just passed.
void ClubSupportRequestButton::HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage) {
    if (_clubUtil && _requestType != CLUB_SUPPORT_REQUEST_INVALID) {
        SetRequestType(_requestType);
    }
}

// The order of the checks matters. An unfulfilled or claimed request has a caption common to all
// types, and with no request the all-in-one caption beats the table. A fulfilled request falls
// through to its type's ClaimKey. The returned view points at string literals, so it stays valid
// after the call.
std::string_view ClubSupportRequestButton::GetClubSupportRequestButtonText(
    const Message<Serverproto::ClubSupportRequest>& request) const {
    if (request && request->state() == CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED) {
        return "CLUB_SUPPORT_REQUEST_BTN_REQUEST_SENT";
    }
    if (request && request->state() == CLUB_SUPPORT_REQUEST_STATE_CLAIMED) {
        return "CLUB_SUPPORT_REQUEST_BTN_CLAIMED";
    }
    if (!request && _clubUtil->ClubSupportRequestAllEnabled()) {
        return "CLUB_SUPPORT_REQUEST_ALL";
    }
    const auto* captions = std::ranges::find(CAPTIONS, _requestType, &Captions::Type);
    if (captions == std::end(CAPTIONS)) {
        // SetRequestType takes an empty key as no caption and does not try to localise it.
        return {};
    }
    return request ? captions->ClaimKey : captions->RequestKey;
}

/// A player outside every club, who cannot join one yet: the request button reads the level that unlocks
/// clubs.
void ClubSupportRequestButton::ShowLocked() {
    _requestButton->GetLabel()->SetText(
        _featureLockController->GetLockedShortMessage(Gamedata::LockableFeature::Clubs));
    EngineUtil::SetActive(_requestButton, true);
    EngineUtil::SetActive(_claimButton, false);
    ShowCountdown(false);
    // Drops the expiry of any request shown before the lock, as for a button without a request.
    _timerLabel->SetExpireTimeUtc(DateTime::Max());
}

void ClubSupportRequestButton::ShowCountdown(bool show) {
    EngineUtil::SetActive(_countdown, show);
}

void ClubSupportRequestButton::Clicked() {
    // Both buttons send this same action. It carries the type, owner and context but not the
    // request's state, so the receiver has to look up whether this is a request or a claim.
    _dispatch->Dispatch(DClubSupportRequestButtonAction{_requestType, _ownerIdentifier, _context});
}

}  // namespace Taviolo
