// A network lost while the player taps: what they asked for waits under its cover for the connection, the
// game asks them to retry, and the retry sends each waiting call once.

#include <map>

#include "app/kit/dialogs/system_dialog_manager.h"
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

}  // namespace
}  // namespace Taviolo
