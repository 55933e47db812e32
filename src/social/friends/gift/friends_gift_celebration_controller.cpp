/*
 * Opens a popup that shows who received a gift and, on continue, leads to the gifted item in the
 * store. Initialize loads the view and fetches the recipient's profile as two jobs, each leaving
 * its result in a field. The step after them shows the popup only if both results are there;
 * otherwise it closes.
 */
#include "social/friends/gift/friends_gift_celebration_controller.h"

#include "app/kit/resync/refusal_alert.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "net/services/player_service.h"
#include "social/friends/gift/friends_gift_celebration_view.h"
#include "store/model/store_data.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(FriendsGiftCelebrationController);

void FriendsGiftCelebrationController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The cast gives null for a context of another type, which the profile job and the continue
    // action both check.
    _context = Cast<Context>(context);
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadView<FriendsGiftCelebrationView>(
                       {this, [this, done](Ref<FriendsGiftCelebrationView> view) {
                            _view = view;
                            done();
                        }});
               }});
    jobs->Add({this, [this](Action done) {
                   if (!_context) {
                       // The job still has to report done, or the step after both jobs would not
                       // run. The recipient stays null, so the popup then closes without an alert.
                       done();
                       return;
                   }
                   auto request = NewMessage<Serverproto::PlayerProfileRequest>();
                   request->set_id(_context->PlayerId);
                   request->set_include_player(true);
                   // The callbacks are silenced once the controller is shut down, so a late answer
                   // does not write to its fields.
                   _playerService->PlayerProfile(
                       request,
                       {.success = {this,
                                    [this](const Message<Serverproto::PlayerProfileResponse>& response) {
                                        // An answer without a player sets neither the recipient
                                        // nor a failure code, so the popup closes with just the
                                        // log line.
                                        if (response->has_player()) {
                                            _recipient = Share(response->player());
                                        }
                                    }},
                        .failure = {this,
                                    [this](int64_t code) {
                                        LogError("Failed to fetch player profile");
                                        _recipientFailure = code;
                                    }},
                        .done = done,
                        .silence = {this, &FriendsGiftCelebrationController::IsShutdown}});
               }});
    jobs->Execute({this, [this, completed] {
                       if (!_view || !_recipient) {
                           LogError("unable to initialize friends gift celebration controller");
                           // A celebration that closes as it opens would leave the gift unexplained: where
                           // its friend could not be read, say so.
                           if (_recipientFailure) {
                               AlertFailure(*_dispatchSystem, *_lm, *_recipientFailure,
                                            "FRIEND_GIFT_RECIPIENT_LOAD_ERROR");
                           }
                           // Completion is reported on this path too, so that whoever waits for
                           // the popup to open is not left waiting.
                           completed();
                           Close();
                           return;
                       }
                       // The data is filled in before Show, so the popup never appears with empty
                       // fields.
                       _view->SetData(*_recipient);
                       _view->Show(true);
                       completed();
                   }});
}

void FriendsGiftCelebrationController::HandleDispatchAction(DFriendsGiftCelebrationViewAction action) {
    if (action.ActionType != DFriendsGiftCelebrationViewAction::Type::Continue) {
        return;
    }
    Close();
    // Without item data, continuing does no more than close the popup.
    if (_context && _context->ItemData) {
        EnterState<StoreGameState>(
            New<StoreGameState::DeepLinkToItemContext>(_context->ItemData->Item->id()));
    }
}

}  // namespace Taviolo
