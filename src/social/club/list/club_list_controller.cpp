/*
 * Finds clubs page by page and lets the player open, join or leave a request with one of them.
 * Each search, filter or page change builds a FilterClubsRequest and goes through FindClubsAsync;
 * FoundClubs then fills _clubs, hands it to the view and prepares the request for the next page.
 * _thisPageRequest, _nextPageRequest and the stack _prevPages together say where the list stands,
 * and CreateContext hands them on so that Initialize can restore them later. Callbacks may come
 * after Shutdown, which clears _view, so they test it first.
 */
#include "social/club/list/club_list_controller.h"

#include "app/kit/action_popup/generic_action_popup_view_controller.h"
#include "engine/core/saturating.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/club_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/club/list/club_list_actions.h"
#include "social/club/list/club_list_filter_controller.h"
#include "social/club/list/club_list_item.h"
#include "social/club/list/club_list_view.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/model/club_extensions.h"
#include "social/club/services/club_service_utility.h"

namespace Taviolo {

class ClubAutoJoinPopupController;
// The popup request needs only the type's name for TypeOf, so a declaration is enough.
class ClubCreateController;

REGISTER_TYPE(ClubListController);

namespace {

using ButtonType = DGenericActionPopupButtonConfig::ButtonType;

constexpr int64_t SECONDS_PER_HOUR = 3600;

/// The policy filters in the order of their values, without the invalid one: index i stands for bit 2^i.
std::vector<Serverproto::ClubInvitePolicyFilter> PolicyFilters() {
    std::vector<Serverproto::ClubInvitePolicyFilter> filters;
    const auto* descriptor = Serverproto::ClubInvitePolicyFilter_descriptor();
    for (int index = 0; index < descriptor->value_count(); ++index) {
        const int value = descriptor->value(index)->number();
        // The invalid value must not take a place in the list: it would push the others along, and
        // index i would no longer stand for bit i when the popup's choice is turned back into a
        // policy.
        if (value != Serverproto::INVALID_INVITE_POLICY_FILTER) {
            filters.push_back(static_cast<Serverproto::ClubInvitePolicyFilter>(value));
        }
    }
    // The descriptor gives the values in the order they are declared, which need not be the order
    // of their numbers.
    std::ranges::sort(filters);
    return filters;
}

bool IsInRoster(const Serverproto::Club& club, std::string_view playerId) {
    return std::ranges::any_of(club.roster(),
                               [&](const auto& entry) { return entry.player().id() == playerId; });
}

}  // namespace

void ClubListController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto listContext = Cast<SocialGameState::ClubListContext>(context);
    // Null for a context of another kind, and the list then starts fresh. Clubs and page requests
    // are restored before the view loads, because ViewLoaded shows them and chooses its first
    // search by them.
    if (listContext) {
        _backFeature = listContext->BackFeature;
        if (listContext->HasClubs) {
            *_clubs = listContext->Clubs;
            _nextPageRequest = listContext->NextPageRequest;
            _thisPageRequest = listContext->ThisPageRequest;
            _prevPages = listContext->PrevPages;
        }
    }
    LoadAndRegisterView<ClubListView>({this, [this, context, listContext](const Ref<ClubListView>& view) {
                                           ViewLoaded(view, context, listContext);
                                       }});
}

void ClubListController::ViewLoaded(const Ref<ClubListView>& view,
                                    const Ref<GameStateTransitionContext>& context,
                                    const Ref<SocialGameState::ClubListContext>& listContext) {
    _view = view;
    // Restored clubs show at once, numbered from their place in the whole list, while the search
    // below asks for the same page again.
    _view->SetData(_clubs, PageStartIndex());
    const Serverproto::Player& player = _playerDc->Record();
    const bool isInClub = PlayerExtensions::IsInAnyClub(player);
    // The hours are widened before the multiplication, so it runs in 64 bits. A club created at
    // second 1000000 with a cooldown of 24 hours gives 86400 seconds, and the next may be created
    // after second 1086400. The saturating sum stops at the largest value instead of wrapping
    // round to an early time.
    const int64_t cooldownS =
        static_cast<int64_t>(_gamedataDc->Constants().CreateClubCooldownTimeHours()) * SECONDS_PER_HOUR;
    const DateTime createReady =
        Chronos::FromServerTimestampS(Saturating::Add<uint64_t>(player.create_club_timestamp(), cooldownS));
    _view->ShowCreateClubButton(!isInClub, createReady < Chronos::SyncedRealTimeUtc());
    _view->ShowAutoJoinClubButton(!isInClub && _gamedataDc->IsShowAutoJoin());
    _view->ShowPlayerClubButton(isInClub, player.club_name());
    _view->SetPrevPageButtonInteractable(!_prevPages.empty());
    _view->SetNextPageButtonInteractable(_nextPageRequest != nullptr);
    // A restored page repeats its own request, with the search text back in the field, so the rows
    // agree with the name shown. Otherwise the default search runs.
    if (listContext && _thisPageRequest) {
        _view->SetSearchText(listContext->SearchText);
        FindClubsAsync(_thisPageRequest);
    } else {
        FindClubsAsync(GetDefaultFilterRequest());
    }
    FeatureInitializeFinish(context);
    _clubListFilterController = Scope().Instantiate<ClubListFilterController>();
    _clubListFilterController->Initialize(GetClubPoliciesLocalized(), GetClubSortLocalized());
    _dispatchSystem->Dispatch(DSocialControllerInitialized{});
}

void ClubListController::Shutdown() {
    AFeatureController::Shutdown();
    if (_clubListFilterController) {
        // The member is already null when the filter controller's Shutdown runs, so nothing
        // reached from there finds it half closed.
        std::exchange(_clubListFilterController, nullptr)->Shutdown();
    }
    _view = nullptr;
}

void ClubListController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
}

// Adds up the clubs on the pages before this one. With 20 and 20 clubs behind it, the third page
// starts at index 40; on the first page the sum is 0. The stored counts are what each page really
// held, not the page size.
int ClubListController::PageStartIndex() const {
    int start = 0;
    for (const DClubPage& page : _prevPages) {
        start += page.NumClubs;
    }
    return start;
}

// The base for each new request made here. Callers overwrite policy, sort and name as needed,
// while full clubs stay included.
ClubListController::FilterRequest ClubListController::GetDefaultFilterRequest() const {
    auto request = NewMessage<Serverproto::FilterClubsRequest>();
    request->set_show_full_clubs(true);
    request->set_policy(static_cast<Serverproto::ClubInvitePolicyFilter>(_defaultPolicyFilter));
    request->set_sorttype(Serverproto::AVAILABLE_SLOTS_DESC);
    return request;
}

void ClubListController::FindClubsAsync(const FilterRequest& request, Action finished) {
    if (_view) {
        _view->ShowLoadingScrim(true);
        _view->ShowEmptySearchResultsLabel(false);
        _view->SetSearchInputInteractable(false);
        _view->SetNextPageButtonInteractable(false);
        _view->SetPrevPageButtonInteractable(false);
    }
    // Set before the answer comes: the next search by name and a step to the next page both read
    // it as the page now shown.
    _thisPageRequest = request;
    const auto found = [this, request, finished](const Message<Serverproto::FilterClubsResponse>& response) {
        FoundClubs(*request, *response);
        if (finished) {
            finished();
        }
    };
    const auto failed = [this, finished](int64_t errorCode) {
        FindFailed(errorCode);
        if (finished) {
            finished();
        }
    };
    // Runs for success and failure alike. It leaves the next page button off, since only
    // FoundClubs knows whether there is a next page.
    const auto done = [this] {
        if (!_view) {
            return;
        }
        _view->ShowLoadingScrim(false);
        _view->SetSearchInputInteractable(true);
        _view->SetPrevPageButtonInteractable(!_prevPages.empty());
    };
    // The scrim, the field and the pages stand for the search made last, whose own answer lifts them.
    const LatestChoice::Ticket search = _searchChoice.Choose();
    // A search that a later one has replaced is silenced, and so is any search once the controller
    // has shut down. An old answer thus cannot overwrite newer rows.
    _clubService->FilterClubs(request,
                              {.success = {this, found},
                               .failure = {this, failed},
                               .done = {this, done},
                               .silence = search.SilenceOnceLeft({this, &ClubListController::IsShutdown})});
}

void ClubListController::FoundClubs(const Serverproto::FilterClubsRequest& sent,
                                    const Serverproto::FilterClubsResponse& response) {
    if (!_view) {
        return;
    }
    *_clubs = ShareAll(response.clubs());
    _view->ShowEmptySearchResultsLabel(_clubs->empty());
    _view->SetData(_clubs, PageStartIndex());
    // Forgotten first, so a last page leaves no request behind. The next page repeats the policy,
    // sort and name that were sent with this one, not whatever the screen holds by now.
    _nextPageRequest = nullptr;
    if (response.has_next_page()) {
        auto next = GetDefaultFilterRequest();
        next->set_policy(sent.policy());
        next->set_sorttype(sent.sorttype());
        next->set_name(sent.name());
        // A page without clubs gives no last club: the next one then starts from the first.
        next->set_created_after_timestamp(
            response.clubs().empty() ? 0 : response.clubs().rbegin()->created_timestamp());
        // Steps by the page size, counted from the offset in the answer: an offset of 40 and a
        // page size of 20 ask for 60 next.
        next->set_offset(response.offset() + _gamedataDc->Constants().ClubFindPageSize());
        _nextPageRequest = next;
        _view->SetNextPageButtonInteractable(true);
    }
}

// Empties the list and drops the next page, but keeps _prevPages. If the second page fails, the
// player can still go back to the first.
void ClubListController::FindFailed(int64_t errorCode) {
    if (!_view) {
        return;
    }
    _clubs->clear();
    _view->ShowSearchFailedLabel();
    _view->SetData(_clubs, 0);
    _nextPageRequest = nullptr;
    LogError("error {0} finding clubs", errorCode);
}

void ClubListController::FindClubsByName(const std::string& searchString) {
    // The pages behind belong to the old search, and their counts would shift the numbering of the
    // new one.
    _prevPages.clear();
    auto request = GetDefaultFilterRequest();
    // The filter popup keeps its choice between openings, so a search keeps it too: the list answers to
    // what the screen shows, the name in the field and the choice in the popup.
    if (_thisPageRequest) {
        request->set_policy(_thisPageRequest->policy());
        request->set_sorttype(_thisPageRequest->sorttype());
    }
    request->set_name(searchString);
    request->set_created_after_timestamp(0);
    FindClubsAsync(request);
}

void ClubListController::FindClubsByNextPage() {
    if (!_nextPageRequest || !_thisPageRequest) {
        return;
    }
    // Pushed before the search starts, as FindClubsAsync replaces _thisPageRequest and the answer
    // replaces _clubs. Leaving a first page of 20 clubs makes PageStartIndex give 20 for the page
    // that follows.
    _prevPages.push_back(DClubPage{_thisPageRequest, static_cast<int32_t>(_clubs->size())});
    FindClubsAsync(_nextPageRequest);
}

void ClubListController::FindClubsByPrevPage() {
    if (_prevPages.empty()) {
        return;
    }
    // Copied before the pop, which destroys the element. Popping before the search also corrects
    // the numbering: with 20 and 20 behind, the third page starts at 40 and the second again at
    // 20.
    const DClubPage page = _prevPages.back();
    _prevPages.pop_back();
    FindClubsAsync(page.Request);
}

void ClubListController::HandleDispatchAction(DClubListViewAction action) {
    switch (action.ActionType) {
        case DClubListViewAction::Type::PlayerClub:
            LoadClubHub(_playerDc->Record().club_id());
            return;
        case DClubListViewAction::Type::CreateClub:
            _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ClubCreateController>()});
            return;
        case DClubListViewAction::Type::NextPage:
            FindClubsByNextPage();
            return;
        case DClubListViewAction::Type::PrevPage:
            FindClubsByPrevPage();
            return;
    }
}

void ClubListController::HandleDispatchAction(DClubListClubAction action) {
    if (!action.Club) {
        return;
    }
    switch (action.ActionType) {
        case DClubListClubAction::Type::GoToHub:
            LoadClubHub(action.Club->id());
            return;
        case DClubListClubAction::Type::SendJoinRequest:
            // This way of joining stays on the list. The action popup passes true and moves on to
            // the hub.
            JoinClub(action.Club, false);
            return;
        case DClubListClubAction::Type::CancelJoinRequest:
            CancelJoinClub(action.Club);
            return;
    }
}

void ClubListController::HandleDispatchAction(DClubListSearchAction action) {
    FindClubsByName(action.SearchInput);
}

void ClubListController::HandleDispatchAction(DClubListItemClickedAction action) {
    if (action.Club) {
        ShowActionPopup(action.Club, action.ClickedItem);
    }
}

void ClubListController::HandleDispatchAction(DPlayerClubChangedAction action) {
    if (!_view || !action.Club) {
        return;
    }
    // Swaps in the changed club where the page holds it and draws the list again. A club on
    // another page changes nothing here.
    for (auto& club : *_clubs) {
        if (club->id() == action.Club->id()) {
            club = action.Club;
            _view->SetData(_clubs, PageStartIndex());
            return;
        }
    }
}

void ClubListController::HandleDispatchAction(DClubListFilterAction action) {
    // The index becomes a single bit: 0 gives 1, 3 gives 8. Indexes stop at 30, as a shift by 31
    // would reach the sign bit of an int. Both -1 and anything out of range fall back to the
    // default policy.
    const int policy = action.FilterIndex == -1                             ? _defaultPolicyFilter
                       : action.FilterIndex >= 0 && action.FilterIndex < 31 ? 1 << action.FilterIndex
                                                                            : _defaultPolicyFilter;
    Serverproto::FindClubSortType sort =
        _thisPageRequest ? _thisPageRequest->sorttype() : Serverproto::AVAILABLE_SLOTS_DESC;
    // An index that is no sort type keeps the sort of the current page.
    if (Serverproto::FindClubSortType_IsValid(action.SortIndex)) {
        sort = static_cast<Serverproto::FindClubSortType>(action.SortIndex);
    }
    _prevPages.clear();
    auto request = GetDefaultFilterRequest();
    request->set_policy(static_cast<Serverproto::ClubInvitePolicyFilter>(policy));
    request->set_sorttype(sort);
    // The field keeps its text, so the filtered list keeps to it: a list of every club under a name in the
    // search field would read as that name's clubs.
    if (_view) {
        request->set_name(_view->SearchText());
    }
    FindClubsAsync(request);
}

void ClubListController::ShowActionPopup(const Message<Serverproto::Club>& clickedClub,
                                         const Ref<ClubListItem>& clickedItem) {
    const Serverproto::Player& player = _playerDc->Record();
    const bool isInClub = PlayerExtensions::IsInAnyClub(player);
    const bool isInRoster = IsInRoster(*clickedClub, player.id());
    const auto invite = _clubDc->GetClubInvite(clickedClub->id());
    // Joining asks for no club, no invite or request pending, a high enough level and no place in
    // the roster. Cancelling needs a pending request that the player sent. One wants no invite and
    // the other wants one, so the two buttons never appear together.
    const bool mayJoin =
        !isInClub && !invite && player.level() >= clickedClub->settings().level_requirement() && !isInRoster;
    const Serverproto::ClubInvitePolicy policy = clickedClub->settings().invite_policy();
    const bool canCancel = !isInClub && invite && invite->sender_id() == player.id() && !isInRoster;

    const std::string clubId = clickedClub->id();
    std::vector<DGenericActionPopupButtonConfig> buttons;
    buttons.push_back({.Type = ButtonType::Standard,
                       .LocalizationKey = "CLUB_HUB_BUTTON",
                       .ClickAction = {this, [this, clubId] { LoadClubHub(clubId); }}});
    if (mayJoin &&
        (policy == Serverproto::OPEN_INVITE_POLICY || policy == Serverproto::REQUEST_INVITE_POLICY)) {
        buttons.push_back({.Type = ButtonType::Action,
                           .LocalizationKey = policy == Serverproto::OPEN_INVITE_POLICY
                                                  ? "CLUB_JOIN_BUTTON"
                                                  : "CLUB_JOIN_REQUEST_BUTTON",
                           .ClickAction = {this, [this, clickedClub] { JoinClub(clickedClub, true); }},
                           .RequireConfirmation = true});
    }
    if (canCancel) {
        buttons.push_back({.Type = ButtonType::Negative,
                           .LocalizationKey = "CLUB_JOIN_CANCEL_BUTTON",
                           .ClickAction = {this, [this, clickedClub] { CancelJoinClub(clickedClub); }},
                           .RequireConfirmation = true});
    }
    // With the hub as the only choice there is nothing to ask, so it opens directly. A player of
    // level 12 facing a requirement of 15, with no request to cancel, goes straight to the hub.
    if (buttons.size() == 1) {
        LoadClubHub(clubId);
        return;
    }
    const Ref<RectTransform> popper = clickedItem ? clickedItem->GetRectTransform() : nullptr;
    const Ref<RectTransform> bounds = _view ? _view->ListBounds() : nullptr;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<GenericActionPopupViewController>(),
        New<GenericActionPopupViewController::Context>(popper, std::move(buttons), bounds,
                                                       GenericActionPopupViewDirection::ToRight)});
}

void ClubListController::JoinClub(const Message<Serverproto::Club>& club, bool thenGoToHub) {
    Action done = nullptr;
    if (thenGoToHub) {
        // Keeps the id rather than the club, which is all the hub needs once the join is done.
        done = {this, [this, clubId = club->id()] { LoadClubHub(clubId); }};
    }
    _clubServiceUtility->JoinClub(*club, {this, &ClubListController::IsShutdown}, done);
}

void ClubListController::CancelJoinClub(const Message<Serverproto::Club>& club) {
    _clubServiceUtility->CancelJoinClub(*club, {this, &ClubListController::IsShutdown}, nullptr);
}

void ClubListController::LoadClubHub(const std::string& clubId) {
    _dispatchSystem->Dispatch(DLoadSocialFeatureAction{
        SocialGameState::Feature::ClubHub,
        New<SocialGameState::ClubHubContext>(clubId, ClubHubRosterSortMode::Default)});
}

void ClubListController::ShowClubAutoJoinPopUp(bool show) {
    // Only asks to open the popup: false does nothing, and so does true while a lock on joining
    // has a time set.
    if (show && !_clubServiceUtility->GetJoiningLockedUntilTime()) {
        _dispatchSystem->Dispatch(DAutoJoinPopUp{});
    }
}

std::vector<std::string> ClubListController::GetClubPoliciesLocalized() {
    std::vector<std::string> names;
    // Keeps the order of PolicyFilters, because the popup returns a position in this list and the
    // filter action turns that position into a bit.
    for (const auto filter : PolicyFilters()) {
        names.push_back(_lm->Localize(ClubExtensions::GetLocalizationKey(filter)));
    }
    return names;
}

std::vector<std::string> ClubListController::GetClubSortLocalized() {
    // The filter action casts the chosen position straight to FindClubSortType, so a key's place
    // here has to equal the value of its sort type.
    static constexpr std::array KEYS{"CLUB_SORT_TYPE_AVAIL_SLOTS_DESC",  "CLUB_SORT_TYPE_AVAIL_SLOTS_ASC",
                                     "CLUB_SORT_TYPE_ALPHABETICAL_DESC", "CLUB_SORT_TYPE_ALPHABETICAL_ASC",
                                     "CLUB_SORT_TYPE_LEVEL_REQ_DESC",    "CLUB_SORT_TYPE_LEVEL_REQ_ASC"};
    std::vector<std::string> names;
    for (const char* key : KEYS) {
        names.push_back(_lm->Localize(key));
    }
    return names;
}

std::vector<std::string> ClubListController::GetClubTypesLocalized() {
    return {_lm->Localize("CLUB_TYPE_SOCIAL"), _lm->Localize("CLUB_TYPE_COMPETETIVE")};
}

void ClubListController::HandleBackButton(const Ref<UI::AView>& view) {
    // Set only when the context named a feature to return to; without one the base class handles
    // the button.
    if (_backFeature) {
        _dispatchSystem->Dispatch(*_backFeature);
        return;
    }
    AFeatureController::HandleBackButton(view);
}

// The counterpart of Initialize: it carries the rows, the requests and the pages behind, so the
// list can be opened again on the same page. The search text is empty once the view is gone.
Ref<GameStateTransitionContext> ClubListController::CreateContext() {
    return New<SocialGameState::ClubListContext>(_view ? _view->SearchText() : std::string(), *_clubs,
                                                 _nextPageRequest, _thisPageRequest, _prevPages);
}

}  // namespace Taviolo
