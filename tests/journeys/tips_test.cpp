#include "home/model/hud_actions.h"
#include "home/model/hud_config.h"
#include "home/services/contextual_message_controller.h"
#include "support/action_log.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using namespace testing;

constexpr uint64_t TOP_BAR_TIP = 19001;

class Tips : public Journey {
protected:
    void PushTip(bool isAutoCompleted = false) {
        serverproto::ContextualMessageUnlockedMessage push;
        isAutoCompleted ? push.add_auto_completed_existing_message_group_ids(TOP_BAR_TIP)
                        : push.add_unlocked_message_group_ids(TOP_BAR_TIP);
        Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
        Settle();
    }
    void StartAtThePointer() {
        StartAtHome();
        DHudConfig config = DHudConfig::Default();
        config.RightButton = HudRightButton::Settings;
        Dispatch(DHudShowAction{config});
        PushTip();
        WaitForText(Localize("TIP_TOP_BAR_INTRO"));
        Wait(1);
        Screenshot("tip_bubble");
        Tap("TutorialMessageBubbleView.ContinueButton");
        WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
        Screenshot("tip_pointer");
    }
    bool IsTipShowing() { return Get<ContextualMessageController>()->IsCurrentMessageShowing(); }
};

TEST_F(Tips, APushedTipPointsAtAButtonAndTakesTheTapsUntilItIsDismissed) {
    StartAtThePointer();
    const auto taps = New<ActionLog<DHudViewAction>>();
    Get<DispatchSystem>()->Register(&*taps);
    EXPECT_THROW(User().Tap(Find("HudView.BackButton")), std::exception);
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_EQ(taps->Names(), "");
    EXPECT_THAT(Server().Calls(), Contains("dismiss_contextual_message"));
    EXPECT_FALSE(IsTipShowing());

    Tap("HudView.BackButton");
    EXPECT_EQ(taps->Names(), "DHudViewAction");
}

TEST_F(Tips, AFailedDismissalOrTheServersOwnEndFreesTheInput) {
    StartAtThePointer();
    Server().Inject("dismiss_contextual_message", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to dismiss contextual message 19001");
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_FALSE(IsTipShowing());

    PushTip();
    EXPECT_TRUE(IsTipShowing());
    PushTip(true);
    EXPECT_FALSE(IsTipShowing());
    Tap("HudView.BackButton");
}

}  // namespace
}  // namespace Taviolo
