// A network lost while the player taps: what they asked for waits under its cover for the connection, the
// game asks them to retry, and the retry sends each waiting call once.

#include <map>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "framework/states/game_state_actions.h"
#include "net/rpc_actions.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Dialogs = SystemDialogManager;

class LostNetwork : public Journey {};

TEST_F(LostNetwork, WhatWaitedForTheConnectionGoesOnceWhenThePlayerRetries) {
    SetLevel(30);
    StartAtHome();
    Server().SetOffline(true);
    Settle();
    Server().ClearCalls();
    Tap("HomeView.StoreButton");
    WaitUntil([this] { return Get<Dialogs>()->IsShowing(Dialogs::CONNECTION_FAILURE_DIALOG_ID); },
              "the connection failure");
    EXPECT_TRUE(Server().Calls().empty()) << "nothing reached the server while it could not be reached";
    PhotographAtEveryShape("lost_network_retry");

    Server().SetOffline(false);
    ASSERT_TRUE(UiDriver::CanReach(Find("SystemDialogView.ButtonOne")));
    Tap("SystemDialogView.ButtonOne");
    WaitForView("StoreView");
    Settle();
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    std::map<std::string, int> sent;
    for (const std::string& call : Server().Calls()) {
        ++sent[call];
    }
    EXPECT_FALSE(sent.empty());
    for (const auto& [call, times] : sent) {
        EXPECT_EQ(times, 1) << call;
    }
}

// The owner of the phone sets its date, or the phone corrects it, while a call is on its way: the call's wait
// and the server's pings are measured in the time that has passed, which that does not change, so the call is
// answered and the connection stays.
TEST_F(LostNetwork, ADeviceDateSetWhileACallIsOnItsWayFailsNothingAndKeepsTheConnection) {
    SetLevel(30);
    StartAtHome();
    for (const double hours : {-1.0, 1.0}) {
        SCOPED_TRACE("the date set by " + std::to_string(hours) + " h");
        const auto log = Watch<DWsTransportClosedAction, DRpcFailAction>();
        Server().DelayReplies(TimeSpan::FromSeconds(2));
        Tap("HomeView.StoreButton");
        Step(3);
        GameClock().SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(hours));
        WaitForView("StoreView");
        Server().DelayReplies(TimeSpan::Zero());
        Wait(2);
        EXPECT_TRUE(log->All<DRpcFailAction>().empty());
        EXPECT_TRUE(log->All<DWsTransportClosedAction>().empty());
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
        Get<DispatchSystem>()->Unregister(log.Get());
        PressBack();
        WaitForHome();
    }
}

}  // namespace
}  // namespace Taviolo
