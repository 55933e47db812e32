/*
 * Collects the picks made in the edit popup and turns them into one profile update. The view
 * dispatches actions for name, avatar, frame and apply; the first three handlers store a pending
 * value and refresh the view, and the last compares the pending values with the player record and
 * sends the request. A scrim is held from sending until `Finish` or `Shutdown`. An accepted change
 * is written into the record and announced, a refusal is alerted, and a call without an answer
 * waits for the record to be current before the differences are announced.
 */
#include "home/profile/edit/player_profile_edit_popup_controller.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/profile/edit/player_profile_edit_popup_view.h"
#include "net/services/player_service.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/chat/model/profanity_filter.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileEditPopupController);

namespace {

constexpr int64_t USERNAME_IS_RESTRICTED = 2041;
constexpr std::string_view NAME_REJECTED_KEY = "PROFANITY_FILTER_NAME_REJECTION";

}  // namespace

void PlayerProfileEditPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // `Shutdown` uses the guard without a null check, so it is created here, before the view is
    // loaded.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    const auto& player = _playerDC->Player();
    // Starts from the record because 0 is a real choice for a frame, meaning none; with 0 as the
    // start, a player with frame 5 who changes just the name would lose the frame.
    _pendingFrameId = player ? player->profile_frame_id() : 0;
    LoadView<PlayerProfileEditPopupView>(
        {this, [this, completed](const Ref<PlayerProfileEditPopupView>& view) {
             _editView = view;
             view->SetAvatars(_inventoryUtility->GetOwnedItemsForPlayerProfileAvatar());
             auto frames = _inventoryUtility->GetOwnedItemsForPlayerProfileFrame();
             // Puts the null entry first, as `SetFrames` expects for the row without a frame.
             frames.insert(frames.begin(), nullptr);
             view->SetFrames(std::move(frames));
             // Follows the lists, since it rebinds their rows with the selected ids.
             RefreshPreview();
             const auto& record = _playerDC->Player();
             view->SetUsername(record ? record->username() : std::string{});
             completed();
         }});
}

void PlayerProfileEditPopupController::Shutdown() {
    // A change answered after the popup has gone never lifts the scrim.
    _updateScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
}

bool PlayerProfileEditPopupController::IsPendingUsernameValid() const {
    // False as long as no username action has arrived, because an unset optional is no valid name.
    return _pendingUsername && PlayerExtensions::IsUsernameValid(*_pendingUsername);
}

void PlayerProfileEditPopupController::RefreshPreview() {
    if (!_editView) {
        return;
    }
    const auto& player = _playerDC->Player();
    // For avatars 0 means nothing picked: with avatar 12 in the record, pending 0 shows 12 and
    // pending 30 shows 30.
    const uint64_t avatar = _pendingAvatarId != 0 ? _pendingAvatarId : (player ? player->avatar_id() : 0);
    _editView->SetPlayerAvatar(avatar, _pendingFrameId);
}

void PlayerProfileEditPopupController::HandleDispatchAction(DPlayerProfileEditUsernameAction action) {
    // Stored even when invalid, so a later avatar or frame pick still keeps Apply off.
    _pendingUsername = action.Username;
    const bool valid = IsPendingUsernameValid();
    if (_editView) {
        _editView->ShowUsernameWarning(!valid);
        _editView->SetApplyButtonInteractable(valid);
    }
}

void PlayerProfileEditPopupController::HandleDispatchAction(DPlayerProfileEditAvatarAction action) {
    _pendingAvatarId = action.AvatarId;
    RefreshPreview();
    if (_editView) {
        _editView->SetApplyButtonInteractable(IsPendingUsernameValid());
    }
}

void PlayerProfileEditPopupController::HandleDispatchAction(DPlayerProfileEditFrameAction action) {
    _pendingFrameId = action.FrameId;
    RefreshPreview();
    if (_editView) {
        _editView->SetApplyButtonInteractable(IsPendingUsernameValid());
    }
}

void PlayerProfileEditPopupController::HandleDispatchAction(DPlayerProfileApplyChangesAction) {
    const Message<Serverproto::Player> player = _playerDC->Player();
    // Nothing is sent without a record to compare with, or while the guard is not sure.
    if (!player || !_guard->IsSure()) {
        return;
    }
    // An empty name counts as unchanged, so the request falls back to the name in the record.
    const bool nameChanged =
        _pendingUsername && !_pendingUsername->empty() && *_pendingUsername != player->username();
    const bool avatarChanged = _pendingAvatarId != 0 && _pendingAvatarId != player->avatar_id();
    // No test for 0 here: going from frame 5 to none compares 0 with 5 and sends 0.
    const bool frameChanged = _pendingFrameId != player->profile_frame_id();
    if (!nameChanged && !avatarChanged && !frameChanged) {
        Close();
        return;
    }
    const std::string username = nameChanged ? *_pendingUsername : player->username();
    if (_profanityFilter->ContainsProfanity(username)) {
        _dialogManager->Alert(_lm->Localize(NAME_REJECTED_KEY));
        return;
    }
    // Taken after the last early return, so none of the exits above leaves a scrim held.
    _updateScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto request = NewMessage<Serverproto::UpdatePlayerProfileRequest>();
    request->set_new_username(username);
    const uint64_t avatarId = avatarChanged ? _pendingAvatarId : player->avatar_id();
    const uint64_t frameId = frameChanged ? _pendingFrameId : player->profile_frame_id();
    request->set_new_avatar_id(avatarId);
    request->set_new_frame_id(frameId);
    // The request describes the whole profile to hold: left false, it would take the VIP background away
    // from a player who only changed a name.
    request->set_show_vip_bg(player->show_vip_profile_bg());

    // An accepted change reaches the record even when the popup has gone meanwhile.
    const auto updated = [this, player, nameChanged, avatarChanged, frameChanged, username, avatarId,
                          frameId](const Message<Serverproto::UpdatePlayerProfileResponse>&) {
        using Type = DPlayerProfileAction::Type;
        if (nameChanged) {
            player->set_username(username);
            _dispatchSystem->Dispatch(DPlayerProfileAction{Type::UsernameChanged});
        }
        if (avatarChanged) {
            // Read before the setter overwrites it, as the detailed action reports the previous
            // avatar too.
            const uint64_t previous = player->avatar_id();
            player->set_avatar_id(avatarId);
            _dispatchSystem->Dispatch(DPlayerProfileAction{Type::AvatarChanged});
            // An id without an inventory item still changes the record and is announced; just the
            // detailed action is left out.
            if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(avatarId)) {
                _dispatchSystem->Dispatch(
                    DUpdatedPlayerProfile{.AvatarName = std::string(Str(item->NameKey())),
                                          .AvatarId = item->Id(),
                                          .PrevAvatarId = previous});
            }
        }
        if (frameChanged) {
            player->set_profile_frame_id(frameId);
            _dispatchSystem->Dispatch(DPlayerProfileAction{Type::FrameChanged});
        }
        Finish();
    };
    // The old values are copied now, because the record may hold new ones by the time they are
    // compared.
    const auto failed = [this, shownName = player->username(), shownAvatar = player->avatar_id(),
                         shownFrame = player->profile_frame_id()](int64_t code) {
        // This code has its own text and skips both the log and the guard.
        if (code == USERNAME_IS_RESTRICTED) {
            _dialogManager->Alert(_lm->Localize(NAME_REJECTED_KEY));
            Finish();
            return;
        }
        Log::Error(LogCategory::Service, "update player profile failed, code: {0}", code);
        if (!_guard->Failed(code)) {
            // The popup closes: without a word the new name, avatar or frame would seem to have been taken.
            AlertRefusal(*_dispatchSystem, *_lm, code);
            Finish();
            return;
        }
        // No answer came, and the server may have made the change: the profile shows what the record read
        // again holds before the popup closes. Not inside the call's end, where the read would fail with the
        // calls queued behind it.
        _procrastinator->Delay({this, [this, shownName, shownAvatar, shownFrame] {
                                    // Until the inner callback calls `Finish` the scrim stays
                                    // held, unless the popup shuts down first.
                                    _guard->WhenCurrent({this, [this, shownName, shownAvatar, shownFrame] {
                                                             AnnounceWhatTheRecordChanged(
                                                                 shownName, shownAvatar, shownFrame);
                                                             Finish();
                                                         }});
                                }});
    };
    _playerService->UpdatePlayerProfile(request, {.success = {this, updated}, .failure = {this, failed}});
}

// Compares each field on its own with the value shown before the request: if the avatar went from
// 12 to 30 and the rest stayed, `AvatarChanged` goes out, followed by the detailed action when 30
// has an inventory item.
void PlayerProfileEditPopupController::AnnounceWhatTheRecordChanged(const std::string& username,
                                                                    uint64_t avatarId, uint64_t frameId) {
    using Type = DPlayerProfileAction::Type;
    const Serverproto::Player& record = _playerDC->Record();
    if (record.username() != username) {
        _dispatchSystem->Dispatch(DPlayerProfileAction{Type::UsernameChanged});
    }
    if (record.avatar_id() != avatarId) {
        _dispatchSystem->Dispatch(DPlayerProfileAction{Type::AvatarChanged});
        if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(record.avatar_id())) {
            _dispatchSystem->Dispatch(DUpdatedPlayerProfile{.AvatarName = std::string(Str(item->NameKey())),
                                                            .AvatarId = item->Id(),
                                                            .PrevAvatarId = avatarId});
        }
    }
    if (record.profile_frame_id() != frameId) {
        _dispatchSystem->Dispatch(DPlayerProfileAction{Type::FrameChanged});
    }
}

void PlayerProfileEditPopupController::Finish() {
    _updateScrim.Release();
    // After `Shutdown` there is nothing left to close; the release above then runs a second time.
    if (IsShutdown()) {
        return;
    }
    Close();
}

}  // namespace Taviolo
