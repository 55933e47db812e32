// The popup that picks a friend, or the club, to fight a co-op battle beside the player.

#include "battle/squad/invite/battle_invite_friend_popup_controller.h"
#include "battle/squad/invite/battle_invite_friend_popup_view.h"
#include "framework/controls/cost_button.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_profile_list_item.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

constexpr const char* POPUP = "BattleInviteFriendPopupView";

class FriendInvitePopup : public Journey {
protected:
    // The ids are read from the server's own record, in its order, so that a test can match a row
    // of the popup with the id at the same index. Requests that are still pending are left out
    // here by their status, as the popup is expected to do.
    void SetUp() override {
        SetLevel(8);
        Server().Edit([this](World& world) {
            for (const auto& entry : world.Record<Serverproto::FriendsListResponse>("friends").friends()) {
                if (entry.status() == Serverproto::FRIEND_STATUS_FRIEND) {
                    _friendIds.push_back(entry.profile().id());
                }
            }
        });
        StartAtHome();
    }

    // Needs the home screen that SetUp starts. The cost is counted in the sample gold, and the
    // tests here pass 0.
    void Open(uint64_t entryCost) {
        const Gamedata::InventoryItem* gold = Get<GamedataDomainController>()->GetInventoryItem(Sample::GOLD);
        OpenPopup<BattleInviteFriendPopupController>(
            New<BattleInviteFriendPopupController::Context>(gold, entryCost));
    }

    std::vector<Ref<PlayerProfileSelectableListItem>> Rows() const {
        return FindAll<PlayerProfileSelectableListItem>(std::string(POPUP) + ".FriendsScrollRect");
    }

    Ref<CostButton> Button(const std::string& field) const {
        return Cast<CostButton>(Find(std::string(POPUP) + "." + field));
    }

    std::vector<std::string> _friendIds;
};

TEST_F(FriendInvitePopup, ItListsOnlyFriendsAndSelectsTheFirst) {
    Open(0);
    WaitForView(POPUP);
    // A precondition on the sample data: with other numbers of friends the row checks below would
    // prove nothing.
    ASSERT_EQ(_friendIds.size(), 2u) << "the sample player has two friends and a request";
    EXPECT_EQ(View<BattleInviteFriendPopupView>()->Fields().FriendsScrollRect->DataCount(), 2)
        << "the pending request is left out";
    const auto rows = Rows();
    // Stops the test before rows[1] is read out of range.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->IsMarked());
    EXPECT_FALSE(rows[1]->IsMarked());
    EXPECT_TRUE(Button("InviteFriendButton")->Interactable());
    EXPECT_FALSE(Button("InviteClubButton")->Interactable()) << "the player is in no club";
    Wait(0.5f);
    PhotographAtEveryShape("coop_invite_friend_popup");
}

TEST_F(FriendInvitePopup, TheChosenFriendIsSentBackAndThePopupCloses) {
    Open(0);
    WaitForView(POPUP);
    // The index counts from 0, so this is the second friend, _friendIds[1]. The first one is
    // selected already on opening, and choosing it would not show that a tap matters.
    Tap(std::string(POPUP) + ".FriendsScrollRect/PlayerProfileSelectableListItem[1]");
    EXPECT_TRUE(Rows()[1]->IsMarked());
    // The watch starts before the tap, so that the action the tap leads to is recorded.
    const auto sent = Watch<DBattleSendInviteAction>();
    Tap(std::string(POPUP) + ".InviteFriendButton");
    WaitUntilGone(POPUP);
    const auto all = sent->All<DBattleSendInviteAction>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].FriendPublicId, _friendIds[1]);
    EXPECT_EQ(all[0].ActionType, DBattleSendInviteAction::Type::InviteFriend);
}

TEST_F(FriendInvitePopup, TheClubChoiceSendsNoFriend) {
    Open(0);
    WaitForView(POPUP);
    const auto sent = Watch<DBattleSendInviteAction>();
    // The action is dispatched directly, because the club button cannot be pressed while the
    // player is in no club.
    Dispatch(
        DBattleInviteFriendPopupViewAction{DBattleInviteFriendPopupViewAction::Type::InviteClub, nullptr});
    WaitUntilGone(POPUP);
    const auto all = sent->All<DBattleSendInviteAction>();
    ASSERT_EQ(all.size(), 1u);
    // The club shares the InviteFriend type with a chosen friend; what tells them apart is the
    // empty FriendPublicId checked below.
    EXPECT_EQ(all[0].ActionType, DBattleSendInviteAction::Type::InviteFriend);
    EXPECT_TRUE(all[0].FriendPublicId.empty());
}

TEST_F(FriendInvitePopup, AFailedFriendsRequestClosesThePopupUnseen) {
    // The fault and the expected error are both set before the popup opens, since opening it is
    // what sends the request.
    Server().Inject("friends_list", Fault::Fail(Serverproto::Error));
    ExpectError("request friends failed, code: 2001");
    Open(0);
    // Settles instead of waiting for the view, which is not there at the end.
    Settle();
    EXPECT_FALSE(View(POPUP));
}

}  // namespace
}  // namespace Taviolo
