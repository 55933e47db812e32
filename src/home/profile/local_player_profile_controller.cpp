#include "home/profile/local_player_profile_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/popups/popup_actions.h"
#include "home/profile/edit/player_profile_edit_popup_controller.h"
#include "home/profile/player_profile_view.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LocalPlayerProfileController);

void LocalPlayerProfileController::LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) {
    const auto request = NewMessage<Serverproto::PlayerProfileRequest>();
    request->set_id(_playerDC->Player() ? _playerDC->Player()->id() : std::string{});
    request->set_include_player(false);
    // The profile shows the live record, which the edit popup and the benefits toggle change in place.
    const auto loaded = [this, success](const Message<Serverproto::PlayerProfileResponse>& reply) {
        success(_playerDC->Player(), Stats(reply->stats().begin(), reply->stats().end()));
    };
    _playerService->PlayerProfile(request, {.success = {this, loaded},
                                            .failure = failure,
                                            .silence = {this, &LocalPlayerProfileController::IsShutdown}});
}

void LocalPlayerProfileController::InitializeView() {
    APlayerProfileController::InitializeView();
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                             ShowTheBenefitsHeld();
                             finished(true);
                         }});
    }
    _view->SetIsLocalPlayer(true);
    _view->SetCanChallengeKoth(false, std::nullopt);
    _view->ShowFriendInvite(false);
    _view->SetLocalPlayerActiveBenefitsData(_player);
    if (_player) {
        _serverBenefitsVisible = _player->are_active_benefits_visible();
    }
}

void LocalPlayerProfileController::Shutdown() {
    if (_guard) {
        _guard->Shutdown();
    }
    APlayerProfileController::Shutdown();
}

// The record read again is a new one: the profile shows it, and its switch changes it from there.
void LocalPlayerProfileController::ShowTheBenefitsHeld() {
    if (const Message<Serverproto::Player> player = _playerDC->Player(); player && _view) {
        _player = player;
        InitializeView();
    }
}

void LocalPlayerProfileController::HandleDispatchAction(DPlayerProfileAction action) {
    APlayerProfileController::HandleDispatchAction(action);
    switch (action.ActionType) {
        case DPlayerProfileAction::Type::Edit:
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PlayerProfileEditPopupController>()});
            return;
        case DPlayerProfileAction::Type::SetActiveBenefitsVisibility:
            SendActiveBenefitsVisibility();
            return;
        default:
            return;
    }
}

void LocalPlayerProfileController::SendActiveBenefitsVisibility() {
    if (!_player) {
        return;
    }
    if (_guard && !_guard->IsSure()) {
        // The toggle moved on what may be out of date: it shows what the record read again holds.
        ShowTheBenefitsHeld();
        return;
    }
    const bool isVisible = _player->are_active_benefits_visible();
    const auto request = NewMessage<Serverproto::SetActiveBenefitsAreVisibleRequest>();
    request->set_are_active_benefits_visible(isVisible);
    const uint64_t sent = ++_benefitsRequestsSent;
    const auto stored = [this, isVisible](const Message<Serverproto::SetActiveBenefitsAreVisibleResponse>&) {
        _serverBenefitsVisible = isVisible;
    };
    // Left as it is, the record would say the benefits are hidden while others still see them. Only the
    // latest change is taken back: a later one that is still on its way decides.
    const auto failed = [this, sent](int64_t code) {
        Log::Error(LogCategory::Feature, "Error setting active benefits are visible");
        if (sent != _benefitsRequestsSent || !_player) {
            return;
        }
        // No answer came, and the server may hold the change: the record read again tells.
        if (_guard && _guard->Failed(code)) {
            return;
        }
        _player->set_are_active_benefits_visible(_serverBenefitsVisible);
        _view->SetActiveBenefitsVisible(_serverBenefitsVisible);
    };
    _playerService->SetActiveBenefitsAreVisible(
        request, {.success = {this, stored},
                  .failure = {this, failed},
                  .silence = {this, &LocalPlayerProfileController::IsShutdown}});
}

}  // namespace Taviolo
