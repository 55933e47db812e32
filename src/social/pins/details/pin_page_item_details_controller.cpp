/*
 * Runs the popup of one pin: it loads the view, hands it the pin from the context, and answers the
 * view's two buttons. One button dispatches a deep link to the activity; the other sends a profile
 * update to the server. For the update, a scrim and a guard work together: the scrim is held while
 * the call is open, and the guard stops a new change while the result of an earlier one is in
 * doubt. The local player record changes only in the success callback.
 */
#include "social/pins/details/pin_page_item_details_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/model/deep_link_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/pins/details/pin_page_item_details_view.h"
#include "social/pins/model/pin_page_item_data.h"

namespace Taviolo {

REGISTER_TYPE(PinPageItemDetailsController);

void PinPageItemDetailsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // With a context of another type _context stays null; the view then gets no data and both
    // button handlers return early.
    if (const auto details = Cast<Context>(context)) {
        _context = details;
    }
    // The avatar is the player's record's: read again, the button shows whether the change was made.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Compares the avatar in the player's record with this popup's pin. If they match, the change
    // did go through and the button goes away; otherwise it stays for another try. Either way the
    // read is reported as successful, since both results settle the doubt.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         const bool isWorn = _context && _context->Data &&
                                             _playerDC->Record().avatar_id() == _context->Data->PinId();
                         if (_view && isWorn) {
                             _view->HideAvatarButton();
                         }
                         finished(true);
                     }});
    // The completion runs after SetData, so the popup isn't reported as ready before its content
    // is filled in.
    LoadView<PinPageItemDetailsView>({this, [this, completed](const Ref<PinPageItemDetailsView>& view) {
                                          _view = view;
                                          _view->SetData(_context ? _context->Data : nullptr);
                                          completed();
                                      }});
}

void PinPageItemDetailsController::HandleDispatchAction(DPinPageItemDetailsViewAction action) {
    switch (action.ActionType) {
        case DPinPageItemDetailsViewAction::Type::AchievementLink:
            return FollowAchievementLink();
        case DPinPageItemDetailsViewAction::Type::SetProfileIcon:
            return SetProfileIcon();
    }
}

void PinPageItemDetailsController::FollowAchievementLink() {
    // A pin without an activity has no definition id to link to.
    if (!_context || !_context->Data || !_context->Data->Achievement) {
        return;
    }
    _dispatchSystem->Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::Achievements,
                                              std::to_string(_context->Data->Achievement->definition_id()),
                                              true});
}

void PinPageItemDetailsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _avatarScrim.Release();
    // The guard is created in Initialize, so it is null if that never ran.
    if (_guard) {
        _guard->Shutdown();
    }
    APopupController::Shutdown();
}

void PinPageItemDetailsController::SetProfileIcon() {
    // The pin's item is needed later as well, because the success callback reads its name key.
    if (!_context || !_context->Data || !_context->Data->InventoryItem) {
        return;
    }
    // Checked before the scrim is taken: returning after that point would leave the scrim held
    // with no call to release it.
    if (_guard && !_guard->IsSure()) {
        return;
    }
    // The callbacks capture this reference, which keeps the entry alive until the answer and ties
    // the answer to the pin that was asked for.
    const Ref<PinPageItemData> pin = _context->Data;
    _avatarScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const Serverproto::Player& record = _playerDC->Record();
    auto request = NewMessage<Serverproto::UpdatePlayerProfileRequest>();
    // Name, background flag and frame are copied from the current record, so the avatar id is the
    // one value that changes.
    request->set_new_username(record.username());
    request->set_new_avatar_id(pin->PinId());
    request->set_show_vip_bg(record.show_vip_profile_bg());
    // The whole profile to hold: a frame of 0 would ask for none.
    request->set_new_frame_id(record.profile_frame_id());
    _playerService->UpdatePlayerProfile(
        request, {.success = {this,
                              [this, pin](const Message<Serverproto::UpdatePlayerProfileResponse>&) {
                                  const Message<Serverproto::Player>& player = _playerDC->Player();
                                  // Read before the next line overwrites it. Going from avatar 5
                                  // to 9, the action below reports 5 as the previous id; read
                                  // later, it would report 9 twice.
                                  const uint64_t previous = player->avatar_id();
                                  player->set_avatar_id(pin->PinId());
                                  if (_view) {
                                      _view->HideAvatarButton();
                                  }
                                  _dispatchSystem->Dispatch(
                                      DAlertTextAction{.Text = _lm->Localize("PIN_ITEM_DETAILS_AVATAR_SET")});
                                  _dispatchSystem->Dispatch(DUpdatedPlayerProfile{
                                      .AvatarName = std::string(Gamedata::Str(pin->InventoryItem->NameKey())),
                                      .AvatarId = pin->PinId(),
                                      .PrevAvatarId = previous});
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  Log::Error(LogCategory::Service,
                                             "update player profile icon failed, code: {0}", code);
                                  // The guard gets the code to judge whether the change is
                                  // settled; the record and the button stay as they were.
                                  _guard->Refused(code);
                              }},
                  .done = {this, [this] { _avatarScrim.Release(); }},
                  .silence = {this, &PinPageItemDetailsController::IsShutdown}});
}

}  // namespace Taviolo
