/*
 * Lets the player pick a friend or club mate for a store gift and then starts the purchase.
 * Initialize loads the view and gathers the recipients side by side, club mates first and friends
 * after them, and shows the list when both jobs are done. A pick is sent to the player service,
 * whose answer carries the gift id that goes into the Buy action. A scrim covers the wait for that
 * answer, and both the end of the call and Shutdown release it.
 */
#include "social/friends/gift/friends_gift_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/time/chronos.h"
#include "net/services/club_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/friends/gift/friends_gift_view.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"

namespace Taviolo {

REGISTER_TYPE(FriendsGiftController);

void FriendsGiftController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Created before the jobs start, because the selection handler and Shutdown use it without a
    // null check.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadView<FriendsGiftView>({this, [this, done](Ref<FriendsGiftView> view) {
                                                  _view = view;
                                                  done();
                                              }});
               }});
    jobs->Add({this, [this](Action done) { BuildRecipients(done); }});
    jobs->Execute({this, [this, completed] {
                       // Only a missing view stops the popup. Failed fetches are logged, and the
                       // list is shown with whoever was gathered, possibly no one.
                       if (!_view) {
                           LogError("unable to initialize friends gift controller");
                           completed();
                           Close();
                           return;
                       }
                       _view->SetData(_recipients);
                       _view->Show(true);
                       completed();
                   }});
}

// Compares player ids by a walk through the list, so it finds only entries already added. That is
// why the order of the fetches matters.
bool FriendsGiftController::IsListed(const std::string& playerId) const {
    return Lists::Any(_recipients, [&](const auto& entry) { return entry->Id() == playerId; });
}

// With a roster of A, B and the player, and friends B and C, the list becomes A, B, C: the player
// is skipped, and B is not added again as a friend.
void FriendsGiftController::BuildRecipients(Action finished) {
    const std::string clubId = _playerDc->Record().club_id();
    // Without a club there is no roster to ask for, so the friends are fetched at once and take
    // over the finished callback.
    if (clubId.empty()) {
        FetchFriends(std::move(finished));
        return;
    }
    auto request = NewMessage<Serverproto::ClubRequest>();
    request->set_id(clubId);
    _clubService->GetClub(request,
                          {.success = {this,
                                       [this, finished](const Message<Serverproto::ClubResponse>& response) {
                                           for (const auto& entry : response->club().roster()) {
                                               // The roster holds the player too, who cannot be the
                                               // receiver of their own gift.
                                               if (entry.player().id() == _playerDc->Record().id()) {
                                                   continue;
                                               }
                                               // A club mate is wrapped in a Friend message with
                                               // the friend status, so that the list handles both
                                               // kinds of recipient as one type.
                                               auto mate = NewMessage<Serverproto::Friend>();
                                               *mate->mutable_profile() = entry.player();
                                               mate->set_status(Serverproto::FRIEND_STATUS_FRIEND);
                                               _recipients.push_back(New<FriendGiftListItemData>(mate));
                                           }
                                           // Friends are asked for only after the roster is in the
                                           // list, as IsListed has to see the club mates. The job
                                           // ends when this second call does.
                                           FetchFriends(finished);
                                       }},
                           .failure = {this,
                                       [this, clubId, finished](int64_t code) {
                                           LogError("failed to fetch club {0}, error {1}", clubId, code);
                                           finished();
                                       }},
                           .silence = {this, &FriendsGiftController::IsShutdown}});
}

// Finished is handed over as the call's done step and not called in the success handler, so it has
// to be passed on exactly once.
void FriendsGiftController::FetchFriends(Action finished) {
    _playerService->FriendsList(
        NewMessage<Serverproto::FriendsListRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::FriendsListResponse>& response) {
                         for (const auto& entry : ShareAll(response->friends())) {
                             // A store gift is for a friend or a club mate: a request either way that is not
                             // yet answered makes no one a recipient.
                             if (entry->status() == Serverproto::FRIEND_STATUS_FRIEND &&
                                 !IsListed(entry->profile().id())) {
                                 // Added behind the club mates, in the order of the answer.
                                 _recipients.push_back(New<FriendGiftListItemData>(entry));
                             }
                         }
                     }},
         .failure = {this,
                     [this](int64_t code) { LogError("failed to fetch friends list, error {0}", code); }},
         .done = std::move(finished),
         .silence = {this, &FriendsGiftController::IsShutdown}});
}

void FriendsGiftController::HandleDispatchAction(DFriendGiftListItemAction action) {
    // Each pointer on the way to the receiver and the product is checked here, so the code below
    // and the success handler can use the context's item data directly.
    if (action.ActionType != DFriendGiftListItemAction::Type::SelectFriend || !action.Item ||
        !action.Item->Data() || !_context || !_context->ItemData) {
        return;
    }
    _receiverId = action.Item->Data()->Id();
    // The list already leaves the player out of the roster; this check also covers an entry that
    // came in with the friends.
    if (_receiverId == _playerDc->Record().id()) {
        LogError("selecting self to gift is not allowed");
        return;
    }
    // Asked before the scrim is taken, so returning here leaves nothing to release.
    if (!_guard->IsSure()) {
        return;
    }
    auto request = NewMessage<Serverproto::FriendGiftSelectRequest>();
    // The sender is filled in only when a player is loaded; otherwise the field stays unset.
    if (_playerDc->Player()) {
        request->set_sender_id(_playerDc->Record().id());
    }
    request->set_receiver_id(_receiverId);
    request->set_product_id(_context->ItemData->PlatformIapProductId);
    // Taken just before the call, so no second pick comes in while the first is unanswered. The
    // done step below releases it after a success or a failure.
    _selectScrim.Take(_dispatchSystem.Get());
    // The handler gets its own copy, because _receiverId is overwritten by each later pick and the
    // log has to name the receiver of this request.
    const std::string receiverId = _receiverId;
    _playerService->FriendGiftSelect(
        request,
        {.success = {this,
                     [this, receiverId](const Message<Serverproto::FriendGiftSelectResponse>& response) {
                         // The gift id from the answer ties the purchase to the chosen receiver,
                         // so Buy cannot be dispatched before the answer is in. The view is named
                         // as its owner.
                         _dispatchSystem->Dispatch(DStoreItemAction{.ActionType = DStoreItemAction::Type::Buy,
                                                                    .ItemData = _context->ItemData,
                                                                    .GiftId = response->gift_id(),
                                                                    .OwnerIdentifier = _view});
                         // Logged before Close, while the context that supplies the item id is
                         // still in use.
                         LogGiftSent(receiverId);
                         Close();
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("Failed to select friend for FriendGift");
                         // No purchase starts: the player hears why the gift did not go on.
                         _guard->Refused(code);
                     }},
         .done = {this, [this] { _selectScrim.Release(); }},
         .silence = {this, &FriendsGiftController::IsShutdown}});
}

void FriendsGiftController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _selectScrim.Release();
    // The guard exists only after Initialize, so Shutdown relies on that having run. It is shut
    // down ahead of the base class.
    _guard->Shutdown();
    APopupController::Shutdown();
}

// Reads the context's item without a check of its own; the selection handler has already made sure
// that the item data is there.
void FriendsGiftController::LogGiftSent(const std::string& receiverId) const {
    const DateTime now = Chronos::ToLocalTime(Chronos::CurrentRealTimeUtc());
    // The event name is the year in four digits followed by the month in two, so month 3 is
    // written 03. Both come from local time, which near the turn of a month can differ from UTC.
    DKelvoSdkLogEventAction event{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                  .Name = Format("{0:0000}{1:00}", now.Year(), now.Month()),
                                  .St1 = "ECO",
                                  .St2 = "GIFT_SEND",
                                  .St3 = "FRIENDS_GIFT"};
    // The item goes in by its store item id, unlike the selection request, which names the
    // platform product.
    event.Data["ITEM_ID"] = std::to_string(_context->ItemData->Item->id());
    event.Data["TARGET_PLAYER"] = receiverId;
    event.Data["SENDER_PLAYER"] = _playerDc->Record().id();
    _dispatchSystem->Dispatch(event);
}

}  // namespace Taviolo
