/*
 * Raises each system dialog by faults on a test server or phone, answers it in one of several
 * awkward ways, and checks that the game does exactly one thing about it. A table gives each
 * dialog its cause, its cure and how its button behaves. `Play` brings the dialog up, notes how
 * many calls the server has had, and only then taps, so the checks at the end judge just what came
 * after. Those flags in the table choose the ending: home reached by one start, the dialog gone,
 * or the dialog still standing. Causes last until mended, so the cure has to come before the tap
 * that is meant to succeed.
 */
#include "support/standing_dialogs.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "proto/serverproto.h"
#include "support/kind_names.h"

namespace Taviolo {
namespace {

using Ids = SystemDialogManager;

/// The calls that a start makes once each on its way to home.
constexpr std::array START_CALLS{"meta", "auth_token", "home"};
/// The player's record is read by the start, and read again on the way out of a screen once the socket has
/// closed or failed since the last read, which the cause of a dialog may have done.
constexpr long MOST_PLAYER_READS = 2;
/// Those whose answer a held try waits for first.
constexpr std::array FIRST_CALLS{"meta", "auth_token", "player"};
constexpr int RAISING_LEVEL = 20;

/// Each way of playing a dialog, with the name that its cases carry.
constexpr std::array WAY_NAMES = std::to_array<KindName<StandingDialogs::Way>>({
    {StandingDialogs::Way::TwiceQuickly, "TwiceQuickly"},
    {StandingDialogs::Way::TwiceWhileItsCallIsHeld, "TwiceWhileItsCallIsHeld"},
    {StandingDialogs::Way::AnsweredLate, "AnsweredLate"},
    {StandingDialogs::Way::AwayAndBack, "AwayAndBack"},
    {StandingDialogs::Way::AwayWhileItsCallIsHeld, "AwayWhileItsCallIsHeld"},
    {StandingDialogs::Way::BackKeyTwice, "BackKeyTwice"},
});
// A way added to the enum and counted in `WAYS` but not named here stops the build, rather than
// running cases under the name "?".
static_assert(WAY_NAMES.size() == StandingDialogs::WAYS);

}  // namespace

std::string StandingDialogs::NameOf(Way way) {
    return std::string(NameIn(WAY_NAMES, way, "?"));
}

// The entries without field names fill, in order, the name, the id, the cause, the mend and
// whether the dialog closes on a tap. `Play` calls `Cause` without testing it, so dialogs raised
// from home carry one that does nothing; `Mend` and `RaiseFromHome` are tested first and may be
// left out.
std::vector<StandingDialog> StandingDialogs::All() {
    // The inner lambda owns its copy of the call's name, since it is run long after `refused` has
    // returned. The fault holds for each request until cleared, so a try made while the cause
    // stands meets the same refusal and raises the dialog again.
    const auto refused = [](std::string call, int code) {
        return [call = std::move(call), code](StandingDialogs& journey) {
            journey.Server().Inject(call, Fault::Fail(code), Fault::ALWAYS);
        };
    };
    const auto clearFaults = [](StandingDialogs& journey) { journey.Server().ClearFaults(); };
    return {
        {"ServerRefuses", Ids::FATAL_ERROR_DIALOG_ID, refused("meta", Serverproto::Error), clearFaults},
        {"Maintenance", Ids::SERVER_MAINTENANCE_ID,
         [](StandingDialogs& journey) {
             journey.Server().SetMaintenance(R"({"UnderMaintenance": true, "MaintenanceDuration": "2h"})");
         },
         [](StandingDialogs& journey) { journey.Server().SetMaintenance("{}"); }},
        {"UpdateRequired", Ids::UPDATE_REQUIRED_DIALOG_ID, refused("meta", Serverproto::InvalidClientVersion),
         clearFaults, false},
        {"GameDataMissing", Ids::FATAL_ERROR_DIALOG_ID, refused("gamedata-static.bin", 404), clearFaults},
        {"SignInRefused", Ids::FATAL_ERROR_DIALOG_ID, refused("auth_token", Serverproto::Error), clearFaults},
        {"SignInTimedOut", Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID,
         [](StandingDialogs& journey) {
             // With an account set and its answer withheld, the start waits on the sign-in until
             // it times out. The mend gives back the answer alone; the account stays for the next
             // start to sign in with.
             journey.Phone().SignIn.AccountId = "games-7";
             journey.Phone().SignIn.Answers = false;
         },
         [](StandingDialogs& journey) { journey.Phone().SignIn.Answers = true; }},
        {"TokenRejected", Ids::INVALID_AUTH_TOKEN_DIALOG_ID, refused("player", Serverproto::InvalidAuthToken),
         clearFaults},
        {"ConnectionLost", Ids::CONNECTION_FAILURE_DIALOG_ID,
         [](StandingDialogs& journey) { journey.Server().SetOffline(true); },
         [](StandingDialogs& journey) { journey.Server().SetOffline(false); }},
        {"PlayerNeverComes", Ids::FATAL_ERROR_DIALOG_ID,
         [](StandingDialogs& journey) { journey.Server().Inject("player", Fault::Ignore(), Fault::ALWAYS); },
         clearFaults},
        {.Name = "RecheckRefused",
         .Id = Ids::FATAL_ERROR_DIALOG_ID,
         .Cause = [](StandingDialogs&) {},
         .Mend = clearFaults,
         .RaiseFromHome =
             [](StandingDialogs& journey) {
                 // Injected only once home is showing, as a refused "meta" would already have
                 // stopped the start. The forced fetch applies to the next transition, so it has
                 // to be asked for before the tap on the store that makes one.
                 journey.Server().Inject("meta", Fault::Fail(Serverproto::Error), Fault::ALWAYS);
                 journey.Get<GameStateMachine>()->ForceContentFetchNextTransition();
                 journey.Tap("HomeView.StoreButton");
             }},
        {.Name = "MaintenancePushed",
         .Id = Ids::SERVER_MAINTENANCE_ID,
         .Cause = [](StandingDialogs&) {},
         .Mend = [](StandingDialogs& journey) { journey.Server().SetMaintenance("{}"); },
         .RaiseFromHome =
             [](StandingDialogs& journey) {
                 // The push tells the game that is already running; the server's own state is set
                 // as well, so that a start tried before the mend finds the maintenance still on,
                 // as in "Maintenance".
                 journey.Server().SetMaintenance(
                     R"({"UnderMaintenance": true, "MaintenanceDuration": "2h"})");
                 Serverproto::ServerMaintenanceModeDynamicMessage maintenance;
                 maintenance.set_under_maintenance(true);
                 maintenance.set_maintenance_duration("2h");
                 journey.Server().Push(Serverproto::SERVER_MAINTENANCE_MODE_DYNAMIC_MESSAGE, maintenance);
             }},
        {.Name = "ConnectionDropped",
         .Id = Ids::CONNECTION_FAILURE_DIALOG_ID,
         .Cause = [](StandingDialogs&) {},
         .Mend = [](StandingDialogs& journey) { journey.Server().SetOffline(false); },
         .RaiseFromHome =
             [](StandingDialogs& journey) {
                 // Offline comes before the drop, so that the game cannot connect again in
                 // between. The tap on the inbox then needs a server that is out of reach.
                 journey.Server().SetOffline(true);
                 journey.Server().DropConnections();
                 journey.Tap("HomeView.InboxButton");
             },
         .StartsAgain = false},
        {"ManifestMissing", Ids::FATAL_ERROR_DIALOG_ID, refused("manifest", 404), clearFaults},
        {.Name = "TokenRevoked",
         .Id = Ids::INVALID_AUTH_TOKEN_DIALOG_ID,
         .Cause = [](StandingDialogs&) {},
         .Mend = [](StandingDialogs&) {},
         .RaiseFromHome =
             [](StandingDialogs& journey) {
                 // Revoked before the connections drop, so that whatever connects again does so
                 // with a token no longer accepted. There is nothing to mend: the start that the
                 // tap sets off asks for "auth_token" anew, which is why `TryCures` is set and
                 // `AnsweredLate` expects no second dialog.
                 journey.Server().RevokeTokens();
                 journey.Server().DropConnections();
                 journey.Tap("HomeView.InboxButton");
             },
         .TryCures = true},
        {"Banned",
         Ids::PLAYER_BANNED_DIALOG_ID,
         [](StandingDialogs& journey) {
             // The call itself succeeds and the ban is told in its answer, unlike the refusals
             // above. With no mend and a button that does not close the dialog, each way of
             // playing it ends with the dialog still up.
             journey.Server().Override<serverproto::AuthTokenRequest, serverproto::AuthTokenResponse>(
                 "auth_token",
                 [](World&, auto&, auto& response) { response.set_account_status(serverproto::PERM_BAN); });
         },
         {},
         false},
        {.Name = "UpdateRequiredInPlay",
         .Id = Ids::UPDATE_REQUIRED_DIALOG_ID,
         .Cause = [](StandingDialogs&) {},
         .Mend = clearFaults,
         .ClosesOnTap = false,
         .RaiseFromHome =
             [](StandingDialogs& journey) {
                 // Only the inbox's call is refused, so the start reaches home untroubled and the
                 // dialog comes up in play, at the first tap that asks for messages.
                 journey.Server().Inject("get_inbox_messages", Fault::Fail(Serverproto::InvalidClientVersion),
                                         Fault::ALWAYS);
                 journey.Tap("HomeView.InboxButton");
             }},
    };
}

// Gives a copy, as the list it searches is built for this call alone. An unknown name throws, so a
// misspelt case cannot pass by playing nothing.
StandingDialog StandingDialogs::Named(const std::string& name) {
    const std::vector<StandingDialog> all = All();
    const auto found = std::ranges::find(all, name, &StandingDialog::Name);
    if (found == all.end()) {
        throw std::invalid_argument("no standing dialog " + name);
    }
    return *found;
}

void StandingDialogs::Play(const StandingDialog& dialog, Way way) {
    const std::string where = Format("{0}, {1}: ", dialog.Name, NameOf(way));
    std::cout << "Case: " << where << std::endl;
    // A start that cannot go on logs why.
    AllowErrors();
    // A shared pointer runs its deleter even for a null pointer, so this serves as a guard that
    // undoes the delays and the pause however `Play` is left. Without it, a case that ended with
    // the app in the background would hand that state on.
    const std::shared_ptr<void> cleanUp(nullptr, [this](void*) {
        Server().DelayReplies({});
        Application::SetPaused(false);
        Application::SetFocus(true);
    });
    // The cause has to stand before `Launch`, since the start is what runs into it. Dialogs raised
    // from home go the other way: a clean start first, then the trouble.
    dialog.Cause(*this);
    if (dialog.RaiseFromHome) {
        // Far enough on for home's screens to open.
        SetLevel(RAISING_LEVEL);
        StartAtHome();
        WaitOutHomesEntrance();
        dialog.RaiseFromHome(*this);
    } else {
        BecomeReturningPlayer();
        Launch();
    }
    WaitForTheDialog(dialog, where);
    // The place is kept, not looked up again, because the second tap has to land there even if the
    // dialog has gone by then; `ButtonPoint` would wait for a button to show.
    const Vector2 button = ButtonPoint();
    // Counted with the dialog up and settled, so the calls that led to it are left out. With 5
    // calls so far, the checks look from the sixth on.
    size_t callsBefore = Server().CallCount();
    size_t changesBefore = Server().ChangingCalls().size();
    const auto mend = [&] {
        if (dialog.Mend) {
            dialog.Mend(*this);
        }
    };

    switch (way) {
        case Way::TwiceQuickly:
            // As the player first sees it, with nothing of the game's beneath or with home.
            PhotographAtEveryShape("standing_" + dialog.Name);
            mend();
            // Slowed before the first tap, so that the start it sets off is not answered at once
            // and the second tap has something to interrupt.
            Server().DelayReplies(SLOW);
            User().TapAt(button);
            Wait(TAP_GAP_S);
            User().TapAt(button);
            break;
        case Way::TwiceWhileItsCallIsHeld:
            mend();
            Server().DelayReplies(HELD);
            User().TapAt(button);
            // A dialog that stays on a tap sends nothing, so there is no held call to wait for.
            if (dialog.ClosesOnTap) {
                EXPECT_TRUE(WaitForAHeldCall()) << where << "no call after the tap. " << DescribeScreen();
            }
            User().TapAt(button);
            Wait(TAP_GAP_S);
            User().TapAt(button);
            User().PressBack();
            Wait(TAP_GAP_S);
            User().PressBack();
            break;
        case Way::AnsweredLate:
            Server().DelayReplies(HELD);
            User().TapAt(button);
            // Tapped without a mend, the try fails and the same dialog must come back, with its
            // two texts and no more. The counts are then taken afresh, so the failed try's calls
            // are not held against the one that succeeds. Where the try itself cures the cause, or
            // the dialog stays on a tap, this is skipped and the first tap is the one judged.
            if (dialog.ClosesOnTap && !dialog.TryCures) {
                WaitForTheDialog(dialog, where + "tried again while its cause stood: ");
                EXPECT_EQ(Texts("SystemDialogView").size(), 2u) << where << DescribeScreen();
                Server().DelayReplies({});
                mend();
                callsBefore = Server().CallCount();
                changesBefore = Server().ChangingCalls().size();
                User().TapAt(ButtonPoint());
            }
            break;
        case Way::AwayAndBack:
            PutAwayAndBringBack();
            Settle();
            if (dialog.RaiseFromHome) {
                // Home beneath reads its sections again as the app comes back, as it does without a dialog.
                callsBefore = Server().CallCount();
                changesBefore = Server().ChangingCalls().size();
            }
            ExpectItStays(dialog, where + "brought back: ", callsBefore);
            mend();
            User().TapAt(ButtonPoint());
            break;
        case Way::BackKeyTwice: {
            // Neither press may close the dialog or reach through it to the game: the state
            // beneath has to be the same one afterwards, and no call may have been sent.
            const Ref<AGameState> beneath = Get<GameStateMachine>()->Current();
            User().PressBack();
            Wait(TAP_GAP_S);
            User().PressBack();
            Settle();
            ExpectItStays(dialog, where + "after the back key: ", callsBefore);
            EXPECT_EQ(Get<GameStateMachine>()->Current(), beneath) << where << DescribeScreen();
            mend();
            User().TapAt(ButtonPoint());
            break;
        }
        case Way::AwayWhileItsCallIsHeld:
            mend();
            Server().DelayReplies(HELD);
            User().TapAt(button);
            if (dialog.ClosesOnTap) {
                EXPECT_TRUE(WaitForAHeldCall()) << where << "no call after the tap. " << DescribeScreen();
            }
            PutAwayAndBringBack();
            break;
    }
    // Lifted for every way before the outcome is checked, because the waits below need the answers
    // that `HELD` keeps back.
    Server().DelayReplies({});
    if (dialog.ClosesOnTap && dialog.StartsAgain) {
        ExpectHomeOnce(where, callsBefore, changesBefore);
    } else if (dialog.ClosesOnTap) {
        ExpectGoneOnOnce(where, callsBefore, changesBefore);
    } else {
        Settle();
        ExpectItStays(dialog, where, callsBefore);
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty()) << where;
    EXPECT_THAT(ClientFaults(), testing::IsEmpty()) << where;
}

// The manager may report the dialog before a player could use it, so this also waits for its view,
// for the splash to go and for the button to be within reach. A tap sent earlier could miss, and
// the case would then judge a tap that never counted.
void StandingDialogs::WaitForTheDialog(const StandingDialog& dialog, const std::string& where) {
    WaitUntil([&] { return Get<SystemDialogManager>()->IsShowing(dialog.Id) && View("SystemDialogView"); },
              where + dialog.Id);
    WaitUntil([] { return !SplashScreen::Instance(); }, "the end of the splash");
    // Until a player could tap its button.
    WaitUntil([this] { return UiDriver::CanReach(Find(BUTTON)); }, where + "its button");
    Settle();
}

Vector2 StandingDialogs::ButtonPoint() {
    WaitUntil([this] { return IsShowing(BUTTON) && UiDriver::CanReach(Find(BUTTON)); },
              "the dialog's button");
    return UiDriver::PointOn(Find(BUTTON));
}

// Looks before it steps, so a call already waiting is seen without a frame passing. Running out of
// patience gives false rather than a failure, which leaves the caller to say which case it was.
bool StandingDialogs::WaitForAHeldCall() {
    const auto isHeld = [this] {
        return std::ranges::any_of(FIRST_CALLS,
                                   [this](const char* call) { return Server().Unanswered(call) > 0; });
    };
    for (float waited = 0; waited < PATIENCE_S; waited += FRAME_S) {
        if (isHeld()) {
            return true;
        }
        Step();
    }
    return false;
}

void StandingDialogs::PutAwayAndBringBack() {
    Application::MoveToBackground();
    Wait(AWAY_S);
    Application::SetPaused(false);
    Application::SetFocus(true);
}

// Exactly one of each start call is wanted: "meta auth_token player home" passes, a second "meta"
// means that two taps each began a start, and none means that home was reached without one.
// "player" may come once or twice.
void StandingDialogs::ExpectHomeOnce(const std::string& where, size_t callsBefore, size_t changesBefore) {
    WaitUntil([this] { return IsIn<HomeGameState>(); }, where + "home");
    WaitOutHomesEntrance();
    const std::vector<std::string> calls = Server().Calls();
    // The offset is capped because `subspan` past the end is undefined; a list shorter than the
    // count gives an empty span instead. The span points into `calls`, which therefore has to be a
    // local that outlives it.
    const auto since = std::span(calls).subspan(std::min(callsBefore, calls.size()));
    const std::string told = Strings::Join(std::vector<std::string>(since.begin(), since.end()), " ");
    for (const char* call : START_CALLS) {
        EXPECT_EQ(std::ranges::count(since, call), 1) << where << call << " since the tap: " << told;
    }
    const long playerReads = std::ranges::count(since, "player");
    EXPECT_TRUE(playerReads >= 1 && playerReads <= MOST_PLAYER_READS) << where << "since the tap: " << told;
    ExpectEachChangeOnce(where, changesBefore);
    EXPECT_FALSE(Get<SystemDialogManager>()->IsAnyDialogShowing()) << where << DescribeScreen();
    EXPECT_TRUE(CanTapAnything()) << where << DescribeScreen();
}

// For a dialog that closes without a new start, so no particular call is required. Calls are
// counted by name with downloads left out: one "get_inbox_messages" passes, two fail, and none at
// all passes too.
void StandingDialogs::ExpectGoneOnOnce(const std::string& where, size_t callsBefore, size_t changesBefore) {
    WaitUntil([this] { return !Get<SystemDialogManager>()->IsAnyDialogShowing(); },
              where + "the dialog gone");
    Settle();
    WaitUntil([this] { return CanTapAnything(); }, where + "something to tap");
    const std::vector<std::string> calls = Server().Calls();
    const std::vector<std::string> downloads = Server().Downloads();
    std::map<std::string, int> sent;
    for (const std::string& call : std::span(calls).subspan(std::min(callsBefore, calls.size()))) {
        if (!Lists::Contains(downloads, call)) {
            ++sent[call];
        }
    }
    for (const auto& [call, count] : sent) {
        EXPECT_EQ(count, 1) << where << call << " sent " << count << " times since the tap";
    }
    ExpectEachChangeOnce(where, changesBefore);
}

// Judges by the call's name alone, so two different changes sent through the same call count as 2
// and fail. A tap that changes nothing passes.
void StandingDialogs::ExpectEachChangeOnce(const std::string& where, size_t changesBefore) {
    const std::vector<std::string> changed = Server().ChangingCalls();
    std::map<std::string, int> changes;
    for (const std::string& change : std::span(changed).subspan(std::min(changesBefore, changed.size()))) {
        ++changes[change];
    }
    for (const auto& [call, count] : changes) {
        EXPECT_LE(count, 1) << where << call << " changed the game " << count << " times";
    }
}

// The total has to equal `callsBefore` exactly, so even a harmless read sent while the dialog
// stood fails, with the extra calls listed. Callers for whom home reads again in the meantime must
// take the count after that.
void StandingDialogs::ExpectItStays(const StandingDialog& dialog, const std::string& where,
                                    size_t callsBefore) {
    EXPECT_TRUE(Get<SystemDialogManager>()->IsShowing(dialog.Id)) << where << DescribeScreen();
    EXPECT_TRUE(UiDriver::CanReach(Find(BUTTON))) << where << DescribeScreen();
    const std::vector<std::string> calls = Server().Calls();
    EXPECT_EQ(calls.size(), callsBefore)
        << where << "asked meanwhile: "
        << Strings::Join(
               std::vector(calls.begin() + static_cast<std::ptrdiff_t>(std::min(callsBefore, calls.size())),
                           calls.end()),
               " ");
}

}  // namespace Taviolo
