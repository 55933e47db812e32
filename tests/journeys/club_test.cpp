// Clubs from the home screen: the club search with its paging, filter and search, joining a club and asking
// to join one, founding a club, and what a failed request leaves on the screen.

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key.h"
#include "engine/ui/selectable.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/clubs.h"
#include "social/club/activity/club_activity_view.h"
#include "social/club/model/club_domain_controller.h"
#include "social/hub/social_game_state.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/screen/store_game_state.h"
#include "store/widgets/store_item_widget.h"
#include "support/journey.h"
#include "support/planted_links.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

class ClubJourney : public Journey {
protected:
    static constexpr int CLUB_LEVEL = 8;
    static constexpr uint64_t ABILITY_PAGE = 43;

    void StartInClubSearch() {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
    }

    /// Opens the actions of the club that a search for `name` lists first.
    void OpenTheFirstClubFound(std::string_view name) {
        StartInClubSearch();
        SearchClubs(name);
        Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
    }

    /// Joins the open club that a search for `name` lists first, and waits for its hub.
    void JoinClub(std::string_view name) {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        JoinClubFromHome(name);
    }

    /// Asks to join the club that a search for `name` lists first, and waits for its hub.
    void AskToJoinClub(std::string_view name) {
        OpenTheFirstClubFound(name);
        TapText(Localize("CLUB_JOIN_REQUEST_BUTTON"));
        TapText(Localize("BUTTON_CONFIRM"));
        WaitForView("ClubHubView");
    }

    void OpenTheInvitesTab() {
        Tap("SocialTabView.ClubInviteTab");
        WaitForView("ClubInvitesListView");
    }

    /// Fills in the founding of the Amber Owls, short of tapping to create the club.
    void FillInTheAmberOwls() {
        StartInClubSearch();
        Tap("ClubListView.CreateClubButton");
        WaitForView("ClubCreateView");
        TypeInto("ClubCreateView.NameInput", "Amber Owls");
        TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    }

    /// Founds the Amber Owls, whose leader the player becomes, and waits for its hub.
    void FoundTheAmberOwls() {
        FillInTheAmberOwls();
        Tap("ClubCreateView.CreateButton");
        WaitForView("ClubHubView");
    }

    /// Founds the Amber Owls and approves Marigold's request to join: the roster's row that shows her.
    std::string FoundTheAmberOwlsWithMarigold() {
        FoundTheAmberOwls();
        Tap("ClubHubView.InvitesButton");
        WaitForView("ClubInviteManagementPopupView");
        Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._approveButton");
        PressBack();
        WaitUntilGone("ClubInviteManagementPopupView");
        return "ClubHubView.RosterScrollRect/ClubHubRosterListItem[1]";
    }

    void GoHome() {
        Tap("HudView.HomeButton");
        WaitForHome();
    }

    /// Taps from home to the club tab of the daily activities.
    void TapToTheClubActivities() {
        Tap("HomeView.DailyActivityButton");
        WaitForView("PlayerActivityTabView");
        Tap("PlayerActivityTabView.TabGroup/Tab[2]");
    }

    PlayerDomainController& Player() const { return *Get<PlayerDomainController>(); }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }

    /// The requests tab of a club whose mates ask for items and support, with pages to give them.
    void OpenTheRequestsOfTheMossback() {
        Give(ABILITY_PAGE, 3);
        JoinClub("mossback");
        GoHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
        Tap("SocialTabView.ClubRequestsTab");
        WaitForView("ClubItemDonateView");
    }

    /// Waits out an answer that the server never sends, and the fresh look that the client takes then.
    void WaitForTheClubReadAgain(size_t reads) {
        Wait(61.0f);
        WaitUntil([&] { return Calls("home_club_donations") == reads + 1; },
                  "the club's requests read again");
        WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the tab to settle");
        Settle();
    }

    /// Taps away the alert that a lost answer may bring, and lets the screen settle.
    void DismissTheAlert() {
        if (IsShowing("SystemDialogView.ButtonOne")) {
            Tap("SystemDialogView.ButtonOne");
        }
        Settle();
    }

    std::string FirstClub() { return Text("ClubListView.ClubsScrollRect/ClubListItem[0]._clubNameLabel"); }
    std::string FirstRank() { return Text("ClubListView.ClubsScrollRect/ClubListItem[0]._rankLabel"); }
};

TEST_F(ClubJourney, TheClubSearchPagesThroughTheClubs) {
    StartInClubSearch();
    PhotographAtEveryShape("club_list");
    const auto& first = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_TRUE(first.show_full_clubs());
    EXPECT_EQ(first.policy(), 7);
    EXPECT_EQ(first.sorttype(), serverproto::AVAILABLE_SLOTS_DESC);
    EXPECT_EQ(first.offset(), 0u);
    EXPECT_TRUE(Shows("Iron Acorn"));
    EXPECT_EQ(FirstRank(), "1");

    Tap("ClubListView.NextPageButton");
    const auto& second = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_EQ(second.offset(), 20u);
    EXPECT_GT(second.created_after_timestamp(), 0u);
    EXPECT_EQ(FirstRank(), "21");
    EXPECT_FALSE(IsInteractable("ClubListView.NextPageButton"));

    Tap("ClubListView.PrevPageButton");
    EXPECT_EQ(Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs").offset(), 0u);
    EXPECT_EQ(FirstRank(), "1");
    EXPECT_FALSE(IsInteractable("ClubListView.PrevPageButton"));
}

TEST_F(ClubJourney, TheClubListFillsItsWholeHeightAtEveryShape) {
    StartInClubSearch();
    const auto list = Cast<WrappedScrollRect>(Find("ClubListView.ClubsScrollRect"));
    const auto expectFilled = [&](const std::string& shape) {
        int shown = 0;
        float lowest = std::numeric_limits<float>::max();
        list->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
            if (row->IsVisible()) {
                ++shown;
                lowest = std::min(lowest, row->GetRectTransform()->WorldCorners()[0].y);
            }
        });
        EXPECT_LE(lowest, list->Viewport()->WorldCorners()[0].y) << shape << ": " << shown << " rows";
    };
    expectFilled("own");
    AtEveryShape([&](const std::string& shape) {
        Wait(1);
        expectFilled(shape);
    });
}

TEST_F(ClubJourney, TheFilterAndTheSearchStartAgainFromTheFirstPage) {
    StartInClubSearch();
    // Beside the search field, the button that opens the filter says so: a lone magnifier read as the search.
    EXPECT_EQ(Text("ClubListView.ClubFilterButton"), Localize("CLUB_LIST_FILTER"));
    Tap("ClubListView.NextPageButton");
    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    PhotographAtEveryShape("club_filter");
    TapText("Invite Only");
    TapText("Name, A to Z");
    Tap("FilterSortView.CloseButtons[1]");
    const auto& filtered = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_EQ(filtered.policy(), serverproto::INVITE_ONLY_INVITE_POLICY_FILTER);
    EXPECT_EQ(filtered.sorttype(), serverproto::ALPHABETICAL_ASC);
    EXPECT_EQ(filtered.offset(), 0u);
    EXPECT_EQ(FirstClub(), "Gloomwyrm Hunters");
    EXPECT_FALSE(IsInteractable("ClubListView.PrevPageButton"));

    SearchClubs("no such club");
    WaitForText(Localize("CLUB_LIST_NO_CLUBS_FOUND"));
}

// The chosen filter and order take no tap, as they show what they lead to already; the others do.
TEST_F(ClubJourney, TheChosenFilterAndOrderTakeNoTap) {
    StartInClubSearch();
    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    EXPECT_FALSE(IsInteractable("FilterSortView.FilterAllListItem._button"));
    EXPECT_FALSE(IsInteractable("FilterSortView.SortDefaultListItem._button"));
    TapText("Invite Only");
    EXPECT_TRUE(IsInteractable("FilterSortView.FilterAllListItem._button"));
    TapText(Localize("FILTER_SORT_ALL"));
    EXPECT_FALSE(IsInteractable("FilterSortView.FilterAllListItem._button"));
}

// The list answers to what the screen shows: the popup keeps its choice, so a search keeps it too, and the
// field keeps its name, so a new choice in the popup keeps to that name.
TEST_F(ClubJourney, TheSearchKeepsTheFilterAndTheFilterKeepsTheSearch) {
    StartInClubSearch();
    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    TapText("Invite Only");
    TapText("Name, A to Z");
    Tap("FilterSortView.CloseButtons[1]");

    SearchClubs("harbor");
    const auto& searched = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_EQ(searched.name(), "harbor");
    EXPECT_EQ(searched.policy(), serverproto::INVITE_ONLY_INVITE_POLICY_FILTER);
    EXPECT_EQ(searched.sorttype(), serverproto::ALPHABETICAL_ASC);
    // Quiet Harbor is open to all: not an invite-only club.
    WaitForText(Localize("CLUB_LIST_NO_CLUBS_FOUND"));

    Tap("ClubListView.ClubFilterButton");
    WaitForView("FilterSortView");
    TapText(Localize("FILTER_SORT_ALL"));
    Tap("FilterSortView.CloseButtons[1]");
    const auto& filtered = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_EQ(filtered.name(), "harbor");
    EXPECT_EQ(filtered.policy(), 7);
    EXPECT_EQ(Text("ClubListView.SearchInput"), "harbor");
    EXPECT_EQ(FirstClub(), "Quiet Harbor");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubListView.ClubsScrollRect"))->DataCount(), 1);
}

TEST_F(ClubJourney, AFailedSearchLeavesAnEmptyPageThatCanBeSearchedAgain) {
    StartInClubSearch();
    Server().Inject("filter_clubs", Fault::Fail(serverproto::BadRequest));
    ExpectError("finding clubs");
    SearchClubs("iron");
    // The search failed; it did not find that no club is called so.
    WaitForText(Localize("SEARCH_FAILED"));
    EXPECT_THAT(Texts("ClubListView"), Not(Contains(Localize("CLUB_LIST_NO_CLUBS_FOUND"))));
    EXPECT_FALSE(IsInteractable("ClubListView.NextPageButton"));
    EXPECT_TRUE(IsInteractable("ClubListView.SearchInput"));
    PhotographAtEveryShape("club_list_failed");

    SearchClubs("iron");
    EXPECT_EQ(FirstClub(), "Iron Acorn");
    SearchClubs("no such club");
    WaitForText(Localize("CLUB_LIST_NO_CLUBS_FOUND"));
}

TEST_F(ClubJourney, FoundingAClubAsksForANameADescriptionAndItsPrice) {
    StartInClubSearch();
    Tap("ClubListView.CreateClubButton");
    WaitForView("ClubCreateView");
    PhotographAtEveryShape("club_create");
    EXPECT_FALSE(IsInteractable("ClubCreateView.CreateButton"));
    EXPECT_FALSE(IsInteractable("ClubCreateView.OpenInvitePolicyButton"));
    // Greyed before anything is written, Create says what is missing.
    Tap("ClubCreateView.CreateButton");
    EXPECT_TRUE(IsShowing("ClubCreateView.NameError"));
    EXPECT_THAT(Server().Calls(), Not(Contains("create_club")));

    // A club's name takes no markup, and the player is told why.
    // Typed without the wait for the screen to settle, which the alert would not outlast.
    Tap("ClubCreateView.NameInput");
    User().Type(Find("ClubCreateView.NameInput"), "<Owl>");
    WaitForText(Localize("INPUT_REFUSED_CLUB_NAME_CHARACTER"));
    PhotographAtEveryShape("club_create_name_refused", 1080, 0.1f);
    EXPECT_EQ(Text("ClubCreateView.NameInput"), "Owl");
    Tap("ClubCreateView.CreateButton");
    EXPECT_TRUE(IsShowing("ClubCreateView.NameError"));
    EXPECT_TRUE(IsShowing("ClubCreateView.DescriptionError"));
    EXPECT_THAT(Server().Calls(), Not(Contains("create_club")));

    TypeInto("ClubCreateView.NameInput", "Amber Owls");
    TypeInto("ClubCreateView.DescriptionInput", "Night owls who raid at dawn.");
    EXPECT_FALSE(IsShowing("ClubCreateView.NameError"));
    Tap("ClubCreateView.RequestInvitePolicyButton");
    EXPECT_FALSE(IsInteractable("ClubCreateView.RequestInvitePolicyButton"));
    EXPECT_TRUE(IsInteractable("ClubCreateView.OpenInvitePolicyButton"));
    // The chosen way of joining stands lit and the others dimmed, not the chosen one greyed as if it were
    // off.
    Wait(0.2f);
    const auto lit = [this](std::string_view button) {
        return Cast<Button>(Find(Format("ClubCreateView.{0}", button)))->TargetGraphic()->Tint().r;
    };
    EXPECT_GT(lit("RequestInvitePolicyButton"), lit("OpenInvitePolicyButton"));
    EXPECT_GT(lit("RequestInvitePolicyButton"), lit("InviteOnlyInvitePolicyButton"));

    Tap("ClubCreateView.EditAvatarButton");
    WaitForView("ClubAvatarListPopupView");
    PhotographAtEveryShape("club_avatar_list");
    Tap("ClubAvatarListPopupView.AvatarScrollRect/ClubAvatarListItem[1]");
    WaitUntilGone("ClubAvatarListPopupView");

    Tap("ClubCreateView.CreateButton");
    const auto& request = Server().LastRequest<serverproto::CreateClubRequest>("create_club");
    EXPECT_EQ(request.name(), "Amber Owls");
    EXPECT_EQ(request.settings().description(), "Night owls who raid at dawn.");
    EXPECT_EQ(request.settings().invite_policy(), serverproto::REQUEST_INVITE_POLICY);
    EXPECT_EQ(request.settings().level_requirement(), 6u);
    EXPECT_EQ(request.settings().avatar_id(), 14102u);
}

TEST_F(ClubJourney, JoiningAnOpenClubShowsItsHubWithThePlayerInTheRoster) {
    OpenTheFirstClubFound("iron");
    WaitForView("GenericActionPopupView");
    PhotographAtEveryShape("club_list_action");
    TapText(Localize("CLUB_JOIN_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("ClubHubView");
    EXPECT_EQ(Server().LastRequest<serverproto::ClubInviteRequest>("invite_to_club").club_id(),
              "sandbox-club-16");
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Iron Acorn");
    EXPECT_EQ(Text("ClubHubView.MemberCountLabel"), "3 / 30");
    EXPECT_TRUE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_FALSE(IsShowing("ClubHubView.JoinButton"));
    EXPECT_FALSE(IsInteractable("ClubHubView.SettingsButton"));
    // A member may not change the club's settings: the greyed button says who may, and opens nothing.
    Tap("ClubHubView.SettingsButton");
    WaitForText(Localize("CLUB_HUB_SETTINGS_LEADERS_ONLY"));
    EXPECT_FALSE(View("ClubSettingsPopupView"));
    EXPECT_THAT(Server().Calls(), Contains("get_club_contributions"));
    EXPECT_THAT(Server().Calls(), Contains("club_dungeon_status"));
    PhotographAtEveryShape("club_hub_member");

    // The leader first, then the members by the day they joined; the player joined last.
    EXPECT_EQ(Text("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]._roleLabel"),
              Localize("CLUB_ROLE_LEADER"));
    EXPECT_EQ(Text("ClubHubView.RosterScrollRect/ClubHubRosterListItem[2]._nameLabel"), "Wanderer");

    Tap("ClubHubView.LeaveClubButton");
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubListView");
    EXPECT_THAT(Server().Calls(), Contains("kick_club_member"));
}

// The server picks the club: the open club with room and the most members. A refusal explains itself and a
// reply without a club leaves the popup to try again.
TEST_F(ClubJourney, TheAutoJoinPopupPutsThePlayerInAClubThatHasRoom) {
    StartInClubSearch();
    ASSERT_TRUE(IsShowing("ClubListView.AutoJoinClub"));
    Tap("ClubListView.AutoJoinClub");
    WaitForView("ClubAutoJoinPopupView");
    Settle();
    EXPECT_EQ(Text("ClubAutoJoinPopupView.ConfirmLabel"), Localize("BUTTON_CONFIRM"));
    PhotographAtEveryShape("club_auto_join");

    Server().Inject("autojoin_club", Fault::Fail(Serverproto::Error));
    Tap("ClubAutoJoinPopupView.JoinButton");
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_GENERIC")));
    PhotographAtEveryShape("club_auto_join_refused");
    Tap("SystemDialogView.ButtonOne");
    Settle();
    EXPECT_TRUE(IsShowing("ClubAutoJoinPopupView"));
    EXPECT_FALSE(View("LoadingScrimView"));

    Server().Inject("autojoin_club", Fault::Empty());
    Tap("ClubAutoJoinPopupView.JoinButton");
    Settle();
    EXPECT_EQ(Calls("autojoin_club"), 2u);
    EXPECT_TRUE(IsShowing("ClubAutoJoinPopupView")) << "no club was given";
    EXPECT_TRUE(Player().Record().club_id().empty());

    Tap("ClubAutoJoinPopupView.JoinButton");
    WaitForView("ClubHubView");
    Settle();
    EXPECT_FALSE(View("ClubAutoJoinPopupView"));
    EXPECT_FALSE(Player().Record().club_id().empty());
    EXPECT_EQ(Player().Record().club_id(), Server().Player().club_id());
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), Player().Record().club_name());
    EXPECT_TRUE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_TRUE(IsIn<SocialGameState>());
}

// Iron Acorn's leader, first in the roster, opens a profile of the club's own.
TEST_F(ClubJourney, AClubMateInTheRosterOpensTheirProfileAndBackReturnsToTheHub) {
    JoinClub("iron");
    const std::string name = Text("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]._nameLabel");
    EXPECT_NE(name, "Wanderer");

    Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]");
    WaitForView("GenericActionPopupView");
    TapText(Localize("PLAYER_PROFILE_TITLE"));
    WaitForView("PlayerProfileView");
    Settle();
    EXPECT_EQ(Server().LastRequest<serverproto::PlayerProfileRequest>("player_profile").id(), "C0150000");
    EXPECT_TRUE(Shows(name));
    EXPECT_TRUE(Shows("Iron Acorn"));
    PhotographAtEveryShape("club_hub_mate_profile");

    PressBack();
    WaitForView("ClubHubView");
    EXPECT_FALSE(View("PlayerProfileView"));
}

TEST_F(ClubJourney, AFounderApprovesARequestToJoin) {
    FoundTheAmberOwls();
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Amber Owls");
    EXPECT_TRUE(IsInteractable("ClubHubView.SettingsButton"));
    EXPECT_TRUE(IsShowing("ClubHubView.InvitesButton"));
    PhotographAtEveryShape("club_hub_leader");

    Tap("ClubHubView.InvitesButton");
    WaitForView("ClubInviteManagementPopupView");
    EXPECT_TRUE(Shows("Marigold"));
    EXPECT_TRUE(Shows("Thistle"));
    EXPECT_FALSE(IsShowing("ClubInviteManagementPopupView.EmptyLabel"));
    PhotographAtEveryShape("club_join_requests");
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._approveButton");
    EXPECT_EQ(
        Server().LastRequest<serverproto::ApproveClubInviteRequest>("approve_invite_to_club").player_id(),
        "APLC0001");
    EXPECT_THAT(Texts("ClubInviteManagementPopupView"), Not(Contains("Marigold")));
    EXPECT_THAT(Texts("ClubInviteManagementPopupView"), Contains("Thistle"));
    EXPECT_THAT(Texts("ClubHubView.RosterScrollRect"), Contains("Marigold"));
    Tap("ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]._rejectButton");
    WaitForText(Localize("CLUB_INVITES_MANAGEMENT_EMPTY"));
    PressBack();
    WaitUntilGone("ClubInviteManagementPopupView");
    EXPECT_EQ(Text("ClubHubView.MemberCountLabel"), "2 / 30");
    EXPECT_TRUE(IsShowing("ClubHubView.InvitesButton"));

    // The leader's menu on a member: profile, promote, kick and a gift.
    Tap("ClubHubView.RosterScrollRect/ClubHubRosterListItem[1]");
    WaitForView("GenericActionPopupView");
    EXPECT_TRUE(Shows(Localize("CLUB_ROSTER_PROMOTE_BUTTON")));
    EXPECT_TRUE(Shows(Localize("CLUB_ROSTER_KICK_BUTTON")));
    EXPECT_FALSE(Shows(Localize("CLUB_ROSTER_DEMOTE_BUTTON")));
    TapText(Localize("CLUB_ROSTER_PROMOTE_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    EXPECT_THAT(Server().Calls(), Contains("promote_club_member"));
    EXPECT_EQ(Text("ClubHubView.RosterScrollRect/ClubHubRosterListItem[1]._roleLabel"),
              Localize("CLUB_ROLE_CO_LEADER"));

    EXPECT_TRUE(IsShowing("ClubHubView.InvitesButton"));
    Tap("ClubHubView.SortRosterButton");
    WaitForView("FilterSortView");
    TapText(Localize("CLUB_SORT_JOIN_DATE"));
    Tap("FilterSortView.CloseButtons[1]");
    EXPECT_EQ(Text("ClubHubView.SortModeLabel"), Localize("CLUB_SORT_JOIN_DATE"));
    EXPECT_EQ(Text("ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]._nameLabel"), "Wanderer");

    EXPECT_TRUE(IsShowing("ClubHubView.InvitesButton"));
    Tap("ClubHubView.SettingsButton");
    WaitForView("ClubSettingsPopupView");
    PhotographAtEveryShape("club_settings");
    EXPECT_FALSE(IsInteractable("ClubSettingsPopupView.OKButton"));
    TypeInto("ClubSettingsPopupView.DescriptionInput", "");
    Tap("ClubSettingsPopupView.OKButton");
    EXPECT_TRUE(IsShowing("ClubSettingsPopupView.DescriptionError"));
    TypeInto("ClubSettingsPopupView.DescriptionInput", "Early birds now.");
    Tap("ClubSettingsPopupView.InviteOnlyInvitePolicyButton");
    Tap("ClubSettingsPopupView.OKButton");
    WaitUntilGone("ClubSettingsPopupView");
    const auto& update = Server().LastRequest<serverproto::UpdateClubRequest>("update_club");
    EXPECT_EQ(update.settings().description(), "Early birds now.");
    EXPECT_EQ(update.settings().invite_policy(), serverproto::INVITE_ONLY_INVITE_POLICY);
    EXPECT_EQ(Text("ClubHubView.InvitePolicyLabel"), Localize("CLUB_SETTING_INVITE_POLICY_INVITE_ONLY"));
    EXPECT_EQ(Text("ClubHubView.DescriptionLabel"), "Early birds now.");
}

TEST_F(ClubJourney, TheInvitesTabListsRequestsAndInvitationsAndAcceptingOneJoinsItsClub) {
    AskToJoinClub("thornwood");
    EXPECT_TRUE(IsShowing("ClubHubView.CancelJoinRequestButton"));
    EXPECT_FALSE(IsShowing("ClubHubView.JoinRequestButton"));
    EXPECT_FALSE(IsShowing("ClubHubView.LeaveClubButton"));
    PhotographAtEveryShape("club_hub_requested");

    OpenTheInvitesTab();
    PhotographAtEveryShape("club_invites");
    const auto rows = Texts("ClubInvitesListView.InvitesScrollRect");
    EXPECT_THAT(
        rows,
        Contains(Localize("CLUB_INVITES_LIST_INCOMING_INVITE_FORMAT").replace(0, 3, "Hearthstone Inn")));
    EXPECT_THAT(rows, Contains(Localize("CLUB_INVITES_LIST_OUTGOING_INVITE_FORMAT")
                                   .replace(Localize("CLUB_INVITES_LIST_OUTGOING_INVITE_FORMAT").find("{0}"),
                                            3, "Thornwood Watch")));
    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[1]._cancelRequestButton");
    EXPECT_THAT(Server().Calls(), Contains("cancel_invite_to_club"));
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubInvitesListView.InvitesScrollRect"))->DataCount(), 1);

    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[0]._viewInviteButton");
    WaitForView("ClubInvitePopupView");
    PhotographAtEveryShape("club_invite_popup");
    EXPECT_THAT(Text("ClubInvitePopupView.BodyLabel"), testing::HasSubstr("Hearthstone Inn"));
    Tap("ClubInvitePopupView.AcceptButton");
    WaitForView("ClubHubView");
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Hearthstone Inn");
    EXPECT_TRUE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_EQ(Server().LastRequest<serverproto::ApproveClubInviteRequest>("approve_invite_to_club").club_id(),
              "sandbox-club-20");
}

TEST_F(ClubJourney, ARequestThatCannotBeWithdrawnStaysAndADeclinedInvitationGoes) {
    AskToJoinClub("thornwood");
    OpenTheInvitesTab();
    const auto rows = [this] {
        return Cast<WrappedScrollRect>(Find("ClubInvitesListView.InvitesScrollRect"))->DataCount();
    };
    ASSERT_EQ(rows(), 2);

    Server().Inject("cancel_invite_to_club", Fault::Fail(Serverproto::Error));
    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[1]._cancelRequestButton");
    WaitForView("SystemDialogView");
    EXPECT_THAT(Texts("SystemDialogView"),
                Contains(testing::HasSubstr("Your request could not be withdrawn.")));
    Tap("SystemDialogView.ButtonOne");
    Settle();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(IsShowing("LoadingScrimView"));

    // Tried again, it goes.
    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[1]._cancelRequestButton");
    EXPECT_EQ(rows(), 1);

    // A declined invitation leaves the list, and the list says that none is left.
    Tap("ClubInvitesListView.InvitesScrollRect/ClubInvitesListItem[0]._viewInviteButton");
    WaitForView("ClubInvitePopupView");
    Tap("ClubInvitePopupView.DeclineButton");
    WaitUntilGone("ClubInvitePopupView");
    EXPECT_THAT(Server().Calls(), Contains("reject_invite_to_club"));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(IsShowing("ClubInvitesListView.NoInvitesLabel"));
    EXPECT_TRUE(IsIn<SocialGameState>());
    PhotographAtEveryShape("club_invites_none");
}

TEST_F(ClubJourney, TheClubActivitiesRankTheMembersOfTheSelectedTier) {
    JoinClub("iron");
    GoHome();

    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    PhotographAtEveryShape("club_activity");
    EXPECT_EQ(Text("ClubActivityView.ClubNameLabel"), "Iron Acorn");
    // The campaign comes first by its sort order, and its first tier is selected.
    EXPECT_EQ(Text("ClubActivityView.ActivitiesScrollRect/ClubActivityTierListItem[0]._titleLabel"),
              Localize("CLUB_ACTIVITY_CAMPAIGN_NAME"));
    EXPECT_TRUE(IsInteractable("ClubActivityView.GoButton"));
    const auto view = View<ClubActivityView>();
    ASSERT_EQ(view->SortedPlayers().size(), 3u);
    EXPECT_GE(view->SortedPlayers()[0]->CurrentValue, view->SortedPlayers()[1]->CurrentValue);
    EXPECT_EQ(view->SortedPlayers()[2]->CurrentValue, 0u);

    // The donation activity leads nowhere: its greyed Go says why, and goes nowhere.
    Tap("ClubActivityView.ActivitiesScrollRect/ClubActivityTierListItem[5]");
    EXPECT_FALSE(IsInteractable("ClubActivityView.GoButton"));
    Tap("ClubActivityView.GoButton");
    WaitForText(Localize("CLUB_ACTIVITY_GO_NOWHERE"));
    EXPECT_TRUE(IsShowing("ClubActivityView"));
}

// An activity whose link names a campaign that the game data does not hold offers no Go, as one that leads
// nowhere does.
TEST_F(ClubJourney, AClubActivityWhoseLinkNamesWhatIsNotThereOffersNoGo) {
    JoinClub("iron");
    GoHome();
    Server().ChangeAnswers([](const std::string&, Sandbox::ProtoMessage& answer) {
        return PlantLinks(answer, "ClubActivity", Gamedata::DeepLinkLocation::Campaign, "987654:0");
    });
    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    Settle();
    EXPECT_EQ(Text("ClubActivityView.ActivitiesScrollRect/ClubActivityTierListItem[0]._titleLabel"),
              Localize("CLUB_ACTIVITY_CAMPAIGN_NAME"));
    EXPECT_FALSE(IsInteractable("ClubActivityView.GoButton"));
    Server().ChangeAnswers(nullptr);
}

// What the player gave club mates today counts toward the club's donation activity, and ranks them with the
// others.
TEST_F(ClubJourney, TheDaysDonationsCountTowardTheClubsDonationActivity) {
    OpenTheRequestsOfTheMossback();
    Tap("ClubItemDonateView.ItemsToggle");
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton");
    ASSERT_THAT(Server().Calls(), Contains("donate_club_item"));
    GoHome();

    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    // The donation activity's only tier, after the campaign's three and the arena's two.
    Tap("ClubActivityView.ActivitiesScrollRect/ClubActivityTierListItem[5]");
    ASSERT_EQ(Text("ClubActivityView.ActivitiesScrollRect/ClubActivityTierListItem[5]._titleLabel"),
              Localize("CLUB_ACTIVITY_DONATE_NAME"));
    const auto view = View<ClubActivityView>();
    const auto& players = view->SortedPlayers();
    const auto own = std::ranges::find_if(
        players, [&](const auto& player) { return player->Player->id() == Player().Record().id(); });
    ASSERT_NE(own, players.end());
    EXPECT_EQ((*own)->CurrentValue, 1u);
}

TEST_F(ClubJourney, TheActivitiesReloadOnceAtTheirResetButNotForAResetThatHasPassedAlready) {
    JoinClub("iron");
    GoHome();
    const auto asked = [this] { return std::ranges::count(Server().Calls(), "club_activities"); };

    // The day's reset comes while the tab is open: it reloads once, and the new reply's reset lies ahead.
    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    EXPECT_EQ(asked(), 1);
    int64_t untilReset = 0;
    Server().Edit([&untilReset](Sandbox::World& world) {
        untilReset = static_cast<int64_t>(world.DayEnd()) - static_cast<int64_t>(world.Now());
    });
    Skip(TimeSpan::FromSeconds(static_cast<double>(untilReset + 5)));
    WaitUntil([&] { return asked() == 2; }, "the activities of the new day");
    WaitForView("ClubActivityView");
    Wait(3);
    EXPECT_EQ(asked(), 2);

    // A reply whose reset has passed already keeps the tab as it is, its clock saying that the reset is near.
    Server().Override<serverproto::ClubActivitiesRequest, serverproto::ClubActivitiesResponse>(
        "club_activities", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_activities", request, response);
            response.set_reset_timestamp(world.Now() - 60);
        });
    Enter<SocialGameState>(New<SocialGameState::ClubContext>());
    Enter<PlayerActivityGameState>(New<PlayerActivityGameState::ClubContext>());
    WaitForView("ClubActivityView");
    Wait(3);
    EXPECT_EQ(asked(), 3);
    EXPECT_EQ(Text("ClubActivityView.ResetTimerLabel"), Localize("CLUB_ACTIVITY_RESET_SOON"));
    EXPECT_EQ(Text("ClubActivityView.ClubNameLabel"), "Iron Acorn");
}

// The social area reads the friends as it opens, for their challenges; a read that fails leaves them as they
// were, and says so, on the club's hub and on its requests alike.
TEST_F(ClubJourney, TheSocialAreasFriendsThatCannotBeReadSaySo) {
    AllowErrors();
    SetLevel(CLUB_LEVEL);
    Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
    StartAtHome();
    const auto alerts = Watch<DAlertTextAction>();
    for (const bool isRequests : {false, true}) {
        SCOPED_TRACE(isRequests ? "the requests" : "the hub");
        Server().Inject("friends_list", Sandbox::Fault::Fail(Serverproto::Error));
        if (isRequests) {
            Enter<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
            WaitForView("ClubItemDonateView");
        } else {
            Enter<SocialGameState>(New<SocialGameState::ClubContext>());
            WaitForView("ClubHubView");
        }
        Settle();
        EXPECT_EQ(std::ranges::count(alerts->All<DAlertTextAction>(),
                                     Localize("COOP_INVITE_FRIENDS_LOAD_FAILED"), &DAlertTextAction::Text),
                  isRequests ? 2 : 1);
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
        PressBack();
        WaitForHome();
    }
}

TEST_F(ClubJourney, AClubWithNoActivitiesTodayShowsItsMembersAtNothingAndNowhereToGo) {
    Server().Override<serverproto::ClubActivitiesRequest, serverproto::ClubActivitiesResponse>(
        "club_activities", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "club_activities", request, response);
            response.clear_activities();
        });
    JoinClub("iron");
    GoHome();
    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    EXPECT_EQ(Text("ClubActivityView.ClubNameLabel"), "Iron Acorn");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubActivityView.ActivitiesScrollRect"))->DataCount(), 0);
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubActivityView.RewardsScrollRect"))->DataCount(), 0);
    EXPECT_FALSE(IsInteractable("ClubActivityView.GoButton"));
    Tap("ClubActivityView.GoButton");
    WaitForText(Localize("CLUB_ACTIVITY_NONE"));
    const auto view = View<ClubActivityView>();
    ASSERT_EQ(view->SortedPlayers().size(), 3u);
    for (const auto& player : view->SortedPlayers()) {
        EXPECT_EQ(player->CurrentValue, 0u);
    }
    PhotographAtEveryShape("club_activity_none");
}

TEST_F(ClubJourney, AnActivitiesTabWhoseClubOrActivitiesCannotBeReadSendsThePlayerHome) {
    JoinClub("iron");
    GoHome();
    ExpectError("Club Activity Initialize Failed");
    const std::pair<std::string, std::string> cases[] = {
        {"get_club", "request club failed, code: 2001"},
        {"club_activities", "request club activities failed: 2001"},
    };
    for (const auto& [rpc, logged] : cases) {
        SCOPED_TRACE(rpc);
        Server().Inject(rpc, Fault::Fail(Serverproto::Error));
        ExpectError(logged);
        TapToTheClubActivities();
        WaitForHome();
        EXPECT_FALSE(View("ClubActivityView"));
    }
}

TEST_F(ClubJourney, WithoutAClubTheActivitiesLeadToTheClubSearch) {
    SetLevel(CLUB_LEVEL);
    StartAtHome();
    TapToTheClubActivities();
    WaitForView("ClubActivityView");
    EXPECT_THAT(Server().Calls(), Not(Contains("club_activities")));
    PhotographAtEveryShape("club_activity_no_club");
    Tap("ClubActivityView.FindClubButton");
    WaitForView("ClubListView");
}

TEST_F(ClubJourney, TheRequestsTabDonatesToAClubMateAndHelpsTheOthers) {
    OpenTheRequestsOfTheMossback();
    PhotographAtEveryShape("club_requests");
    const auto list = Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"));
    EXPECT_EQ(list->DataCount(), 4);

    Tap("ClubItemDonateView.ItemsToggle");
    EXPECT_EQ(list->DataCount(), 2);
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton");
    EXPECT_THAT(Server().Calls(), Contains("donate_club_item"));
    EXPECT_EQ(Server().LastRequest<serverproto::DonateClubItemRequest>("donate_club_item").request_id(),
              "sandbox-club-2-item-2");
    // That donation filled its request.
    EXPECT_EQ(list->DataCount(), 1);

    Tap("ClubItemDonateView.SupportToggle");
    EXPECT_EQ(list->DataCount(), 2);
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._supportFulfillButton");
    EXPECT_THAT(Server().Calls(), Contains("fulfill_club_support"));
    EXPECT_EQ(list->DataCount(), 1);
    Tap("ClubItemDonateView.FulfillAllSupportButton");
    EXPECT_THAT(Server().Calls(), Contains("fulfill_all_club_support"));
    EXPECT_EQ(list->DataCount(), 0);
    EXPECT_TRUE(IsShowing("ClubItemDonateView.NoSupportRequestsLabel"));
    // With no one left to help, the greyed button says so, and sends nothing.
    ASSERT_FALSE(IsInteractable("ClubItemDonateView.FulfillAllSupportButton"));
    Server().ClearCalls();
    Tap("ClubItemDonateView.FulfillAllSupportButton");
    WaitForText(Localize("CLUB_SUPPORT_FULFILL_ALL_NOBODY"));
    EXPECT_THAT(Server().Calls(), Not(Contains("fulfill_all_club_support")));
}

// The roster counts what each member gave, the player too: a donation shows on the player's row.
TEST_F(ClubJourney, ADonationCountsOnThePlayersRowOfTheRoster) {
    OpenTheRequestsOfTheMossback();
    Tap("ClubItemDonateView.ItemsToggle");
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton");
    ASSERT_THAT(Server().Calls(), Contains("donate_club_item"));

    Tap("SocialTabView.ClubTab");
    WaitForView("ClubHubView");
    Tap("ClubHubView.SortRosterButton");
    WaitForView("FilterSortView");
    TapText(Localize("CLUB_SORT_DONATION_COUNT"));
    Tap("FilterSortView.CloseButtons[1]");
    const auto roster = Cast<WrappedScrollRect>(Find("ClubHubView.RosterScrollRect"));
    ASSERT_TRUE(roster);
    std::optional<std::string> given;
    Ref<WrappedScrollRectListItem> own;
    for (int row = 0; row < roster->DataCount() && !given; ++row) {
        roster->GoToIndex(row);
        Settle();
        std::map<std::string, std::string> texts;
        const auto item = roster->GetItem(row);
        if (item) {
            for (const auto& label : item->GetComponentsInChildren<Label>()) {
                texts[label->Name()] = label->Text();
            }
        }
        // A player's name shows as typed, whatever marks it holds.
        if (texts["_nameLabel"] == "<noparse>" + Player().Record().username() + "</noparse>") {
            given = texts["_roleLabel"];
            own = item;
        }
    }
    EXPECT_EQ(given, "1") << "the player's row of the roster, by donations";

    // The player's profile counts it among their lifetime donations.
    ASSERT_TRUE(own);
    Tap(own);
    TapText(Localize("PLAYER_PROFILE_TITLE"));
    WaitForView("PlayerProfileView");
    Settle();
    EXPECT_EQ(Text("PlayerProfileView.ClubDonations"), "1");
}

// On a slow network help given waits under its scrim: a popup that opens meanwhile leaves it up, and taps
// where the player tapped give nothing more.
TEST_F(ClubJourney, APopupThatOpensWhileHelpIsOnItsWayLeavesItsScrimUp) {
    OpenTheRequestsOfTheMossback();
    const auto list = Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"));
    struct Help {
        const char* call;
        const char* toggle;
        const char* button;
    };
    for (const Help& help :
         {Help{"donate_club_item", "ClubItemDonateView.ItemsToggle",
               "ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton"},
          Help{"fulfill_club_support", "ClubItemDonateView.SupportToggle",
               "ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._supportFulfillButton"}}) {
        SCOPED_TRACE(help.call);
        Tap(help.toggle);
        const int requests = list->DataCount();
        OpenAPopupUnderALateAnswer(
            {.Call = help.call}, [&] { Tap(help.button); }, UiDriver::PointOn(Find(help.button)));
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
        EXPECT_EQ(list->DataCount(), requests - 1);
        PressBack();
        WaitUntilGone("EnergyRefreshView");
    }
}

TEST_F(ClubJourney, HelpWhoseAnswerIsLostShowsAsTheServerHasItOnceTheClubIsReadAgain) {
    OpenTheRequestsOfTheMossback();
    const auto list = Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"));
    Tap("ClubItemDonateView.ItemsToggle");
    ASSERT_EQ(list->DataCount(), 2);

    // The server takes the donation, which fills its request, but its answer never comes.
    const size_t reads = Calls("home_club_donations");
    Server().LoseNextChangeOf("donate_club_item");
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._donateButton");
    WaitForTheClubReadAgain(reads);
    EXPECT_EQ(Server().LostChanges(), 1u);
    EXPECT_TRUE(IsShowing("SystemDialogView")) << "the player is told that the donation may have failed";
    Tap("SystemDialogView.ButtonOne");
    int64_t pagesOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { pagesOnServer = Sandbox::CountOf(world, ABILITY_PAGE); });
    EXPECT_EQ(pagesOnServer, 2);
    EXPECT_EQ(Player().GetItemCount(ABILITY_PAGE), pagesOnServer);
    EXPECT_EQ(list->DataCount(), 1) << "the filled request is not offered again";

    // Support given whose answer is lost is not offered again either.
    Tap("ClubItemDonateView.SupportToggle");
    ASSERT_EQ(list->DataCount(), 2);
    Server().LoseNextChangeOf("fulfill_club_support");
    Tap("ClubItemDonateView.ScrollRect/ClubItemDonateListItem[0]._supportFulfillButton");
    WaitForTheClubReadAgain(reads + 1);
    EXPECT_EQ(Server().LostChanges(), 2u);
    Tap("SystemDialogView.ButtonOne");
    WaitForView("ClubItemDonateView");
    Settle();
    Tap("ClubItemDonateView.SupportToggle");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"))->DataCount(), 1);
}

TEST_F(ClubJourney, AnEnergyRequestWhoseAnswerIsLostIsNotAskedAgainOnceTheClubIsReadAgain) {
    JoinClub("mossback");
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");

    // The server posts the request, but its answer never comes.
    const size_t reads = Calls("home_club_donations");
    Server().LoseNextChangeOf("request_club_support");
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    WaitForTheClubReadAgain(reads);
    EXPECT_EQ(Server().LostChanges(), 1u);
    Tap("SystemDialogView.ButtonOne");
    Settle();

    // The club holds the request, so asking again tells the player so and sends nothing.
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    WaitForText(Localize("CLUB_SUPPORT_BUTTON_ALERT_UNFULFILLED"));
    EXPECT_EQ(Calls("request_club_support"), 1u);
}

// A VIP's button asks for every kind of help at once, and the club then holds a request of each kind that
// the player had none of.
TEST_F(ClubJourney, AVipsRequestAsksTheClubForEveryKindOfHelp) {
    Server().Edit([](World& world) { world.Player().set_vip_expire_timestamp(world.Now() + 30 * 86400); });
    JoinClub("mossback");
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_ALL")));
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    Settle();
    ASSERT_EQ(Calls("request_club_support"), 1u);
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_REQUEST_SENT")));
    PressBack();
    Settle();

    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubHubView");
    Tap("SocialTabView.ClubRequestsTab");
    WaitForView("ClubItemDonateView");
    Tap("ClubItemDonateView.SupportToggle");
    // The club mates' two, and the player's own of the six kinds that a screen asks for.
    constexpr int KINDS = 6;
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"))->DataCount(), 2 + KINDS);
}

// Help that a club mate gave stands for its request's time; once that has run out the player may ask again.
TEST_F(ClubJourney, HelpAskedAgainOnceTheLastRequestHasRunOut) {
    SetLevel(CLUB_LEVEL);
    Server().Edit([](World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    });
    StartAtHome();
    const auto openTheRefill = [this] {
        OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
        WaitForView("EnergyRefreshView");
        Settle();
    };
    openTheRefill();
    // Answered, the request stands until it is claimed or runs out.
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_PVE_ENERGY_CLAIM")));
    PressBack();
    Settle();

    Skip(TimeSpan::FromHours(7));
    Restart();
    openTheRefill();
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_PVE_ENERGY_REQUEST")));
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    Settle();
    EXPECT_EQ(Calls("request_club_support"), 1u);
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_REQUEST_SENT")));
}

// Help with energy that a club mate gave is claimed from the refill: its energy comes free of the day's
// refills and of gems, once, and the button then says that the day's help is claimed.
TEST_F(ClubJourney, EnergyThatAClubMateGaveIsClaimedOnceFromTheRefill) {
    constexpr int64_t HELP_ENERGY = 20;
    SetLevel(CLUB_LEVEL);
    Server().Edit([](World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    });
    StartAtHome();
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    Settle();
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_PVE_ENERGY_CLAIM")));
    const int64_t energy = Player().GetItemCount(Sample::PVE_ENERGY);
    const int64_t gems = Player().GetItemCount(Sample::GEMS);
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    Settle();
    const auto asked = Server().LastRequest<serverproto::EnergyRefreshRequest>("energy_refresh");
    EXPECT_TRUE(asked.use_free_club_support());
    EXPECT_EQ(asked.energy_item_id(), Sample::PVE_ENERGY);
    EXPECT_EQ(Player().GetItemCount(Sample::PVE_ENERGY), energy + HELP_ENERGY);
    EXPECT_EQ(Player().GetItemCount(Sample::GEMS), gems);
    EXPECT_THAT(Texts("EnergyRefreshView.ClubSupportRequestButton"),
                Contains(Localize("CLUB_SUPPORT_REQUEST_BTN_CLAIMED")));
    // The greyed claim says why it claims nothing more.
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    WaitForText(Localize("CLUB_SUPPORT_BUTTON_ALERT_CLAIMED"));
    Settle();
    EXPECT_EQ(Calls("energy_refresh"), 1u);
    EXPECT_EQ(Calls("request_club_support"), 0u);
}

// A change to the player's place in a club whose answer never came is shown as the server has it once the
// record and the club are read again, and is not sent a second time on what the screen showed before.
TEST_F(ClubJourney, AFoundingWhoseAnswerIsLostShowsTheNewClubOnceTheRecordIsReadAgain) {
    FillInTheAmberOwls();
    const int64_t gems = Player().GetItemCount(Sample::GEMS);
    LoseTheAnswer({.Call = "create_club", .Reads = {"player", "get_club", "get_club_invites"}},
                  [this] { Tap("ClubCreateView.CreateButton"); });
    EXPECT_THAT(Texts("SystemDialogView"), Contains(testing::HasSubstr("The club could not be founded.")));
    Tap("SystemDialogView.ButtonOne");
    WaitForView("ClubHubView");
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Amber Owls");
    EXPECT_TRUE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_EQ(Player().Record().club_id(), Server().Player().club_id());
    int64_t gemsOnServer = 0;
    Server().Edit([&](Sandbox::World& world) { gemsOnServer = Sandbox::CountOf(world, Sample::GEMS); });
    EXPECT_LT(gemsOnServer, gems) << "the club's price is paid";
    EXPECT_EQ(Player().GetItemCount(Sample::GEMS), gemsOnServer);
    EXPECT_EQ(CallsOf("create_club"), 1u);
}

// The server saves the club's new description, but its answer never comes: once the club is read again the
// hub shows what the server saved, and nothing is sent a second time.
TEST_F(ClubJourney, SettingsWhoseAnswerIsLostShowAsTheServerSavedThemOnceTheClubIsReadAgain) {
    FoundTheAmberOwls();
    Tap("ClubHubView.SettingsButton");
    WaitForView("ClubSettingsPopupView");
    TypeInto("ClubSettingsPopupView.DescriptionInput", "Early birds now.");
    LoseTheAnswer({.Call = "update_club", .Reads = {"player", "get_club", "get_club_invites"}},
                  [this] { Tap("ClubSettingsPopupView.OKButton"); });
    if (IsShowing("SystemDialogView.ButtonOne")) {
        Tap("SystemDialogView.ButtonOne");
    }
    Settle();
    EXPECT_FALSE(View("ClubSettingsPopupView")) << "the settings are saved";
    EXPECT_EQ(Text("ClubHubView.DescriptionLabel"), "Early birds now.");
    EXPECT_EQ(CallsOf("update_club"), 1u);
}

// A leader's changes to who is in the club, each with its answer lost: an approval, a refusal and a kick.
// Each goes once, the record, the club and its requests are read again, and the screens show what the server
// did.
TEST_F(ClubJourney, ALeadersChangesWhoseAnswersAreLostShowAsTheServerMadeThem) {
    FoundTheAmberOwls();
    const std::string requests =
        "ClubInviteManagementPopupView.InvitesScrollRect/ClubInviteManagementListItem[0]";
    const std::vector<std::string> reads = {"player", "get_club", "get_club_invites"};
    const auto dismiss = [this] {
        if (IsShowing("SystemDialogView.ButtonOne")) {
            Tap("SystemDialogView.ButtonOne");
        }
        Settle();
    };
    Tap("ClubHubView.InvitesButton");
    WaitForView("ClubInviteManagementPopupView");
    ASSERT_TRUE(Shows("Marigold"));
    LoseTheAnswer({.Call = "approve_invite_to_club", .Reads = reads},
                  [&] { Tap(requests + "._approveButton"); });
    dismiss();
    EXPECT_THAT(Texts("ClubInviteManagementPopupView"), Not(Contains("Marigold")));
    EXPECT_THAT(Texts("ClubHubView.RosterScrollRect"), Contains("Marigold"));
    ASSERT_TRUE(Shows("Thistle"));
    LoseTheAnswer({.Call = "reject_invite_to_club", .Reads = reads},
                  [&] { Tap(requests + "._rejectButton"); });
    dismiss();
    EXPECT_THAT(Texts("ClubInviteManagementPopupView"), Not(Contains("Thistle")));
    PressBack();
    WaitUntilGone("ClubInviteManagementPopupView");

    const std::string member = "ClubHubView.RosterScrollRect/ClubHubRosterListItem[1]";
    ASSERT_EQ(Text(member + "._nameLabel"), "Marigold");
    Tap(member);
    TapText(Localize("CLUB_ROSTER_KICK_BUTTON"));
    LoseTheAnswer({.Call = "kick_club_member", .Reads = reads}, [&] { TapText(Localize("BUTTON_CONFIRM")); });
    dismiss();
    EXPECT_THAT(Texts("ClubHubView.RosterScrollRect"), Not(Contains("Marigold")));
    EXPECT_EQ(CallsOf("approve_invite_to_club"), 1u);
    EXPECT_EQ(CallsOf("reject_invite_to_club"), 1u);
    EXPECT_EQ(CallsOf("kick_club_member"), 1u);
}

TEST_F(ClubJourney, APromotionWhoseAnswerIsLostIsNotMadeAgainOnTheOldRole) {
    const std::string member = FoundTheAmberOwlsWithMarigold();
    ASSERT_EQ(Text(member + "._nameLabel"), "Marigold");

    // The server makes Marigold a co-leader, but its answer never comes.
    Tap(member);
    TapText(Localize("CLUB_ROSTER_PROMOTE_BUTTON"));
    LoseTheAnswer({.Call = "promote_club_member", .Reads = {"player", "get_club"}},
                  [this] { TapText(Localize("BUTTON_CONFIRM")); });
    Tap("SystemDialogView.ButtonOne");
    Settle();
    EXPECT_EQ(Text(member + "._roleLabel"), Localize("CLUB_ROLE_CO_LEADER"));
    EXPECT_EQ(Player().Record().club_role(), serverproto::LEADER_ROLE);

    // A second promotion would hand over the lead, which the player is warned of first.
    Tap(member);
    TapText(Localize("CLUB_ROSTER_PROMOTE_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForText(Localize("CLUB_PROMOTE_LEADER_WARNING"));
    EXPECT_EQ(CallsOf("promote_club_member"), 1u);
    EXPECT_EQ(Server().Player().club_role(), serverproto::LEADER_ROLE);
}

TEST_F(ClubJourney, LeavingAClubWhoseAnswerIsLostShowsTheClubSearchOnceTheRecordIsReadAgain) {
    JoinClub("iron");
    Tap("ClubHubView.LeaveClubButton");
    LoseTheAnswer({.Call = "kick_club_member", .Reads = {"player", "get_club_invites"}},
                  [this] { TapText(Localize("DIALOG_OK")); });
    Tap("SystemDialogView.ButtonOne");
    WaitForView("ClubListView");
    EXPECT_TRUE(Server().Player().club_id().empty());
    EXPECT_TRUE(Player().Record().club_id().empty());
    EXPECT_FALSE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_EQ(CallsOf("kick_club_member"), 1u);
}

TEST_F(ClubJourney, ARequestToJoinWhoseAnswerIsLostCanBeCancelledOnceTheInvitesAreReadAgain) {
    OpenTheFirstClubFound("thornwood");
    TapText(Localize("CLUB_JOIN_REQUEST_BUTTON"));
    LoseTheAnswer({.Call = "invite_to_club", .Reads = {"player", "get_club_invites"}},
                  [this] { TapText(Localize("BUTTON_CONFIRM")); });
    Tap("SystemDialogView.ButtonOne");
    WaitForView("ClubHubView");
    Settle();
    EXPECT_TRUE(IsShowing("ClubHubView.CancelJoinRequestButton")) << "the request stands on the server";
    EXPECT_FALSE(IsShowing("ClubHubView.JoinRequestButton"));
    Tap("ClubHubView.CancelJoinRequestButton");
    Settle();
    EXPECT_EQ(CallsOf("cancel_invite_to_club"), 1u);
    EXPECT_TRUE(IsShowing("ClubHubView.JoinRequestButton"));
    EXPECT_EQ(CallsOf("invite_to_club"), 1u);
}

// The server puts the player in a club that has room, but its answer never comes: once the record is read
// again the popup gives way to the club's hub, and the player is not asked to join again.
TEST_F(ClubJourney, AnAutoJoinWhoseAnswerIsLostShowsTheClubJoinedOnceTheRecordIsReadAgain) {
    StartInClubSearch();
    Tap("ClubListView.AutoJoinClub");
    WaitForView("ClubAutoJoinPopupView");
    LoseTheAnswer({.Call = "autojoin_club", .Reads = {"player", "get_club"}},
                  [this] { Tap("ClubAutoJoinPopupView.JoinButton"); });
    DismissTheAlert();
    WaitForView("ClubHubView");
    Settle();
    EXPECT_FALSE(View("ClubAutoJoinPopupView"));
    ASSERT_FALSE(Server().Player().club_id().empty());
    EXPECT_EQ(Player().Record().club_id(), Server().Player().club_id());
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), Server().Player().club_name());
    EXPECT_TRUE(IsShowing("ClubHubView.LeaveClubButton"));
    EXPECT_EQ(CallsOf("autojoin_club"), 1u);
}

// A request to join withdrawn whose answer is lost: the server takes it back, and once the invites are read
// again the hub offers to ask again, not to withdraw once more.
TEST_F(ClubJourney, AWithdrawalWhoseAnswerIsLostOffersToAskAgainOnceTheInvitesAreReadAgain) {
    AskToJoinClub("thornwood");
    Settle();
    ASSERT_TRUE(IsShowing("ClubHubView.CancelJoinRequestButton"));
    LoseTheAnswer({.Call = "cancel_invite_to_club", .Reads = {"player", "get_club_invites"}},
                  [this] { Tap("ClubHubView.CancelJoinRequestButton"); });
    DismissTheAlert();
    EXPECT_TRUE(IsShowing("ClubHubView.JoinRequestButton")) << "the request is withdrawn on the server";
    EXPECT_FALSE(IsShowing("ClubHubView.CancelJoinRequestButton"));
    EXPECT_THAT(Get<ClubDomainController>()->GetClubJoinRequests(Player().Record()), testing::IsEmpty());
    EXPECT_EQ(CallsOf("cancel_invite_to_club"), 1u);
}

// A co-leader demoted with the answer lost: the roster, read again, shows a member, whom the leader may
// promote but not demote again.
TEST_F(ClubJourney, ADemotionWhoseAnswerIsLostShowsTheMemberAsTheServerHasThem) {
    const std::string member = FoundTheAmberOwlsWithMarigold();
    ASSERT_EQ(Text(member + "._nameLabel"), "Marigold");
    Tap(member);
    TapText(Localize("CLUB_ROSTER_PROMOTE_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    ASSERT_EQ(Text(member + "._roleLabel"), Localize("CLUB_ROLE_CO_LEADER"));

    Tap(member);
    TapText(Localize("CLUB_ROSTER_DEMOTE_BUTTON"));
    LoseTheAnswer({.Call = "demote_club_member", .Reads = {"player", "get_club", "get_club_invites"}},
                  [this] { TapText(Localize("BUTTON_CONFIRM")); });
    DismissTheAlert();
    EXPECT_EQ(Text(member + "._roleLabel"), Localize("CLUB_ROLE_MEMBER"));
    Tap(member);
    WaitForView("GenericActionPopupView");
    EXPECT_TRUE(Shows(Localize("CLUB_ROSTER_PROMOTE_BUTTON")));
    EXPECT_FALSE(Shows(Localize("CLUB_ROSTER_DEMOTE_BUTTON"))) << "a member is not demoted again";
    EXPECT_EQ(CallsOf("demote_club_member"), 1u);
}

// All the mates' support given at once, with the answer lost: the requests, read again, are gone from the
// list, and nothing is offered to give twice.
TEST_F(ClubJourney, SupportGivenToAllWhoseAnswerIsLostLeavesNoneToGiveOnceTheClubIsReadAgain) {
    OpenTheRequestsOfTheMossback();
    Tap("ClubItemDonateView.SupportToggle");
    ASSERT_EQ(Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"))->DataCount(), 2);
    LoseTheAnswer({.Call = "fulfill_all_club_support", .Reads = {"player", "home_club_donations"}},
                  [this] { Tap("ClubItemDonateView.FulfillAllSupportButton"); });
    DismissTheAlert();
    WaitForView("ClubItemDonateView");
    Settle();
    Tap("ClubItemDonateView.SupportToggle");
    EXPECT_EQ(Cast<WrappedScrollRect>(Find("ClubItemDonateView.ScrollRect"))->DataCount(), 0);
    EXPECT_TRUE(IsShowing("ClubItemDonateView.NoSupportRequestsLabel"));
    EXPECT_EQ(CallsOf("fulfill_all_club_support"), 1u);
}

// An item asked of the club with the answer lost: the club holds the request, so once its requests are read
// again the button waits out its lifespan, and the item is not asked for twice.
TEST_F(ClubJourney, AnItemAskedWhoseAnswerIsLostWaitsItsLifespanOnceTheClubIsReadAgain) {
    JoinClub("mossback");
    OpenPopup<InventoryItemDetailsController>(
        New<InventoryItemDetailsController::Context>(ABILITY_PAGE, true));
    WaitForView("InventoryItemDetailsView");
    ASSERT_TRUE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    LoseTheAnswer({.Call = "request_club_item", .Reads = {"player", "home_club_donations"}},
                  [this] { Tap("InventoryItemDetailsView.RequestButton"); });
    DismissTheAlert();
    EXPECT_GT(Player().NextClubItemRequestTime(), Chronos::SyncedRealTimeUtc());
    EXPECT_TRUE(IsShowing("InventoryItemDetailsView.RequestTimerLabel"));
    EXPECT_FALSE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    EXPECT_EQ(CallsOf("request_club_item"), 1u);
}

// A club mate chosen for a gift with the answer lost: no purchase starts, no word says that it failed, the
// record is read again, and the mate chosen once more is given the gift, bought once.
TEST_F(ClubJourney, AMateChosenForAGiftWithTheAnswerLostIsChosenAgainAndTheGiftBoughtOnce) {
    JoinClub("mossback");
    const std::string mate = "ClubHubView.RosterScrollRect/ClubHubRosterListItem[0]";
    Tap(mate);
    WaitForView("GenericActionPopupView");
    TapText(Localize("FRIEND_GIFT_FRIEND_SEND_A_GIFT"));
    WaitForState<StoreGameState>();
    Settle();
    Ref<StoreItemWidget> gift;
    for (const Ref<StoreItemWidget>& tile : FindAll<StoreItemWidget>("StoreView")) {
        if (tile->ItemData() && tile->ItemData()->Item->is_a_friend_gift() && UiDriver::CanReach(tile)) {
            gift = tile;
        }
    }
    ASSERT_TRUE(gift) << "the store shows the friend's gift";
    // Its price in money is the one way to buy it, for the mate to be chosen.
    const auto buy = gift->GetTransform()->FindDescendant("_buyWithRealCurrencyCooldown");
    ASSERT_TRUE(buy);
    Tap(buy->GetSceneObject()->GetComponent<Button>());
    WaitForView("FriendsGiftView");
    const std::string first =
        "FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]._selectAFriendGiftButton";
    // A recipient is chosen by the row's Select; the row itself takes no tap.
    EXPECT_FALSE(
        Cast<Selectable>(Find("FriendsGiftView.FriendsScrollRect/FriendGiftListItem[0]._listItemButton"))
            ->IsEnabled());
    EXPECT_TRUE(IsInteractable(first));
    ExpectError("Failed to select friend for FriendGift");
    const auto buys = Watch<DStoreItemAction>();
    const auto alerts = Watch<DAlertTextAction>();
    LoseTheAnswer({.Call = "friend_gift_select"}, [&] { Tap(first); });
    EXPECT_TRUE(IsShowing("FriendsGiftView")) << "the gift waits to be given";
    EXPECT_TRUE(buys->All<DStoreItemAction>().empty()) << "no purchase starts without the gift's id";
    EXPECT_THAT(alerts->All<DAlertTextAction>(), testing::IsEmpty());

    Tap(first);
    WaitUntilGone("FriendsGiftView");
    ASSERT_EQ(buys->All<DStoreItemAction>().size(), 1u);
    EXPECT_EQ(buys->All<DStoreItemAction>().back().GiftId, "gift2") << "the gift the server chose last";
    EXPECT_EQ(CallsOf("friend_gift_select"), 2u);
}

TEST_F(ClubJourney, AnItemAskedOfTheClubStandsForItsLifespanBeforeTheNextCanBeAsked) {
    JoinClub("mossback");
    const auto details = [this] {
        OpenPopup<InventoryItemDetailsController>(
            New<InventoryItemDetailsController::Context>(ABILITY_PAGE, true));
        WaitForView("InventoryItemDetailsView");
    };

    details();
    ASSERT_TRUE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    Tap("InventoryItemDetailsView.RequestButton");
    EXPECT_EQ(Calls("request_club_item"), 1u);
    EXPECT_EQ(Server().LastRequest<serverproto::RequestClubItemRequest>("request_club_item").item_id(),
              ABILITY_PAGE);
    const auto lifespan =
        TimeSpan::FromHours(Get<GamedataDomainController>()->Constants().ClubItemRequestLifespanHours());
    EXPECT_GT(Player().NextClubItemRequestTime(),
              Chronos::SyncedRealTimeUtc() + lifespan - TimeSpan::FromMinutes(1));
    EXPECT_TRUE(IsShowing("InventoryItemDetailsView.RequestTimerLabel"));
    EXPECT_FALSE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    PhotographAtEveryShape("club_item_requested");
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");

    // A start later, the club holds the request, and the server still tells when the next may be asked.
    Restart();
    EXPECT_GT(Player().NextClubItemRequestTime(), Chronos::SyncedRealTimeUtc());
    const std::string playerId = Player().Record().id();
    const auto ownRequests = [this, &playerId] {
        std::vector<Message<serverproto::ClubItemRequest>> own;
        std::ranges::copy_if(Get<ClubDomainController>()->GetClubItemRequests(), std::back_inserter(own),
                             [&](const auto& request) { return request->owner().id() == playerId; });
        return own;
    };
    const auto first = ownRequests();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->item_id(), ABILITY_PAGE);
    EXPECT_GT(first[0]->donation_capacity(), 0u);
    EXPECT_GT(first[0]->expiry(), first[0]->created());
    Server().ClearCalls();
    details();
    EXPECT_FALSE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");

    // Once it has run out, the next request takes its place.
    Skip(lifespan + TimeSpan::FromMinutes(1));
    Restart();
    details();
    ASSERT_TRUE(IsInteractable("InventoryItemDetailsView.RequestButton"));
    Tap("InventoryItemDetailsView.RequestButton");
    EXPECT_EQ(Calls("request_club_item"), 1u);
    Restart();
    const auto second = ownRequests();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GT(second[0]->created(), first[0]->expiry());
}

// The club mates give to the item that the player asked for, in turn, and what they gave reaches the inbox
// once the request is complete, where the player claims it; their help with energy comes a while after it was
// asked for, and the refill's button then claims it.
TEST_F(ClubJourney, TheClubMatesAnswerThePlayersRequestsAndTheirGiftsReachTheInbox) {
    JoinClub("mossback");
    OpenPopup<InventoryItemDetailsController>(
        New<InventoryItemDetailsController::Context>(ABILITY_PAGE, true));
    WaitForView("InventoryItemDetailsView");
    Tap("InventoryItemDetailsView.RequestButton");
    ASSERT_EQ(Calls("request_club_item"), 1u);
    PressBack();
    WaitUntilGone("InventoryItemDetailsView");
    OpenPopup<EnergyRefreshController>(New<EnergyRefreshController::Context>(Sample::PVE_ENERGY));
    WaitForView("EnergyRefreshView");
    Tap("EnergyRefreshView.ClubSupportRequestButton");
    Settle();
    ASSERT_EQ(Calls("request_club_support"), 1u);
    PressBack();
    Settle();

    Skip(TimeSpan::FromHours(5));
    Restart();
    const int64_t pages = Player().GetItemCount(ABILITY_PAGE);
    Tap("HomeView.InboxButton");
    WaitForView("InboxView");
    Settle();
    TapText(Localize("CLUB_INBOX_MESSAGE_SUBJECT_ITEM_REQUEST_FULFILLED"));
    WaitForView("InboxMessagePopupView");
    Settle();
    EXPECT_THAT(Texts("InboxMessagePopupView"), Contains(testing::HasSubstr("× Ability Page")));
    PhotographAtEveryShape("club_request_gifts");
    Tap("InboxMessagePopupView.ClaimButton");
    WaitUntilGone("InboxMessagePopupView");
    EXPECT_GT(Player().GetItemCount(ABILITY_PAGE), pages);
    PressBack();
    WaitForHome();

    const auto help = Get<ClubDomainController>()->GetClubSupportRequest(
        serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY, Player().Record().id(), 1);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->state(), serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED);
}

TEST_F(ClubJourney, AFullClubRefusesTheJoinWithADialogAndShowsItsHub) {
    OpenTheFirstClubFound("tidecallers");
    TapText(Localize("CLUB_JOIN_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("SystemDialogView");
    EXPECT_THAT(Texts("SystemDialogView"), Contains(testing::HasSubstr("You could not join the club.")));
    PhotographAtEveryShape("club_join_refused");
    TapText(Localize("DIALOG_OK"));
    WaitForView("ClubHubView");
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Tidecallers");
    EXPECT_TRUE(IsShowing("ClubHubView.JoinButton"));
    EXPECT_FALSE(IsShowing("ClubHubView.LeaveClubButton"));
}

TEST_F(ClubJourney, ASearchAnsweredAfterTheListHasGoneChangesNothing) {
    StartInClubSearch();
    Server().Inject("filter_clubs", Fault::Delay(TimeSpan::FromSeconds(3)));
    TypeInto("ClubListView.SearchInput", "harbor");
    // The hub takes the list's place while the search is still under way.
    User().PressKey(Key::Enter);
    Dispatch(DLoadSocialFeatureAction{
        SocialGameState::Feature::ClubHub,
        New<SocialGameState::ClubHubContext>("sandbox-club-7", ClubHubRosterSortMode::Default)});
    WaitForView("ClubHubView");
    Wait(4);
    EXPECT_EQ(Text("ClubHubView.HeadingLabel"), "Quiet Harbor");
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ClubJourney, AClubThatCannotBeFetchedSendsThePlayerHome) {
    StartInClubSearch();
    Server().Inject("get_club", Fault::Fail(serverproto::NotFound));
    ExpectError("failed to fetch club");
    ExpectError("failed to load club");
    Dispatch(DLoadSocialFeatureAction{
        SocialGameState::Feature::ClubHub,
        New<SocialGameState::ClubHubContext>("sandbox-club-3", ClubHubRosterSortMode::Default)});
    WaitForHome();
}

}  // namespace
}  // namespace Taviolo
