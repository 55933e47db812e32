/*
 * Shows a page of clubs with its search field, page buttons and joining cooldown, and turns the
 * player's input into dispatched actions. It runs no search itself: SetData hands it a page and
 * the setters tell it which controls to show or enable. The scroll list calls back into
 * InitializeItem and BindItem to build its rows from that page. TickUpdate has to be called
 * regularly for the list and the cooldown to advance.
 */
#include "social/club/list/club_list_view.h"

#include "app/kit/input/kept_drafts.h"
#include "app/kit/input/refused_input.h"
#include "app/kit/input/search_note.h"
#include "engine/text/literal_text.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_actions.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/club/list/club_list_actions.h"
#include "social/club/list/club_list_item.h"
#include "social/club/services/club_service_utility.h"

namespace Taviolo {

class ClubAutoJoinPopupController;

REGISTER_VIEW(ClubListView);

namespace {

/// The search field takes anything but control characters.
char32_t DropControlCharacters(const std::string&, int, char32_t added) {
    // Tab (0x09) and newline (0x0a) are below 0x20 and give 0, as does delete (0x7f); a space
    // (0x20) or an accented letter comes back unchanged.
    return added < 0x20 || added == 0x7f ? 0 : added;
}

/// The search's text, kept while the player is elsewhere.
constexpr const char* SEARCH_DRAFT = "clubs.search";
/// Said under a search that matched no club.
constexpr std::string_view NO_CLUBS_FOUND_KEY = "CLUB_LIST_NO_CLUBS_FOUND";

}  // namespace

void ClubListView::ViewAssetLoaded() {
    using enum DClubListViewAction::Type;
    const auto& fields = Fields();
    // Builds a click handler that sends one fixed type, captured by value because the handler
    // outlives this method.
    const auto report = [this](DClubListViewAction::Type type) {
        return Action{this, [this, type] { _dispatchSystem->Dispatch(DClubListViewAction{type}); }};
    };
    fields.PlayerClubButton->Clicked.Add(report(PlayerClub));
    fields.CreateClubButton->Clicked.Add({this, &ClubListView::CreateClubClicked});
    // A page button at the end of the pages takes the tap to say that it is the end.
    const auto page = [this](DClubListViewAction::Type type, const char* endKey) {
        // The handler fetches the fields again when it runs, and endKey may be kept as a bare
        // pointer because the callers pass string literals.
        return Action{this, [this, type, endKey] {
                          const auto& fields = Fields();
                          const Ref<Button>& button =
                              type == NextPage ? fields.NextPageButton : fields.PrevPageButton;
                          // Checked at the time of the tap, so the same handler serves while
                          // SetNextPageButtonInteractable and SetPrevPageButtonInteractable switch
                          // the buttons on and off.
                          if (button->IsInteractable()) {
                              _dispatchSystem->Dispatch(DClubListViewAction{type});
                          } else {
                              _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(endKey)});
                          }
                      }};
    };
    fields.NextPageButton->Clicked.Add(page(NextPage, "CLUB_LIST_LAST_PAGE"));
    fields.PrevPageButton->Clicked.Add(page(PrevPage, "CLUB_LIST_FIRST_PAGE"));
    fields.AutoJoinClub->Clicked.Add(
        {this,
         [this] { _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ClubAutoJoinPopupController>()}); }});
    fields.ClubFilterButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DClubListFilterRequestAction{}); }});
    fields.SearchInput->ValidateInput = {Unowned, &DropControlCharacters};
    RefusedInput::Tell(*fields.SearchInput, this, _dispatchSystem, _lm);
    _drafts->Follow(*fields.SearchInput, this, SEARCH_DRAFT);
    fields.SearchInput->Submitted.Add(
        {this, [this](const std::string& text) { _dispatchSystem->Dispatch(DClubListSearchAction{text}); }});
    // Registers the row callbacks only; the list gets its row count in SetData.
    fields.ClubsScrollRect->Initialize<ClubListItem>({this, &ClubListView::BindItem},
                                                     {this, &ClubListView::InitializeItem});
}

// Undoes the subscriptions of ViewAssetLoaded, so a handler added there needs its removal here.
void ClubListView::ViewShuttingDown() {
    const auto& fields = Fields();
    fields.PlayerClubButton->Clicked.Clear();
    fields.CreateClubButton->Clicked.Clear();
    fields.NextPageButton->Clicked.Clear();
    fields.PrevPageButton->Clicked.Clear();
    fields.AutoJoinClub->Clicked.Clear();
    fields.ClubFilterButton->Clicked.Clear();
    fields.SearchInput->Submitted.Clear();
    // Removes just the listeners that belong to this view, where the events above are cleared
    // whole.
    fields.SearchInput->ValueChanged.RemoveAllOf(this);
    fields.ClubsScrollRect->Shutdown();
}

void ClubListView::InitializeItem(const Ref<ClubListItem>& item) {
    item->Initialize(WidgetDependencies(), _gamedataDc->Constants().ClubMaxRosterSize());
}

void ClubListView::BindItem(const Ref<ClubListItem>& item, int index) {
    const auto& club = At(*_clubs, index);
    const Serverproto::Player& player = _playerDc->Record();
    // The index counts within the page while the rank counts across pages from 1: with 20 clubs on
    // earlier pages, index 0 is ranked 21. A club without a matching avatar item passes null, and
    // the row hides its icon.
    item->SetData(club, index + _pageStartIndex + 1,
                  _gamedataDc->GetInventoryItem(club->settings().avatar_id()), player.level());
    item->ShowMemberIndicator(player.club_id() == club->id());
}

void ClubListView::SetData(std::shared_ptr<Clubs> clubs, int pageStartIndex) {
    // The vector is shared, not copied, and null becomes an empty page so that the code below and
    // BindItem can dereference it.
    _clubs = clubs ? std::move(clubs) : std::make_shared<Clubs>();
    _pageStartIndex = pageStartIndex;
    // Set after the clubs and the start index, since BindItem reads both for the rows this count
    // calls for.
    Fields().ClubsScrollRect->SetDataCount(static_cast<int>(_clubs->size()));
    // The lock is looked up on each SetData and not in TickUpdate, so one that begins in between
    // shows with the next page set.
    if (const std::optional<DateTime> lockedUntil = _clubServiceUtility->GetJoiningLockedUntilTime()) {
        Fields().CooldownArea->SetActive(true);
        _joinClubCooldownTimer = New<TimerLabel>(Fields().ClubCooldownLabel, WidgetDependencies());
        _joinClubCooldownTimer->SetExpireTimeUtc(*lockedUntil);
        // Ticked at once instead of leaving the new label to the next TickUpdate.
        _joinClubCooldownTimer->TickUpdate();
    } else {
        _joinClubCooldownTimer = nullptr;
        Fields().CooldownArea->SetActive(false);
    }
}

void ClubListView::TickUpdate() {
    // Stays ahead of the early return below, or the list would stop ticking whenever no cooldown
    // runs.
    Fields().ClubsScrollRect->TickUpdate();
    if (!_joinClubCooldownTimer) {
        return;
    }
    _joinClubCooldownTimer->TickUpdate();
    if (_joinClubCooldownTimer->HasExpired()) {
        // Dropping the timer makes later ticks return early, so the area is hidden once.
        _joinClubCooldownTimer = nullptr;
        Fields().CooldownArea->SetActive(false);
    }
}

void ClubListView::ShowLoadingScrim(bool showing) {
    Fields().LoadingScrim->SetActive(showing);
}

// Shares its label with ShowSearchFailedLabel, so passing false also takes down the note of a
// failed search.
void ClubListView::ShowEmptySearchResultsLabel(bool showing) {
    if (showing) {
        SearchNote::Show(*Fields().NoClubsFoundLabel, NO_CLUBS_FOUND_KEY, false, *_lm);
    } else {
        Fields().NoClubsFoundLabel->GetSceneObject()->SetActive(false);
    }
}

void ClubListView::ShowSearchFailedLabel() {
    SearchNote::Show(*Fields().NoClubsFoundLabel, NO_CLUBS_FOUND_KEY, true, *_lm);
}

void ClubListView::SetSearchInputInteractable(bool interactable) {
    Fields().SearchInput->SetInteractable(interactable);
}

// A disabled button still answers a tap, with the alert that this is the last page.
void ClubListView::SetNextPageButtonInteractable(bool interactable) {
    Fields().NextPageButton->SetInteractable(interactable);
}

void ClubListView::SetPrevPageButtonInteractable(bool interactable) {
    Fields().PrevPageButton->SetInteractable(interactable);
}

// The two flags are separate: a button that is shown but not interactable makes CreateClubClicked
// explain the cooldown instead of opening club creation.
void ClubListView::ShowCreateClubButton(bool showing, bool interactable) {
    Fields().CreateClubButton->GetSceneObject()->SetActive(showing);
    Fields().CreateClubButton->SetInteractable(interactable);
}

void ClubListView::ShowAutoJoinClubButton(bool showing) {
    Fields().AutoJoinClub->GetSceneObject()->SetActive(showing);
}

void ClubListView::ShowPlayerClubButton(bool showing, std::string_view clubName) {
    Fields().PlayerClubButton->GetSceneObject()->SetActive(showing);
    // The name is used only when the button shows; hiding it leaves the old label text in place.
    if (showing) {
        Fields().PlayerClubButton->GetLabel()->SetText(LiteralText(clubName));
    }
}

void ClubListView::SetSearchText(std::string_view text) {
    Fields().SearchInput->SetTextWithoutNotify(text);
    // The field was changed without notifying its listeners, so the draft is stored by hand to
    // match the new text.
    _drafts->Keep(SEARCH_DRAFT, std::string(text));
}

std::string ClubListView::SearchText() const {
    return Fields().SearchInput->Text();
}

Ref<RectTransform> ClubListView::ListBounds() const {
    return Fields().ClubsScrollRect->GetRectTransform();
}

void ClubListView::CreateClubClicked() {
    if (Fields().CreateClubButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DClubListViewAction{DClubListViewAction::Type::CreateClub});
    } else {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("CLUB_CREATE_COOLDOWN_RESTRICTION_ERROR")});
    }
}

// Takes the action type as an int and casts it back, so callers must pass a value of
// DClubListClubAction::Type. Without a selected club nothing is sent.
void ClubListView::DispatchClubAction(int type) {
    if (_selectedClub) {
        _dispatchSystem->Dispatch(
            DClubListClubAction{static_cast<DClubListClubAction::Type>(type), _selectedClub});
    }
}

void ClubListView::ViewSelectedClub() {
    DispatchClubAction(static_cast<int>(DClubListClubAction::Type::GoToHub));
}

// Only dispatches the request for the selected club; the joining itself is left to whoever handles
// the action.
void ClubListView::JoinSelectedClub() {
    DispatchClubAction(static_cast<int>(DClubListClubAction::Type::SendJoinRequest));
}

void ClubListView::CancelJoinSelectedClub() {
    DispatchClubAction(static_cast<int>(DClubListClubAction::Type::CancelJoinRequest));
}

}  // namespace Taviolo
