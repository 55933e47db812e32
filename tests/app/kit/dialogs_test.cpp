#include <memory>

#include "app/kit/dialogs/dialog_view.h"
#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/scrims/backdrop_scrim_view.h"
#include "app/kit/scrims/loading_scrim_view.h"
#include "app/kit/scrims/scrim_controller.h"
#include "app/model/cloud_services_actions.h"
#include "app/services/bootstrap_config.h"
#include "app/services/server_maintenance_util.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/states/game_state_machine.h"
#include "home/model/title_actions.h"
#include "kit_fixture.h"
#include "player/services/cost_controller.h"
#include "support/holding_dialogs.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Reason = DFatalAction::ReasonType;

template <class TManager>
class DialogFixture : public KitFixture {
protected:
    DialogFixture() {
        _container->Bind<CostController>();
        _container->Bind<BootstrapConfig>();
        _container->Bind<ServerMaintenanceUtil>();
        _dialogs = Start(_container->Instantiate<TManager>());
    }

    ADialogView::SerializedFields& Dialog() const { return View<ADialogView>()->Fields(); }
    bool IsShowing() const { return View<ADialogView>()->IsShowing(); }
    void TapScrim() { _user.TapAt({20, 20}); }

    Ref<TManager> _dialogs;
};

using DialogTest = DialogFixture<DialogManager>;
using SystemDialogTest = DialogFixture<SystemDialogManager>;

TEST_F(DialogTest, AnAlertHasOneButtonAndItsScrimWaitsHalfASecond) {
    _dialogs->Alert("Hello", Note("seen"));
    EXPECT_EQ(Dialog().ButtonOneText->Text(), "OK");
    EXPECT_FALSE(Dialog().CancelButton->IsActiveAndEnabled());
    TapScrim();
    EXPECT_TRUE(IsShowing());

    Wait(DialogManager::IGNORE_INPUT_DURATION_S);
    TapScrim();
    EXPECT_THAT(TakeNotes(), ElementsAre("seen"));
    EXPECT_FALSE(IsShowing());
}

TEST_F(DialogTest, ANewRequestReplacesThoseThatDoNotPersist) {
    const auto lasting = New<DialogContext>();
    lasting->Id = lasting->Text = "lasting";
    lasting->Persist = true;
    _dialogs->Show(lasting);
    _dialogs->Alert("Replaced", Note("replaced"));
    _dialogs->Confirm("Sure?", "Yes", Note("yes"), Note("no"));
    EXPECT_FALSE(_dialogs->IsShowing("lasting"));
    EXPECT_FALSE(_dialogs->IsShowing(""));
    Step();

    Wait(static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S));  // a player sees it before tapping
    _user.Tap(Dialog().CancelButton);
    EXPECT_THAT(TakeNotes(), ElementsAre("no"));
    EXPECT_TRUE(_dialogs->IsShowing("lasting"));
    EXPECT_EQ(Dialog().Text->Text(), "lasting");
}

TEST_F(DialogTest, SwappedButtonsTradeTextsAndCallbacks) {
    const auto request = New<DialogContext>();
    request->CancelType = DialogContext::CancelTypeEnum::ButtonOnly;
    request->SwapConfirmAndCancel = request->NeverClose = true;
    request->ButtonOneClicked = Note("yes");
    request->Canceled = Note("no");
    _dialogs->Show(request);
    Wait(1);
    EXPECT_EQ(Dialog().CancelText->Text(), "OK");

    TapScrim();
    _user.Tap(Dialog().CancelButton);
    _user.Tap(Dialog().ButtonOne);
    EXPECT_THAT(TakeNotes(), ElementsAre("yes", "no"));
    EXPECT_TRUE(IsShowing());
}

TEST_F(DialogTest, TheBackKeyCancelsEvenANewDialog) {
    _dialogs->Confirm("Sure?", "", Note("yes"), Note("no"));
    _user.PressBack();
    EXPECT_THAT(TakeNotes(), ElementsAre("no"));
    EXPECT_FALSE(IsShowing());
}

// A wait's scrim takes the back key for all it covers: a dialog under it stays, as it would to a tap, until
// the wait is over. A system dialog stands above the scrim, and the key is still its own.
TEST_F(DialogTest, TheBackKeyLeavesADialogUnderAWaitingScrimAlone) {
    Start(Get<ScrimController>());
    _dialogs->Confirm("Sure?", "", Note("yes"), Note("no"));
    ScrimHold wait;
    wait.Take(Get<DispatchSystem>().Get());
    _user.PressBack();
    Wait(1);
    EXPECT_THAT(TakeNotes(), IsEmpty()) << "the back key reached a dialog under the scrim";
    EXPECT_TRUE(IsShowing());

    wait.Release();
    _user.PressBack();
    EXPECT_THAT(TakeNotes(), ElementsAre("no"));
    EXPECT_FALSE(IsShowing());
}

// A start that asks the player, as one whose load was refused asks to try again, still holds its change's
// claim: the scrims stand above the dialog, so what stood before it gives way until it has gone. A claim
// taken while it stands is the wait for its answer and covers it; whatever still stands after it comes back.
TEST_F(DialogTest, TheScrimsThatStoodBeforeADialogGiveWayUntilItHasGone) {
    Start(Get<ScrimController>());
    DispatchSystem* const dispatch = Get<DispatchSystem>().Get();
    const auto scrim = View<LoadingScrimView>();
    const auto cover = View<BackdropScrimView>();
    const auto isCovered = [&] { return cover->IsShowing() && !cover->IsHiding(); };

    ScrimHold change;
    change.Take(dispatch, DShowScrimAction::ForStateChange());
    Dispatch(DShowScrimAction{});
    ASSERT_TRUE(scrim->IsShowing());
    ASSERT_TRUE(isCovered());

    _dialogs->Confirm("Try again?", "", Note("again"), Note("home"));
    Wait(1);
    EXPECT_FALSE(scrim->IsShowing()) << "the loading scrim stays over the dialog";
    EXPECT_FALSE(cover->IsShowing()) << "the backdrop stays over the dialog";
    _user.PressBack();
    EXPECT_THAT(TakeNotes(), ElementsAre("home")) << "the back key did not reach the dialog";

    // Its answer came, and the start still holds the change: the cover is back, opaque at once.
    EXPECT_TRUE(scrim->IsShowing());
    EXPECT_TRUE(isCovered());
    EXPECT_EQ(cover->Fields().CanvasGroup->Alpha(), 1);

    _dialogs->Confirm("Try again?", "", Note("again"), Note("home"));
    Wait(1);
    ScrimHold answer;
    answer.Take(dispatch, {ScrimOptions::None, "Trying"});
    EXPECT_TRUE(scrim->IsShowing()) << "the wait for an answer's call left the dialog open to taps";
    EXPECT_EQ(scrim->Fields().Label->Text(), "Trying");
    EXPECT_FALSE(isCovered()) << "a claim without the backdrop raised the one that gave way";
    answer.Release();
    EXPECT_FALSE(scrim->IsShowing()) << "a claim let go brought back one that gives way";
    _user.Tap(Dialog().ButtonOne);
    EXPECT_THAT(TakeNotes(), ElementsAre("again"));
    EXPECT_TRUE(scrim->IsShowing());

    // What has gone while the dialog stood does not come back after it; nor does a hide's.
    _dialogs->Alert("Not found", Note("seen"));
    Wait(1);
    change.Release();
    Dispatch(DHideScrimsAction{});
    _user.Tap(Dialog().ButtonOne);
    EXPECT_THAT(TakeNotes(), ElementsAre("seen"));
    Wait(1);
    EXPECT_FALSE(scrim->IsShowing());
    EXPECT_FALSE(cover->IsShowing());

    // A dialog whose manager goes while it stands gives the cover back too.
    change.Take(dispatch, DShowScrimAction::ForStateChange());
    _dialogs->Alert("Locked", Note("seen"));
    Wait(1);
    EXPECT_FALSE(scrim->IsShowing());
    _dialogs->ReleaseAssets();
    EXPECT_TRUE(scrim->IsShowing());
    EXPECT_TRUE(isCovered());
}

TEST_F(SystemDialogTest, TheBackKeyStillAnswersASystemDialogOverAWaitingScrim) {
    Start(Get<ScrimController>());
    ScrimHold wait;
    wait.Take(Get<DispatchSystem>().Get());
    _dialogs->Confirm("Sure?", "", Note("yes"), Note("no"));
    _user.PressBack();
    EXPECT_THAT(TakeNotes(), ElementsAre("no"));
    EXPECT_FALSE(IsShowing());
}

TEST_F(SystemDialogTest, TheBackKeyLeavesAFatalErrorToItsButton) {
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    const auto recoveries = Record<DAttemptFatalRecoveryAction>();
    for (const auto& [reason, id] :
         {std::pair{Reason::GeneralFailure, SystemDialogManager::FATAL_ERROR_DIALOG_ID},
          {Reason::InvalidAuthToken, SystemDialogManager::INVALID_AUTH_TOKEN_DIALOG_ID},
          {Reason::DiskFull, SystemDialogManager::DISK_FULL_DIALOG_ID},
          {Reason::AssetBundleFail, SystemDialogManager::ASSET_BUNDLE_FAIL_DIALOG_ID}}) {
        Dispatch(DFatalAction{reason});
        Wait(1);
        _user.PressBack();
        TapScrim();
        EXPECT_TRUE(_dialogs->IsShowing(id)) << id;
        _user.Tap(Dialog().ButtonOne);
        EXPECT_FALSE(IsShowing()) << id;
    }
    EXPECT_EQ(recoveries->Actions.size(), 4u);
}

TEST_F(SystemDialogTest, AContentFailureIsNotBlamedOnTheNetwork) {
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    for (const auto& [detail, id] :
         {std::pair{"parse_gamedata", SystemDialogManager::ASSET_BUNDLE_FAIL_DIALOG_ID},
          {"parse_loc", SystemDialogManager::ASSET_BUNDLE_FAIL_DIALOG_ID},
          {"fetch_gamedata", SystemDialogManager::FATAL_ERROR_DIALOG_ID}}) {
        Dispatch(DFatalAction{.ReasonDetail = detail});
        // The job that ran the load reports it failed too, which must not cover what failed.
        Dispatch(DFatalAction{.ReasonDetail = "fetch_content"});
        Wait(1);
        EXPECT_TRUE(_dialogs->IsShowing(id)) << detail;
        EXPECT_EQ(Dialog().Text->Text(),
                  Get<LocalizationManager>()->Localize(id == SystemDialogManager::FATAL_ERROR_DIALOG_ID
                                                           ? "CONNECTION_FAILURE_DIALOG_TEXT"
                                                           : "SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG"))
            << detail;
        _user.Tap(Dialog().ButtonOne);
        EXPECT_FALSE(IsShowing()) << detail;
    }
}

// A load that the server answered with a refusal is worded by its code, and one without words of its own by
// the generic text; a call that got no answer, or no call at all, says that the server could not be reached.
TEST_F(SystemDialogTest, ARefusedLoadIsWordedByItsCodeAndALostOneByTheNetwork) {
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    for (const auto& [code, key] : {std::pair<int64_t, const char*>{Serverproto::Error, "RPC_ERROR_GENERIC"},
                                    {Serverproto::ClubIsFull, "RPC_ERROR_CLUB_IS_FULL"},
                                    {Serverproto::ClubWarInvalidPhase, "RPC_ERROR_GENERIC"},
                                    {1001, "CONNECTION_FAILURE_DIALOG_TEXT"},
                                    {1000, "CONNECTION_FAILURE_DIALOG_TEXT"},
                                    {0, "CONNECTION_FAILURE_DIALOG_TEXT"},
                                    {int64_t{1} << 40, "CONNECTION_FAILURE_DIALOG_TEXT"}}) {
        Dispatch(DFatalAction{.ReasonDetail = "load_store", .ErrorCode = code});
        Wait(1);
        EXPECT_TRUE(_dialogs->IsShowing(SystemDialogManager::FATAL_ERROR_DIALOG_ID)) << code;
        EXPECT_EQ(Dialog().Text->Text(), Get<LocalizationManager>()->Localize(key)) << code;
        _user.Tap(Dialog().ButtonOne);
        EXPECT_FALSE(IsShowing()) << code;
    }
}

TEST_F(SystemDialogTest, ASecondSetUpKeepsTheOneViewAndTheDialogOnIt) {
    // The start-up sets the manager up once as a boot step and again when the first assets have come.
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    const auto recoveries = Record<DAttemptFatalRecoveryAction>();
    Dispatch(DFatalAction{Reason::GeneralFailure});
    Wait(1);
    const auto viewCount = [this] {
        return Lists::Filter(Get<UI::ViewController>()->Views(),
                             [](auto view) { return Is<SystemDialogView>(view); })
            .size();
    };
    ASSERT_EQ(viewCount(), 1u);

    _dialogs->Initialize(Note("set up again"));
    Settle();
    EXPECT_THAT(TakeNotes(), ElementsAre("set up again"));
    EXPECT_EQ(viewCount(), 1u);
    EXPECT_EQ(LiveObjectCount(TypeOf<SystemDialogView>()), 1);
    EXPECT_TRUE(IsShowing());
    EXPECT_TRUE(_dialogs->IsShowing(SystemDialogManager::FATAL_ERROR_DIALOG_ID));
    _user.Tap(Dialog().ButtonOne);
    EXPECT_EQ(recoveries->Actions.size(), 1u);
    EXPECT_FALSE(IsShowing());

    // Two set-ups at once share the one load.
    _dialogs->ReleaseAssets();
    Settle();
    _dialogs->LoadAssets(Note("first"));
    _dialogs->LoadAssets(Note("second"));
    Settle();
    EXPECT_THAT(TakeNotes(), ElementsAre("first", "second"));
    EXPECT_EQ(LiveObjectCount(TypeOf<SystemDialogView>()), 1);
    Dispatch(DFatalAction{Reason::DiskFull});
    Step();
    EXPECT_TRUE(IsShowing());
}

TEST_F(DialogTest, ASetUpThatTheShutdownCutsShortLetsGoOfWhatItWasToCall) {
    _dialogs->ReleaseAssets();
    Settle();
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = owner;
    _dialogs->LoadAssets({Unowned, [owner] {}});
    owner.reset();
    EXPECT_FALSE(watched.expired()) << "the view is still on its way";
    _dialogs->Shutdown();
    Settle();
    EXPECT_TRUE(watched.expired());
}

TEST_F(SystemDialogTest, ABanOffersSupportAndStays) {
    const auto support = Record<DHelpdeskShowAction>();
    Dispatch(DFatalAction{Reason::TemporaryBan});
    Step();
    Wait(static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S));
    _user.Tap(Dialog().ButtonOne);
    _user.Tap(Dialog().ButtonOne);
    EXPECT_EQ(support->Actions.size(), 2u);
    EXPECT_EQ(Dialog().Text->Text(), "Suspended");
}

TEST_F(SystemDialogTest, ANetworkFailureIsReportedOnceAndCanBeRetried) {
    const auto events = Record<DCloudServicesLogEventAction>();
    const auto retries = Record<DServiceNetworkRetryAction>();
    Dispatch(DServiceNetworkFailureAction{"rpc_timeout"});
    Dispatch(DServiceNetworkFailureAction{"connectivity"});
    Step();
    ASSERT_EQ(events->Actions.size(), 1u);
    EXPECT_EQ(events->Actions[0].ParamValue, "rpc_timeout");

    Wait(static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S));
    _user.Tap(Dialog().ButtonOne);
    EXPECT_EQ(retries->Actions.size(), 1u);
}

TEST_F(SystemDialogTest, ANetworkFailureLeavesAFatalErrorItsWayBack) {
    // No screen opens after a fatal error until its button asks for recovery, so a dialog that only retries
    // the network would hold the player for good. What waits for the network's retry would hold up the way
    // back in, so the recovery retries the network too, whichever dialog came first.
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    const auto recoveries = Record<DAttemptFatalRecoveryAction>();
    const auto retries = Record<DServiceNetworkRetryAction>();
    for (const bool isFatalFirst : {true, false}) {
        if (isFatalFirst) {
            Dispatch(DFatalAction{Reason::GeneralFailure});
            Dispatch(DServiceNetworkFailureAction{"rpc_timeout"});
        } else {
            Dispatch(DServiceNetworkFailureAction{"connectivity"});
            Dispatch(DFatalAction{Reason::InvalidAuthToken});
        }
        Wait(1);
        EXPECT_FALSE(_dialogs->IsShowing(SystemDialogManager::CONNECTION_FAILURE_DIALOG_ID)) << isFatalFirst;
        _user.Tap(Dialog().ButtonOne);
        EXPECT_FALSE(IsShowing()) << isFatalFirst;
    }
    EXPECT_EQ(recoveries->Actions.size(), 2u);
    EXPECT_EQ(retries->Actions.size(), 2u);

    // Once the network was retried, a later fatal error only recovers.
    Dispatch(DServiceNetworkFailureAction{"rpc_timeout"});
    Wait(1);
    _user.Tap(Dialog().ButtonOne);
    Dispatch(DFatalAction{Reason::GeneralFailure});
    Wait(1);
    _user.Tap(Dialog().ButtonOne);
    EXPECT_EQ(recoveries->Actions.size(), 3u);
    EXPECT_EQ(retries->Actions.size(), 3u);
}

// A dialog that holds the game up is the player's only way on: a later one, such as the sign-in's question,
// the age gate's or the quit question, stands over it for a while, and it shows again when that one closes.
TEST_F(SystemDialogTest, ADialogThatHoldsTheGameUpShowsAgainWhenALaterOneCloses) {
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    struct Later {
        const char* Name;
        std::function<void(SystemDialogManager&)> Show;
    };
    const std::vector<Later> laters{
        {"a question that persists",
         [this](SystemDialogManager& dialogs) {
             const auto question = New<DialogContext>();
             question->Text = "Play as guest?";
             question->ButtonOneText = "Play as guest";
             question->CancelType = DialogContext::CancelTypeEnum::None;
             question->Persist = true;
             question->ButtonOneClicked = Note("answered");
             dialogs.Show(question);
         }},
        {"a confirmation",
         [this](SystemDialogManager& dialogs) {
             dialogs.Confirm("Sure?", "", Note("answered"), Note("answered"));
         }},
        {"an alert", [this](SystemDialogManager& dialogs) { dialogs.Alert("Noted", Note("answered")); }},
        {"the quit question",
         [this](SystemDialogManager& dialogs) {
             QuitQuestion::AskOverDialog(dialogs, *Get<LocalizationManager>());
             Note("answered")();
         }},
    };
    for (const HoldingDialog& holding : HoldingDialogs()) {
        for (const Later& later : laters) {
            const std::string trace = holding.Name + " under " + later.Name;
            holding.Raise(*Get<DispatchSystem>());
            Wait(1);
            ASSERT_TRUE(_dialogs->IsShowing(holding.Id)) << trace;
            later.Show(*_dialogs);
            EXPECT_FALSE(_dialogs->IsShowing(holding.Id)) << trace;
            Wait(1);
            // The later one's own answer, and not the one that would quit.
            _user.Tap(Dialog().CancelButton->IsActiveAndEnabled() ? Dialog().CancelButton
                                                                  : Dialog().ButtonOne);
            EXPECT_THAT(TakeNotes(), ElementsAre("answered")) << trace;
            EXPECT_TRUE(_dialogs->IsShowing(holding.Id)) << trace;
            EXPECT_TRUE(UiDriver::CanReach(Dialog().ButtonOne)) << trace;
            if (holding.ClosesOnTap) {
                Wait(1);
                _user.Tap(Dialog().ButtonOne);
                EXPECT_FALSE(IsShowing()) << trace;
            }
            _dialogs->ReleaseAssets();
            _dialogs->LoadAssets({Unowned, [] {}});
            Settle();
        }
    }
}

// Dialogs that hold the game up replace one another wherever the earlier one waits: the maintenance dialog
// replaces a fatal error's, and a fatal error's a lost connection's, whose retry its own button makes too.
TEST_F(SystemDialogTest, AHoldingDialogReplacesAnEarlierOneUnderALaterQuestion) {
    Get<DispatchSystem>()->Unregister(Get<GameStateMachine>().Get());  // It has no state to recover to.
    const auto retries = Record<DServiceNetworkRetryAction>();
    for (const auto& [earlier, later] : {std::pair{"GeneralFailure", "Maintenance"},
                                         {"ConnectionLost", "DiskFull"},
                                         {"Maintenance", "InvalidAuthToken"}}) {
        const std::string trace = std::string(later) + " after " + earlier;
        HoldingDialogNamed(earlier).Raise(*Get<DispatchSystem>());
        Wait(1);
        _dialogs->Confirm("Sure?", "", Note("answered"));
        HoldingDialogNamed(later).Raise(*Get<DispatchSystem>());
        Wait(1);
        EXPECT_TRUE(_dialogs->IsShowing(HoldingDialogNamed(later).Id)) << trace;
        _user.Tap(Dialog().ButtonOne);
        EXPECT_FALSE(IsShowing()) << trace << ": the earlier one has gone, and the confirmation with it";
        EXPECT_THAT(TakeNotes(), IsEmpty()) << trace;
    }
    EXPECT_EQ(retries->Actions.size(), 1u) << "the fatal error's button retried the lost connection";
}

TEST_F(SystemDialogTest, MaintenanceIsFatalAndWaitsForTheIntroToEnd) {
    const auto fatals = Record<DFatalAction>();
    Dispatch(DTitleViewAction{DTitleViewAction::Type::IntroCinematicBeganPlaying});
    Dispatch(DServerInMaintenanceModeAction{.UnderMaintenance = true, .MaintenanceDuration = "2 hours"});
    Step();
    EXPECT_EQ(fatals->Actions.size(), 1u);
    EXPECT_THAT(Dialog().Text->Text(), HasSubstr("back in 2 hours"));
    EXPECT_FALSE(UiDriver::CanReach(Dialog().ButtonOne));

    Dispatch(DTitleViewAction{DTitleViewAction::Type::PreCaseOpeningStateReached});
    Step();
    EXPECT_TRUE(UiDriver::CanReach(Dialog().ButtonOne));
}

}  // namespace
}  // namespace Taviolo
