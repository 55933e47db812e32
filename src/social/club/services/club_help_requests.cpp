// The requests of `ClubServiceUtility` by which members help each other: items and support.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/telemetry_translator.h"
#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "net/rpc_extensions.h"
#include "net/services/club_service.h"
#include "net/services/home_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {
namespace {

using SupportChange = DClubSupportRequestChangedAction::Type;

}  // namespace

// Last of the three reads that ReadClubAgain chains. It calls `finished` once on each path, with
// false only when the read failed. A player in no club has no requests to read, and that counts as
// success; reporting false there would make the whole chain fail for a player without a club.
void ClubServiceUtility::ReadClubHelpAgain(const Callback<void(bool)>& finished) {
    if (!PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        finished(true);
        return;
    }
    const auto read = [this, finished](const Message<Serverproto::HomeClubDonationsResponse>& club) {
        // One action carries the donations left, the reset time, the next request time and both
        // request lists, so listeners get them all from the same answer. The server sends its
        // times in seconds, hence the conversion.
        _dispatchSystem->Dispatch(
            DHomeClubDonationsResponse{club->item_donations_remaining(),
                                       Chronos::FromServerTimestampS(club->item_donations_reset_timestamp()),
                                       ShareAll(club->item_requests()),
                                       Chronos::FromServerTimestampS(club->next_item_request_timestamp()),
                                       ShareAll(club->support_requests())});
        finished(true);
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("reading the club's requests again failed, code: {0}", code);
        finished(false);
    };
    _homeService->HomeClubDonations(NewMessage<Serverproto::HomeClubDonationsRequest>(),
                                    {.success = {this, read}, .failure = {this, failed}});
}

// `silence` is a predicate and not a flag because ShowErrorMessage asks it when the failure
// arrives, which can be long after the tap. `done` travels with the call, so it does not run when
// the guard turns the request away here.
void ClubServiceUtility::RequestItem(uint64_t itemId, Predicate silence, Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::RequestClubItemRequest>();
    request->set_item_id(itemId);

    // The answer holds both the new request and the time from which the next one may be made. They
    // go out in one action, so listeners never see the one without the other.
    const auto requested = [this](const auto& response) {
        LogDonationEvent("CLUB_REQUEST", response->request());
        _dispatchSystem->Dispatch(DClubItemRequestedAction{
            Share(response->request()),
            Chronos::FromServerTimestampS(response->next_club_item_request_timestamp())});
    };
    _clubService->RequestClubItem(
        request, BehindScrim<Serverproto::RequestClubItemResponse>(
                     requested, Guarded(Alerting("CLUB_REQUEST_ITEM_FAILED_ERROR", silence)), done));
}

// Gives one item towards a member's request. The message passed in is shared and is changed in
// place once the server has agreed, so other holders of it see the new count too. Nothing is
// changed on failure.
void ClubServiceUtility::DonateItem(const Message<Serverproto::ClubItemRequest>& itemRequest,
                                    Predicate silence, Action done) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::DonateClubItemRequest>();
    request->set_request_id(itemRequest->id());

    const auto donated = [this, itemRequest](const auto& response) {
        LogDonationEvent("CLUB_DONATE", *itemRequest);
        LogDelta(itemRequest->telemetry_ref_id(), response->inventory_delta());
        // The answer brings no new count, so it is raised here, before the action goes out. The
        // addition saturates, so it cannot wrap round to zero.
        itemRequest->set_donation_count(Saturating::Add<uint64_t>(itemRequest->donation_count(), 1));
        // The model may hold this request as the same message or as another one with the same id.
        // Copying the count instead of adding again is right for both: from 4, the first line
        // makes 5 and this one sets 5, where a second addition on a shared message would make 6.
        // The request may also be gone from the model by now, hence the check.
        if (const auto held = _clubDc->GetClubItemRequest(itemRequest->id())) {
            held->set_donation_count(itemRequest->donation_count());
        }
        _dispatchSystem->Dispatch(DClubItemDonatedAction{itemRequest, Share(response->inventory_delta())});
    };
    const auto failed = [this, silence](int64_t code) {
        // A request that was filled in the meantime is an expected outcome, so it shows the text
        // belonging to that code instead of the general failure text.
        const bool isFull = code == Serverproto::ClubDonationFulfilled;
        ShowErrorMessage(isFull ? RpcExtensions::GetLocalizationKey(code) : "CLUB_DONATE_ITEM_FAILED_ERROR",
                         silence, code);
        Guard().Failed(code);
    };
    _clubService->DonateClubItem(
        request, BehindScrim<Serverproto::DonateClubItemResponse>(donated, {this, failed}, done));
}

// While clubs are locked nothing is sent, but `done` still runs at once, so a caller waiting on it
// can go on. Otherwise `done` is handed to the service with the call.
void ClubServiceUtility::GetPlayerClubSupportStatus(Serverproto::ClubSupportRequestType type, Action done) {
    if (!_featureLockController->IsUnlocked(Gamedata::LockableFeature::Clubs, false)) {
        done();
        return;
    }
    const auto request = NewMessage<Serverproto::GetPlayerClubSupportStatusRequest>();
    request->set_support_request_type(type);
    _clubService->GetPlayerClubSupportStatus(request, {.done = done});
}

// Posts a request for help of one kind. Membership is checked before the guard, so a player
// without a club gets the prompt to join one and no call is made.
void ClubServiceUtility::RequestClubSupport(Serverproto::ClubSupportRequestType type, Predicate silence) {
    if (!PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        PromptToJoinAClubForClubSupport();
        return;
    }
    if (!Guard().IsSure()) {
        return;
    }
    // A standing request of the same kind blocks a new one whatever its state. A claimed one and
    // an unfulfilled one each get their own alert text. A fulfilled one returns without an alert,
    // since it is ClaimEnergySupport that uses it up.
    if (const SupportRequest standing = _clubUtil->GetClubSupportRequestForLocalPlayer(type)) {
        if (standing->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
            const bool isClaimed = standing->state() == Serverproto::CLUB_SUPPORT_REQUEST_STATE_CLAIMED;
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(
                isClaimed ? "CLUB_SUPPORT_BUTTON_ALERT_CLAIMED" : "CLUB_SUPPORT_BUTTON_ALERT_UNFULFILLED")});
        }
        return;
    }

    const auto request = NewMessage<Serverproto::RequestClubSupportRequest>();
    request->set_support_request_type(type);
    // The answer can list several posted requests, and each gets its own event with its own
    // reference id.
    const auto requested = [this](const auto& response) {
        for (const auto& posted : response->support_requests()) {
            _dispatchSystem->Dispatch(MakeSupportEvent("CLUB_REQUEST_HELP", posted));
        }
    };
    _clubService->RequestClubSupport(
        request, BehindScrim<Serverproto::RequestClubSupportResponse>(
                     requested, Guarded(Alerting("CLUB_SUPPORT_REQUEST_FAILED", silence)), nullptr));
}

// Uses up a fulfilled request to refill energy. The result tells whether there was such a request,
// not whether the claim went through: false means there was no help to claim and the caller may
// take another way. With a fulfilled request it is true even when the guard holds the call back,
// so true must not be read as energy received.
bool ClubServiceUtility::ClaimEnergySupport(Serverproto::ClubSupportRequestType type, Predicate silence) {
    const SupportRequest standing = _clubUtil->GetClubSupportRequestForLocalPlayer(type);
    if (!standing || standing->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
        return false;
    }
    // Only the PvE kind is tested for; any other kind takes the Grand Campaign constants. A new
    // kind of energy support therefore needs its own case here.
    const Gamedata::EnergyConstants* energy = type == Serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY
                                                  ? _gamedataDc->GetPveEnergyConstants()
                                                  : _gamedataDc->GetGrandCampaignEnergyConstants();
    if (energy == nullptr) {
        LogError("No energy takes the help of the kind {0}", static_cast<int>(type));
        return true;
    }
    if (!Guard().IsSure()) {
        return true;
    }
    const auto request = NewMessage<Serverproto::EnergyRefreshRequest>();
    request->set_energy_item_id(energy->InventoryItem());
    request->set_use_free_club_support(true);
    // The request is marked as claimed only after the server has answered. A failed claim leaves
    // it fulfilled, so it can be tried again.
    const auto claimed = [this, standing](const Message<Serverproto::EnergyRefreshResponse>& response) {
        MarkClubSupportRequestClaimed(standing);
        LogDelta(DKelvoSdkLogEventAction::GenerateReferenceId(), response->inventory_delta());
    };
    _playerService->EnergyRefresh(
        request, BehindScrim<Serverproto::EnergyRefreshResponse>(
                     claimed, Guarded(Alerting("CLUB_SUPPORT_CLAIM_FAILED", silence)), nullptr));
    return true;
}

// While clubs are locked, IsUnlockedOrExplain returns false and no prompt follows. Otherwise the
// club list opens only once the player confirms.
void ClubServiceUtility::PromptToJoinAClubForClubSupport() {
    if (!_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Clubs)) {
        return;
    }
    const auto openClubList = [this] {
        _dispatchSystem->Dispatch(DEnterGameStateAction{.State = TypeOf<SocialGameState>(),
                                                        .Context = New<SocialGameState::ClubListContext>(),
                                                        .Cover = DShowScrimAction::ForStateChange()});
    };
    _dialogManager->Confirm(_lm->Localize("CLUB_SUPPORT_JOIN_A_CLUB_PROMPT"),
                            _lm->Localize("CLUB_SUPPORT_JOIN_A_CLUB_PROMPT_BUTTON"), {this, openClubList});
}

// Answers one member's request for help. `success` runs after the request has been reported as
// removed. `acknowledgedFailure` goes with the failure alert, so it does not run when `silence`
// suppresses that alert.
void ClubServiceUtility::FulfillSupportRequest(const SupportRequest& supportRequest, Predicate silence,
                                               Action success, Action acknowledgedFailure) {
    if (!Guard().IsSure()) {
        return;
    }
    const auto request = NewMessage<Serverproto::FulfillClubSupportRequest>();
    request->set_request_id(supportRequest->id());

    const auto fulfilled = [this, supportRequest, success] {
        OnSupportSent(supportRequest);
        success();
    };
    const Failure failed = Guarded(Alerting("CLUB_SUPPORT_FULFILL_FAILED", silence, acknowledgedFailure));
    _clubService->FulfillClubSupport(
        request, BehindScrim<Serverproto::FulfillClubSupportResponse>(fulfilled, failed, nullptr));
}

// The call itself names no requests. The list passed in decides only which events and removals
// follow on success, so it should hold the requests the player was shown.
void ClubServiceUtility::FulfillAllSupportRequests(const std::vector<SupportRequest>& supportRequests,
                                                   Predicate silence, Action success,
                                                   Action acknowledgedFailure) {
    if (!Guard().IsSure()) {
        return;
    }
    // The list is captured by value because the caller's reference may be gone by the time the
    // answer comes. For three requests this sends three CLUB_SEND_HELP events and three Remove
    // changes, then a single RemoveAll, and only then calls `success`.
    const auto fulfilled = [this, supportRequests, success] {
        for (const SupportRequest& supportRequest : supportRequests) {
            OnSupportSent(supportRequest);
        }
        _dispatchSystem->Dispatch(DClubSupportRequestChangedAction{SupportChange::RemoveAll});
        success();
    };
    const Failure failed = Guarded(Alerting("CLUB_SUPPORT_FULFILL_FAILED", silence, acknowledgedFailure));
    _clubService->FulfillAllClubSupport(
        NewMessage<Serverproto::FulfillAllClubSupportRequest>(),
        BehindScrim<Serverproto::FulfillAllClubSupportResponse>(fulfilled, failed, nullptr));
}

// Shared by the single and the fulfil-all path, so both report help in the same way. Call it only
// after the server has accepted, because it takes the request off the list.
void ClubServiceUtility::OnSupportSent(const SupportRequest& supportRequest) {
    DKelvoSdkLogEventAction event = MakeSupportEvent("CLUB_SEND_HELP", *supportRequest);
    event.Data["TARGET_PLAYER"] = supportRequest->owner().id();
    _dispatchSystem->Dispatch(event);
    _dispatchSystem->Dispatch(DClubSupportRequestChangedAction{SupportChange::Remove, supportRequest});
}

// A null request is accepted and ignored.
void ClubServiceUtility::MarkClubSupportRequestClaimed(const SupportRequest& supportRequest) {
    if (!supportRequest) {
        return;
    }
    // The state is set on the shared message before the change is dispatched, so a listener that
    // reads the request sees it as claimed.
    supportRequest->set_state(Serverproto::CLUB_SUPPORT_REQUEST_STATE_CLAIMED);
    _dispatchSystem->Dispatch(DClubSupportRequestChangedAction{SupportChange::Updated, supportRequest});
    SendSupportClaimedTelemetry(*supportRequest);
}

void ClubServiceUtility::SendSupportClaimedTelemetry(const Serverproto::ClubSupportRequest& supportRequest) {
    _dispatchSystem->Dispatch(MakeSupportEvent("CLUB_HELP_CLAIMED", supportRequest));
}

// The reference id is the request's own. DonateItem passes the same id to LogDelta, which ties the
// inventory change to this event.
void ClubServiceUtility::LogDonationEvent(const char* name, const Serverproto::ClubItemRequest& itemRequest) {
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = itemRequest.telemetry_ref_id(),
        .St1 = "PROG",
        .St2 = name,
        .St3 = "CLUB_DONATION",
        .Val = itemRequest.donation_capacity(),
        .Data = {{"ITEM", itemRequest.item_id()},
                 {"ITEM_CATEGORY", _telemetryTranslator->TelemetryItemCategory(itemRequest.item_id())},
                 {"CLUB_ID", _playerDC->Record().club_id()},
                 {"TARGET_PLAYER", _playerDC->PlayerId()}}});
}

// Builds the event without sending it, so that a caller can add to it first, as OnSupportSent does
// with the target player. OrEmpty covers a kind that has no definition, so the amount can be read
// without a null check.
DKelvoSdkLogEventAction ClubServiceUtility::MakeSupportEvent(
    const char* name, const Serverproto::ClubSupportRequest& supportRequest) const {
    const Serverproto::ClubSupportRequestType type = supportRequest.request_type();
    return {.ReferenceId = supportRequest.telemetry_ref_id(),
            .St1 = "PROG",
            .St2 = name,
            .St3 = "CLUB_HELPER",
            .Val = OrEmpty(_clubUtil->GetSupportDefinition(type)).AmountGranted(),
            .Data = {{"ITEM", Serverproto::ClubSupportRequestType_Name(type)},
                     {"ITEM_CATEGORY", std::string("Club Support")}}};
}

}  // namespace Taviolo
