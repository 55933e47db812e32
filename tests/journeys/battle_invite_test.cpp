// A friend's invitation to a co-op battle, as it reaches the player at home: where it hangs at every shape of
// the screen, and what answering it sends.

#include "app/kit/system_message_util.h"
#include "engine/core/encoding.h"
#include "engine/core/lists.h"
#include "home/widgets/hud_item_component.h"
#include "sandbox/core/fault.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;

/// How long the sample invitations stay open.
constexpr uint64_t OPEN_FOR_S = 600;

class InvitationsAtHome : public Journey {
protected:
    /// The invitation of a friend named Bramble, sent through the server's system messages.
    void ReceiveInvitation() {
        uint64_t now = 0;
        std::string playerId;
        Server().Edit([&](Sandbox::World& world) {
            now = static_cast<uint64_t>(world.Now());
            playerId = world.Player().id();
        });
        Serverproto::BattleInviteMsg message;
        Serverproto::BattleInvite& invite = *message.mutable_invite();
        invite.set_sender_public_id("friend-bramble");
        invite.set_friend_public_id(playerId);
        invite.set_match_type(Serverproto::COOP);
        invite.set_expire_timestamp(now + OPEN_FOR_S);
        message.mutable_sender_profile()->set_id("friend-bramble");
        message.mutable_sender_profile()->set_username("Bramble");
        message.mutable_sender_profile()->set_level(14);
        Get<SystemMessageUtil>()->Dispatch("serverproto.battleinvitemsg",
                                           Encoding::ToBase64(message.SerializeAsString()));
        WaitForText("Bramble");
        Settle();
    }

    Rect Bounds(const Ref<Component>& widget) const {
        return Cast<RectTransform>(widget->GetTransform())->ScreenBounds();
    }
};

TEST_F(InvitationsAtHome, AnInvitationHangsBelowTheTopBarAndDecliningItTellsTheServer) {
    StartAtHome();
    ReceiveInvitation();
    EXPECT_TRUE(IsShowing("BattleInviteMessageView.RootRect"));
    EXPECT_EQ(Text("BattleInviteMessageView.MessageLabel"), Localize("COOP_BATTLE_INVITE_MSG"));
    // However narrow the screen, the counters of the top bar stay in sight.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        Screenshot("battle_invite_" + shape);
        const Rect message = Bounds(Find("BattleInviteMessageView.RootRect"));
        const auto counters = Lists::Filter(FindAll<HudItemComponent>("HudView"), [](const auto& counter) {
            return counter->GetSceneObject()->IsActiveInHierarchy();
        });
        ASSERT_FALSE(counters.empty()) << shape;
        for (const Ref<HudItemComponent>& counter : counters) {
            EXPECT_FALSE(message.Overlaps(Bounds(counter))) << shape;
        }
    });

    Tap("BattleInviteMessageView.DeclineButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("decline_match"));
    EXPECT_FALSE(IsShowing("BattleInviteMessageView.RootRect"));
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(InvitationsAtHome, ADeclineTheServerRefusesStillPutsTheInvitationAway) {
    StartAtHome();
    ReceiveInvitation();
    Server().Inject("decline_match", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to decline invite");
    Tap("BattleInviteMessageView.DeclineButton");
    Settle();
    EXPECT_FALSE(IsShowing("BattleInviteMessageView.RootRect"));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsShowing("HomeView.BattleButton"));
}

}  // namespace
}  // namespace Taviolo
