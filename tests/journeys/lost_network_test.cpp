// A network lost while the player taps: what they asked for waits under its cover for the connection, the
// game asks them to retry, and the retry sends each waiting call once.

#include <iostream>
#include <map>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_actions.h"
#include "home/model/alert_text_actions.h"
#include "net/rpc_actions.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Dialogs = SystemDialogManager;

class LostNetwork : public Journey {};

/// A request of the start, and how long its answer may keep the start waiting when it trickles.
struct Trickled {
    const char* Request;
    double MostSeconds;
    /// What the start asks for once it goes on without the answer; none where the player is asked to retry.
    const char* Next = nullptr;
};

void PrintTo(const Trickled& trickled, std::ostream* out) {
    *out << trickled.Request;
}

class TricklingServer : public Journey, public testing::WithParamInterface<Trickled> {};

// A server that sends what it answers a byte a second, which keeps any connection alive, holds the start only
// until the request's time-out: a call's own, a small document's whole time-out, a download's once it moves
// too slowly. Then the player is asked to retry, and the retry goes on to home; the maintenance check, which
// nothing waits behind, lets the start go on by itself.
TEST_P(TricklingServer, HoldsTheStartOnlyUntilTheRequestsTimeOut) {
    const auto [request, mostSeconds, next] = GetParam();
    BecomeReturningPlayer();
    Server().Inject(request, Fault::Trickle());
    const TimeSpan launched = Clock::Elapsed();
    Launch();
    const auto isAsked = [this] { return Get<Dialogs>()->IsShowing(Dialogs::CONNECTION_FAILURE_DIALOG_ID); };
    const auto wentOn = [this, next] {
        return next != nullptr && std::ranges::count(Server().Requests(), std::string(next)) > 0;
    };
    WaitUntil([&] { return isAsked() || wentOn(); }, "the connection failure, or the start going on");
    const double held = (Clock::Elapsed() - launched).TotalSeconds();
    std::cout << "A trickling " << request << " held the start for " << held << " s\n";
    EXPECT_LE(held, mostSeconds);
    EXPECT_THAT(Server().Requests(), testing::Contains(request));

    if (next == nullptr) {
        ASSERT_TRUE(isAsked());
        Tap("SystemDialogView.ButtonOne");
    }
    WaitForHome();
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
}

// A call waits 7 s for its answer, the maintenance status 10 s, however steadily it trickles; a download
// gives up once 20 s pass in which less than 20 kB comes.
INSTANTIATE_TEST_SUITE_P(Requests, TricklingServer,
                         testing::Values(Trickled{"maintenance.json", 12, "meta"}, Trickled{"meta", 9},
                                         Trickled{"auth_token", 9}, Trickled{"gamedata-static.bin", 23},
                                         Trickled{"Loc_English.txt", 23}, Trickled{"metadata", 23}),
                         [](const testing::TestParamInfo<Trickled>& info) {
                             std::string name = info.param.Request;
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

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

// Two screens whose changes lost their answers together, as a screen's and its popup's, read the record again
// together. When those reads fail, refused one after the other or all at once with the connection, one alert
// says so, not one for each; a read made again afterwards that fails says so again.
TEST_F(LostNetwork, ReadsOfTheRecordThatFailTogetherSaySoOnce) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    const auto alerts = Watch<DAlertTextAction>();
    const auto told = [&] {
        return std::ranges::count(alerts->All<DAlertTextAction>(), Localize("PLAYER_READ_AGAIN_FAILED"),
                                  &DAlertTextAction::Text);
    };
    for (const auto& [way, fault] :
         {std::pair{"refused", Fault::Fail(Serverproto::Error)}, std::pair{"dropped", Fault::Drop()}}) {
        SCOPED_TRACE(way);
        const auto before = told();
        const Ref<UnansweredCallGuard> screen = Get<Container>()->Instantiate<UnansweredCallGuard>();
        const Ref<UnansweredCallGuard> popup = Get<Container>()->Instantiate<UnansweredCallGuard>();
        Server().Inject("player", fault, 3);
        const size_t reads = CallsOf("player");
        for (const Ref<UnansweredCallGuard>& guard : {screen, popup}) {
            ASSERT_TRUE(guard->Failed(Tessark::InternalServiceError::ParseException));
        }
        Settle();
        EXPECT_GT(CallsOf("player"), reads);
        EXPECT_EQ(told(), before + 1);
        EXPECT_FALSE(IsShowing("LoadingScrimView"));
        EXPECT_FALSE(screen->IsSure()) << "the record is still unsure, and is read again";
        Settle();
        EXPECT_EQ(told(), before + 2);
        Server().ClearFaults();
        // A connection that dropped is taken up again by the network's retry.
        for (std::string dialog = AskingDialog(); !dialog.empty(); dialog = AskingDialog()) {
            Tap(dialog + ".ButtonOne");
            Settle();
        }
        EXPECT_FALSE(screen->IsSure());
        WaitUntil([&] { return !screen->IsReading(); }, "the record read again");
        EXPECT_TRUE(screen->IsSure()) << "once read, the screen may go on";
        EXPECT_EQ(told(), before + 2);
        screen->Shutdown();
        popup->Shutdown();
    }
}

}  // namespace
}  // namespace Taviolo
