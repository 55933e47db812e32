/*
 * Runs the payout hour popup between the player record, the view and the server. Opening it loads
 * the view and fills it from the record and the game data. A change sent by the view goes out as
 * one request under a scrim, and a successful answer is written back to the record before the view
 * is filled again. A failure goes to the guard, which can block further saves until the record has
 * been read anew.
 */
#include "app/settings/time_settings_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/settings/time_settings_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(TimeSettingsController);

// A custom offset of 0 means that no hour was chosen. The constant is 1/60, so seconds need it
// twice to become hours: 72000 gives 1200, then 20. The cast drops a part hour, so 5400 gives 1.
uint64_t TimeSettingsController::InitialPayoutHour(uint64_t customOffset,
                                                   const Gamedata::Constants* constants) {
    if (customOffset != 0) {
        return customOffset;
    }
    if (constants == nullptr) {
        return 0;
    }
    const float seconds = static_cast<float>(constants->KothLocalDayEndTimeSeconds());
    return static_cast<uint64_t>(seconds * SECONDS_PER_HOUR_INVERSE * SECONDS_PER_HOUR_INVERSE);
}

uint64_t TimeSettingsController::ChangesRemaining(uint64_t changedCount,
                                                  const Gamedata::Constants* constants) {
    const uint64_t allowed = constants != nullptr ? constants->TimeSettingsChangesAllowed() : 0;
    // Compared before subtracting: 3 allowed and 1 used leaves 2, while 3 allowed and 5 used gives
    // 0 instead of wrapping round.
    return allowed > changedCount ? allowed - changedCount : 0;
}

void TimeSettingsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // A change whose answer never came may have been saved and counted: the record read again says which
    // hour holds and how many changes are left.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         if (const auto view = GetView<TimeSettingsView>()) {
                             ShowStoredSettings(*view);
                         }
                         finished(true);
                     }});
    // Comes after the guard is set, since a tap on Save in the loaded view leads to a handler that
    // relies on it. Completion waits until the stored settings are shown.
    LoadView<TimeSettingsView>({this, [this, completed](const Ref<TimeSettingsView>& view) {
                                    ShowStoredSettings(*view);
                                    completed();
                                }});
}

void TimeSettingsController::Shutdown() {
    // Null when Initialize has not run.
    if (_guard) {
        _guard->Shutdown();
    }
    // An answer silenced by the shutdown never lifts the scrim.
    _saveScrim.Release();
    APopupController::Shutdown();
}

// Overwrites an hour that was picked but not saved, because the view takes the stored hour as its
// choice too.
void TimeSettingsController::ShowStoredSettings(TimeSettingsView& view) {
    const Serverproto::Player& player = _playerDC->Record();
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    view.SetCurrentKothPayoutHour(InitialPayoutHour(player.koth_payout_custom_time_offset(), constants));
    view.SetChangesRemaining(ChangesRemaining(player.time_settings_changed_count(), constants));
}

void TimeSettingsController::HandleDispatchAction(DTimeSettingsViewAction action) {
    if (action.ActionType != DTimeSettingsViewAction::Type::ChangeKothTimeOffset || !_guard->IsSure()) {
        return;
    }
    _saveScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::UpdatePlayerTimeSettingsRequest>();
    const uint64_t hour = action.KothTimeOffset;
    request->set_koth_payout_custom_time_offset(hour);
    // The hour is captured from the request; the answer supplies the new timestamp and the change
    // count.
    const auto saved = [this, hour](const Message<Serverproto::UpdatePlayerTimeSettingsResponse>& response) {
        if (const auto player = _playerDC->Player()) {
            player->set_koth_payout_timestamp(response->koth_payout_timestamp());
            player->set_time_settings_changed_count(response->time_settings_changed_count());
            player->set_koth_payout_custom_time_offset(hour);
        }
        if (const auto view = GetView<TimeSettingsView>()) {
            ShowStoredSettings(*view);
        }
    };
    const auto failed = [this](int64_t code) {
        LogError("Error code {0} updating KOTH time offset for player", code);
        _guard->Failed(code);
        // The hour chosen is still not saved: Save may be tried again.
        if (const auto view = GetView<TimeSettingsView>()) {
            // The view greyed Save at the tap, and nothing else on this path lights it again.
            view->UpdateSaveButton();
        }
    };
    _playerService->UpdatePlayerTimeSettings(request,
                                             {.success = {this, saved},
                                              .failure = {this, failed},
                                              .done = {this, [this] { _saveScrim.Release(); }},
                                              .silence = {this, &TimeSettingsController::IsShutdown}});
}

}  // namespace Taviolo
