/*
 * Runs the list of club requests: it loads the view, takes the club from the context or fetches
 * it, builds sorted rows and then reacts to the actions that rows, view and services dispatch. The
 * rows live in one vector that the view shares through a shared_ptr, so a change made here is at
 * once visible there. Each change to that vector must therefore be followed by ShowData, which
 * makes the view split and count the rows anew. Donating and fulfilling go through
 * ClubServiceUtility, and rows are dropped when the outcome comes back or their timer runs out.
 */
#include "social/club/requests/club_item_donate_controller.h"

#include <algorithm>

#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "net/services/club_service.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/requests/club_item_donate_view.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"
#include "store/item_find/item_find_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubItemDonateController);

using Controller = ClubItemDonateController;

// The two kinds of request keep their expiry in differently named fields, both in server seconds.
// These overrides give the filter and the sort one common form.
DateTime Controller::ClubItemRequestModel::Expiry() const {
    return Chronos::FromServerTimestampS(Data->expiry());
}

DateTime Controller::ClubSupportRequestModel::Expiry() const {
    return Chronos::FromServerTimestampS(Data->expiry_timestamp());
}

// A strict ordering, as the sort requires: two equal rows are not less than each other either way
// round. The player's own request that ends at 18:00 comes before a mate's that ends at 12:00, and
// among mates 12:00 comes before 15:00.
bool Controller::SortClubRequests(const AClubRequestModel& left, const AClubRequestModel& right) {
    if (left.IsLocalPlayer != right.IsLocalPlayer) {
        return left.IsLocalPlayer;
    }
    return left.Expiry() < right.Expiry();
}

Controller::Requests Controller::BuildRequests(const Serverproto::Club& club, const std::string& playerId,
                                               DateTime now, DateTime& latestCreatedItemRequest) {
    Requests requests;
    requests.reserve(static_cast<size_t>(club.item_requests_size() + club.support_requests_size()));
    // Stays at the minimum when there is no live item request. Expired requests and support
    // requests don't count towards it.
    latestCreatedItemRequest = DateTime::Min();
    for (const auto& request : ShareAll(club.item_requests())) {
        const auto model = New<ClubItemRequestModel>(request, request->owner().id() == playerId);
        // A request that ends exactly now is already left out.
        if (model->Expiry() <= now) {
            continue;
        }
        requests.push_back(model);
        latestCreatedItemRequest =
            std::max(latestCreatedItemRequest, Chronos::FromServerTimestampS(request->created()));
    }
    for (const auto& request : ShareAll(club.support_requests())) {
        const auto model = New<ClubSupportRequestModel>(request, request->owner().id() == playerId);
        if (model->Expiry() <= now ||
            request->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED) {
            continue;
        }
        requests.push_back(model);
    }
    // Stable, so rows with the same owner side and expiry keep the club's order, item requests
    // before support requests.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const auto& left, const auto& right) { return SortClubRequests(*left, *right); });
    return requests;
}

void Controller::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const std::string clubId = _playerDc->Record().club_id();
    if (clubId.empty()) {
        FeatureInitializeFailed("Failed to init club item donate controller.  Player is not in a club");
        return;
    }
    // The view and, where needed, the club are separate jobs. InitializeFeature needs both, so it
    // is called only from the executor's completion callback.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) {
                   LoadAndRegisterView<ClubItemDonateView>(
                       {this, [this, loaded](const Ref<ClubItemDonateView>& view) {
                            _view = view;
                            loaded();
                        }});
               }});
    // A context that already carries the club saves the fetch. Any other context, or one with an
    // empty club, leads to the request below.
    const auto requests = Cast<SocialGameState::ClubRequestsContext>(context);
    if (requests && requests->Club) {
        _club = requests->Club;
    } else {
        jobs->Add({this, [this, clubId](Action fetched) {
                       auto request = NewMessage<Serverproto::ClubRequest>();
                       request->set_id(clubId);
                       _clubService->GetClub(request,
                                             {.success = {this,
                                                          [this](const auto& response) {
                                                              if (response->has_club()) {
                                                                  _club = Share(response->club());
                                                              }
                                                          }},
                                              .failure = {this,
                                                          [this, clubId](int64_t code) {
                                                              // A failure is only logged here. _club then stays
                                                              // null, and the check after the jobs turns that into
                                                              // a failed initialization, as it does for a response
                                                              // without a club.
                                                              LogError("failed to fetch club {0}, error {1}",
                                                                       clubId, code);
                                                          }},
                                              .done = fetched,
                                              .silence = {this, &Controller::IsShutdown}});
                   }});
    }
    jobs->Execute({this, [this, context] {
                       if (!_club) {
                           FeatureInitializeFailed("Club is null for item donate");
                           return;
                       }
                       InitializeFeature(context);
                   }});
}

void Controller::InitializeFeature(const Ref<GameStateTransitionContext>& context) {
    // BuildRequests fills this in beside the rows. The rows are assigned into the existing vector
    // rather than a new one, so the shared pointer handed to the view stays the same.
    DateTime latestCreated;
    *_clubRequests =
        BuildRequests(*_club, _playerDc->Record().id(), Chronos::SyncedRealTimeUtc(), latestCreated);
    if (_view) {
        _view->SetData(_clubRequests);
        // Comes after SetData because it binds the rows again, now with the right donation count
        // and reset time.
        _view->SetDonationCountAndResetTime(_playerDc->ClubItemDonationsRemaining(),
                                            _playerDc->ClubItemDonationsResetTime());
    }
    _dispatchSystem->Dispatch(DClubItemRequestSeenAction{latestCreated});
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DSocialControllerInitialized{});
}

void Controller::TickUpdate() {
    AFeatureController::TickUpdate();
    // The day's donations all given, the rows wait for the new day's: once it has begun, its count and the
    // requests are read again, once for each day, rather than on the next visit.
    const DateTime reset = _playerDc->ClubItemDonationsResetTime();
    // With no donations left and a reset at 06:00, the first tick after 06:00 starts the read.
    // Storing that reset before the call keeps the following ticks from starting it again; only a
    // different reset time can.
    if (_club && _playerDc->ClubItemDonationsRemaining() == 0 && reset != _donationsReadAgainFor &&
        reset < Chronos::SyncedRealTimeUtc()) {
        _donationsReadAgainFor = reset;
        // Raised before the call, so that the handler of DHomeClubDonationsResponse lets unseen
        // requests in while the read is under way. The callback lowers it whatever result it is
        // given.
        _isReadingTheNewDay = true;
        _clubServiceUtility->ReadClubHelpAgain({this, [this](bool) { _isReadingTheNewDay = false; }});
    }
    if (_view) {
        _view->TickUpdate();
    }
}

// Hands on the club already held, so that an Initialize given this context needs no fetch.
// ReloadState passes none, precisely to get a fresh one.
Ref<GameStateTransitionContext> Controller::CreateContext() {
    return New<SocialGameState::ClubRequestsContext>(_club);
}

void Controller::ReloadState() {
    EnterState<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
}

void Controller::ShowData() {
    if (_view) {
        _view->SetData(_clubRequests);
    }
}

// Matches the model object, not its id. After a rebuild the rows are new objects, so a model from
// before it removes nothing. Callers must follow up with ShowData.
void Controller::Remove(const Ref<AClubRequestModel>& request) {
    std::erase(*_clubRequests, request);
}

void Controller::HandleDispatchAction(DClubItemDonateListItemAction action) {
    if (!action.ItemRequest) {
        return;
    }
    switch (action.ActionType) {
        case DClubItemDonateListItemAction::Type::Find:
            EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.ItemRequest->ItemId()));
            return;
        case DClubItemDonateListItemAction::Type::Expired:
            Remove(action.ItemRequest);
            ShowData();
            return;
        case DClubItemDonateListItemAction::Type::Clicked:
            // The count is looked up again at the tap, since the row's button shows the state of
            // its last binding. This handler leaves the rows alone; DClubItemDonatedAction updates
            // them.
            if (_playerDc->GetItemCount(action.ItemRequest->ItemId()) > 0) {
                _clubServiceUtility->DonateItem(action.ItemRequest->Data, {this, &Controller::IsShutdown},
                                                nullptr);
            } else {
                _dispatchSystem->Dispatch(
                    DAlertTextAction{.Text = _lm->Localize("CLUB_DONATE_ITEM_FAILED_LACK_ITEM"),
                                     .Config = DAlertTextViewConfig::Negative});
            }
            return;
    }
}

void Controller::HandleDispatchAction(DClubItemDonatedAction action) {
    if (!action.ItemRequest) {
        return;
    }
    // Comparing sizes tells whether a row went, so that the view is only given new data when
    // needed.
    const size_t before = _clubRequests->size();
    // Only a request that is now full goes: at 4 of 5 the row stays, at 5 of 5 it is erased.
    // Support rows fail the cast and are kept.
    std::erase_if(*_clubRequests, [&](const Ref<AClubRequestModel>& request) {
        const auto item = Cast<ClubItemRequestModel>(request);
        return item && item->Id() == action.ItemRequest->id() &&
               item->DonationCount() == item->DonationCapacity();
    });
    if (_clubRequests->size() != before) {
        ShowData();
    }
    if (_view) {
        // Binding again also brings the new count into a row that stayed. It precedes the
        // animation, which looks the row up by id and plays nothing if the row was just erased.
        _view->SetDonationCountAndResetTime(_playerDc->ClubItemDonationsRemaining(),
                                            _playerDc->ClubItemDonationsResetTime());
        _view->PlayDonateAnimation(*action.ItemRequest);
    }
}

void Controller::HandleDispatchAction(DClubSupportRequestListItemAction action) {
    const auto request = action.SupportRequest;
    if (!request) {
        return;
    }
    if (action.ActionType == DClubSupportRequestListItemAction::Type::Expired) {
        RemoveSupportRequest(request, false);
        return;
    }
    // The row stays until the service reports back: the first callback removes it with an
    // acknowledgement, the second reloads the whole state. The lambda holds the request, so it
    // lives until then.
    _clubServiceUtility->FulfillSupportRequest(
        request->Data, {this, &Controller::IsShutdown},
        {this, [this, request] { RemoveSupportRequest(request, true); }}, {this, &Controller::ReloadState});
}

void Controller::HandleDispatchAction(DClubItemDonateViewAction action) {
    if (action.ActionType != DClubItemDonateViewAction::Type::FulfillAllClubSupport) {
        return;
    }
    std::vector<Message<Serverproto::ClubSupportRequest>> others;
    for (const auto& request : *_clubRequests) {
        const auto support = Cast<ClubSupportRequestModel>(request);
        // The player's own support requests are never sent, which matches what
        // RemoveAllSupportRequests later keeps.
        if (support && !support->IsLocalPlayer) {
            others.push_back(support->Data);
        }
    }
    _clubServiceUtility->FulfillAllSupportRequests(others, {this, &Controller::IsShutdown},
                                                   {this, &Controller::RemoveAllSupportRequests},
                                                   {this, &Controller::ReloadState});
}

void Controller::HandleDispatchAction(DHomeClubDonationsResponse action) {
    if (!_club) {
        return;
    }
    // The club's requests read again, as after help whose answer never came: the rows take the server's
    // counts, and those it no longer has go. The list still only shrinks, but for a new day's read, which
    // brings the mates' requests of that day.
    auto club = NewMessage<Serverproto::Club>();
    // A full copy keeps the club's other fields, and only the two request lists are replaced. The
    // old club object is left untouched for anyone who still holds it, such as a context from
    // CreateContext.
    club->CopyFrom(*_club);
    club->mutable_item_requests()->Clear();
    club->mutable_support_requests()->Clear();
    for (const auto& request : action.ItemRequests) {
        *club->add_item_requests() = *request;
    }
    for (const auto& request : action.SupportRequests) {
        *club->add_support_requests() = *request;
    }
    _club = club;
    DateTime latestCreated;
    Requests fresh =
        BuildRequests(*_club, _playerDc->Record().id(), Chronos::SyncedRealTimeUtc(), latestCreated);
    // Must run before the vector is replaced, as it compares against the rows now shown. With A
    // and B shown and A, B and C in the response, C is dropped on an ordinary read but kept on a
    // new day's.
    std::erase_if(fresh, [this](const Ref<AClubRequestModel>& request) {
        return !_isReadingTheNewDay &&
               std::ranges::none_of(*_clubRequests, [&](const Ref<AClubRequestModel>& shown) {
                   return shown->Id() == request->Id();
               });
    });
    *_clubRequests = std::move(fresh);
    ShowData();
    if (_view) {
        _view->SetDonationCountAndResetTime(_playerDc->ClubItemDonationsRemaining(),
                                            _playerDc->ClubItemDonationsResetTime());
    }
}

// Serves both ends of a support row: one that expires goes silently, one that was fulfilled also
// brings an acknowledgement.
void Controller::RemoveSupportRequest(const Ref<ClubSupportRequestModel>& request, bool fulfilled) {
    Remove(request);
    ShowData();
    if (fulfilled) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = _lm->Localize("CLUB_SUPPORT_FULFILL_ACKNOWLEDGED")});
    }
}

void Controller::RemoveAllSupportRequests() {
    const std::string playerId = _playerDc->Record().id();
    std::erase_if(*_clubRequests, [&](const Ref<AClubRequestModel>& request) {
        // Owner ids are compared in the same way as when BuildRequests sets IsLocalPlayer, so item
        // rows and the player's own support rows stay.
        return Cast<ClubSupportRequestModel>(request) && request->Owner().id() != playerId;
    });
    ShowData();
    _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize("CLUB_SUPPORT_FULFILL_ACKNOWLEDGED")});
}

}  // namespace Taviolo
