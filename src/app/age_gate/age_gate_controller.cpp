#include "app/age_gate/age_gate_controller.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/localization_extensions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/time/procrastinator.h"
#include "home/services/title_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/chat/model/profanity_filter.h"

namespace Taviolo {

class HomeGameState;

namespace {

/// The screen asks for no age.
constexpr uint64_t DECLARED_AGE = 100;

}  // namespace

void AgeGateController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    const auto loaded = [this, context](const Ref<AgeGateNameView>& view) {
        _nameView = view;
        _nameView->SetName(_playerDC->Record().username());
        _dispatchSystem->Dispatch(DHideTitleViewAction{});
        FeatureInitializeFinish(context);
    };
    LoadAndRegisterView<AgeGateNameView>({this, loaded}, !_titleController->IsActive());
}

void AgeGateController::HandleDispatchAction(DTitleViewAction action) {
    if (action.ActionType == DTitleViewAction::Type::CaseOpeningCompleted && _nameView) {
        _nameView->Show(true);
    }
}

void AgeGateController::HandleDispatchAction(DAgeGateNameViewAction action) {
    if (action.ActionType == DAgeGateNameViewAction::Type::Entered) {
        _nameView->ShowValidity(PlayerExtensions::IsUsernameValid(action.Name));
    } else {
        Submit(action.Name);
    }
}

void AgeGateController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _submitScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
}

void AgeGateController::Submit(const std::string& name) {
    if (_profanityFilter->ContainsProfanity(name)) {
        _systemDialogManager->Alert(_lm->Localize("PROFANITY_FILTER_NAME_REJECTION"));
        return;
    }
    if (!_guard->IsSure()) {
        return;
    }
    _submitScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    // An age declared before, whose answer never came, is not declared again.
    if (_playerDC->Record().age_gate_status() == Serverproto::PASSED_AGE_GATE) {
        SetPlayerName(name);
        return;
    }
    const auto request = NewMessage<Serverproto::AgeGateRequest>();
    request->set_age(DECLARED_AGE);
    const auto failed = [this](int64_t code) {
        LogError("Failed to set age gate");
        _submitScrim.Release();
        HideAllScrims();
        _guard->Refused(code);
    };
    _playerService->AgeGate(request, {.success = {this, [this, name] { SetPlayerName(name); }},
                                      .failure = {this, failed},
                                      .silence = {this, &AgeGateController::IsShutdown}});
}

void AgeGateController::SetPlayerName(const std::string& name) {
    const auto request = NewMessage<Serverproto::UpdatePlayerProfileRequest>();
    request->set_new_username(name);
    request->set_new_avatar_id(_playerDC->Record().avatar_id());
    request->set_show_vip_bg(_playerDC->Record().show_vip_profile_bg());
    // The whole profile to hold: a frame of 0 would ask for none.
    request->set_new_frame_id(_playerDC->Record().profile_frame_id());
    const auto failed = [this, name](int64_t code) {
        Log::Error(LogCategory::Service, "SetPlayerName failed, code: {0}", code);
        _submitScrim.Release();
        HideAllScrims();
        if (!_guard->Failed(code)) {
            // The name step stays: a refused name says why, or the tap would seem lost.
            _systemDialogManager->Alert(LocalizationExtensions::LocalizeErrorOrCode(*_lm, code));
            return;
        }
        // No answer came, and the server may have saved the name: the record read again tells. Not inside
        // the call's end, where the read would fail with the calls queued behind it.
        _procrastinator->Delay({this, [this, name] {
                                    _guard->WhenCurrent({this, [this, name] {
                                                             if (_playerDC->Record().username() == name &&
                                                                 !_playerDC->NeedsToSeeAgeGate()) {
                                                                 _submitScrim.Take(_dispatchSystem.Get());
                                                                 NameSaved(name);
                                                             }
                                                         }});
                                }});
    };
    _playerService->UpdatePlayerProfile(request, {.success = {this, [this, name] { NameSaved(name); }},
                                                  .failure = {this, failed},
                                                  .silence = {this, &AgeGateController::IsShutdown}});
}

void AgeGateController::NameSaved(const std::string& name) {
    _playerDC->Player()->set_username(name);
    EnterState<HomeGameState>();
    // The change of state covers the screen from here.
    _submitScrim.Release();
}

}  // namespace Taviolo
