/*
 * Runs the whole app inside a test against a sandbox server and plays it as a player would, by
 * taps, typed text and the back key. Launching builds the app over a runtime that the constructor
 * made, and game time then passes mainly through Step, which moves the clock, lets the network
 * rest, runs one frame and then runs the watches. Wait, Settle and the WaitUntil family are loops
 * over Step, and the scenario helpers are built from those. The helpers for slow, lost or failing
 * answers arrange the fault before the tap, keep a watch in a member while the wait lasts and
 * judge the calls counted by the sandbox. TearDown judges what the journey logged, sent, showed
 * and left alive, in an order that depends on what still stands.
 */
#include "support/journey.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ranges>
#include <stdexcept>

#include "app/services/app_rating_controller.h"
#include "app/services/bootstrap_config.h"
#include "app/services/splash_screen.h"
#include "engine/core/clock.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/device/crash_reports.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/key.h"
#include "framework/popups/popup_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_game_state.h"
#include "home/screen/home_view.h"
#include "home/services/contextual_message_controller.h"
#include "home/services/title_controller.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/events/daily_login.h"
#include "sandbox/home/tips.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/pack_opening/pack_opening_view.h"
#include "support/allocation_count.h"
#include "support/engine/stalled_waits.h"
#include "support/every_failure.h"
#include "support/kept_gains.h"
#include "support/kept_secrets.h"
#include "support/sample_gamedata.h"
#include "support/shown_counts.h"

namespace Taviolo {
namespace {

/// Nothing is tapped on the way home, so the frames can be long.
constexpr float HURRIED_FRAME_S = 0.2f;
// Skip passes at most this much by advancing the clock, and suspends the clock for the rest: of 25
// minutes, 15 are slept and 10 are lived.
constexpr TimeSpan LIVED_PART_OF_SKIP = TimeSpan::FromMinutes(10);
// Settle wants this many quiet frames in a row. With the hurried frame of 0.2 s that is 3 s of
// game time.
constexpr int QUIET_FRAMES = 15;
// Settle stops here even if the game is still busy, so a screen that keeps loading cannot hold a
// test for ever.
constexpr int MAX_SETTLE_FRAMES = 150;
constexpr uint64_t FULL_STARS = 3;
/// Warnings that tell of a fault as an error does: a text that the texts lack, a text asked for by an empty
/// key (a control that the content leaves blank, `EMPTY_KEY_WARNING`), and a battle's result for a unit that
/// its scene does not hold.
constexpr std::string_view EMPTY_KEY_WARNING = "Localize was called with a null or empty key";
// Looked for as parts of a line, whatever its severity, so a plain warning with one of these texts
// fails a journey as an error would.
constexpr std::string_view FAULT_WARNINGS[] = {"No localization text found", EMPTY_KEY_WARNING,
                                               "Couldn't find unit with id"};
// A line of exception severity with this text is filed among the errors, where a journey that
// allows errors lets it pass.
constexpr std::string_view EXPECTED_FAILURE = "ExceptionLog";
/// Longer than the client waits for any answer that changes the player's state.
constexpr float GIVE_UP_S = 61.0f;

bool TellsOfAFault(std::string_view text) {
    return std::ranges::any_of(FAULT_WARNINGS,
                               [text](std::string_view fault) { return Strings::Contains(text, fault); });
}

// Garbage is collected first, so that objects waiting for collection are not counted. The journey
// takes this count at its start and at its end, and the two maps must be equal.
std::map<std::string, int> CountObjects() {
    CollectGarbage();
    return LiveObjectCounts();
}

// Enters the tutorial battle that the constants name as won with three stars. A second call, or a
// save that already has progress on that battle, adds nothing, so no duplicate entry arises.
void WinTutorialBattle(World& world) {
    const Gamedata::TutorialBattle& battle = OrEmpty(world.Constants().TutorialBattle());
    serverproto::CampaignProgress won;
    serverproto::CampaignIdentifier& id = *won.mutable_campaign_identifier();
    id.set_campaign_id(battle.Campaign());
    id.set_map_index(battle.Map());
    id.set_node_index(battle.Node());
    id.set_battle_index(battle.Battle());
    won.set_star_level(FULL_STARS);
    // Comparing the serialized identifiers takes campaign, map, node and battle together: progress
    // on another battle of the same node does not count as the tutorial's.
    const auto isTutorial = [&id](const serverproto::CampaignProgress& progress) {
        return progress.campaign_identifier().SerializeAsString() == id.SerializeAsString();
    };
    if (!Lists::Any(world.Player().campaign_progress(), isTutorial)) {
        *world.Player().add_campaign_progress() = won;
    }
}

}  // namespace

// The objects are counted before the runtime exists, and TearDown counts them again after it is
// gone, so whatever the runtime and the app create in between has to be gone too.
Journey::Journey()
    : _objectsAtStart(CountObjects()),
      _server(Folders::Data(), TAVIOLO_BUILD_DIR),
      _plugins(Folders::Data()) {
    _plugins.DeleteAccountsOn(_server);
    Folders::SetPackaged(std::filesystem::path(TAVIOLO_BUILD_DIR) / "packaged");
    _runtime.emplace();
    _shownCounts = std::make_shared<ShownCounts>();
    // Setting the variable to anything, even to nothing, turns the watch on for the journey. A
    // test can also turn it on for itself by calling the method.
    if (std::getenv("KEPT_GAINS") != nullptr) {
        HoldTheGainsToWhatIsKept();
    }
    // Comes last because it is handed the journey itself, whose server and runtime stand by now.
    // It may give null, which is why its users test it first.
    _everyFailure = EveryFailure::For(*this);
}

// The order matters. What the client shows is compared while the app still runs; then the app and
// the runtime are destroyed; the logged errors are judged after that, so that lines logged while
// shutting down count as well. The live objects come last, when nothing of the app should be left
// to hold them.
void Journey::TearDown() {
    if (_everyFailure) {
        _everyFailure->AtTheEnd();
    }
    CheckTheShownRecord();
    CheckTheShownCounts();
    // Copied while the app still stands, because the check for secrets runs after the app and the
    // runtime are gone.
    const std::map<std::string, std::string> crashMetadata = CrashReports::UserMetadata();
    _app.reset();
    const std::vector<std::string> secrets = SecretsOf(_server);
    _runtime.reset();
    CheckErrors();
    CheckSecretsKept(secrets, crashMetadata);
    CheckClientFaults();
    CheckKeptGains();
    EXPECT_THAT(_server.UnhandledCalls(), testing::IsEmpty()) << "The sandbox has no handler for these";
    // A read that the sandbox took for a change would be the one whose answer a lost answer loses.
    EXPECT_THAT(_server.ChangingReads(), testing::IsEmpty()) << "These reads changed the saved game";
    // A journey that has already failed may have stopped halfway and left objects behind for that
    // reason, so the count is judged only when nothing else is wrong.
    if (!HasFailure()) {
        EXPECT_EQ(CountObjects(), _objectsAtStart) << "These objects have outlived the app";
    }
}

// A second call keeps the watch that is there, and with it the findings gathered so far.
void Journey::HoldTheGainsToWhatIsKept() {
    if (!_keptGains) {
        _keptGains = KeptGains::WatchOver(_server);
    }
}

// Without a watch the list is empty, which looks the same as a watch that found nothing.
std::vector<std::string> Journey::KeptGainsFindings() const {
    return _keptGains ? _keptGains->Findings() : std::vector<std::string>{};
}

std::vector<std::string> Journey::ShownCountsFindings() const {
    return _shownCounts ? _shownCounts->Findings() : std::vector<std::string>{};
}

// Drops the watch for the rest of the journey: the look after each frame and the check at the end
// both do nothing without it.
void Journey::ShowsCountsNothingTold() {
    _shownCounts.reset();
}

void Journey::LookAtTheShownCounts() {
    // The preview tool and an app still starting have no views to look at.
    if (!_shownCounts || !_app || !Game().TryResolve<ViewController>()) {
        return;
    }
    // While the record is read again on a change of screen, every holder has dropped the player, and the bar
    // under the cover counts nothing: what it shows is judged once the record has come.
    const Ref<PlayerDomainController> player = Game().TryResolve<PlayerDomainController>();
    // A missing controller does not stop the look. A controller that is there but has no player
    // does.
    if (player && !player->Player()) {
        return;
    }
    // The watch is the journey's, not the frame's: what it allocates is not held against the frame.
    const Engine::UncountedAllocations uncounted;
    // Handed on as a function, so the text is not put together here in each frame. It gives the
    // type of the current state, or "none", and then the types of the showing views.
    const auto where = [this] {
        const Ref<GameStateMachine> machine = Game().TryResolve<GameStateMachine>();
        const Ref<AGameState> state = machine ? machine->Current() : nullptr;
        const auto views =
            Lists::Transform(ShowingViews(), [](const Ref<AView>& view) { return view->TypeName(); });
        return Format("{0}: {1}", state ? state->GetType().Name() : "none", Strings::Join(views, ", "));
    };
    _shownCounts->Look(Game().TryResolve<DispatchSystem>(), ShowingViews(),
                       Game().TryResolve<GamedataDomainController>(), _server, where);
}

// TearDown calls this after the check of the record, whose Settle still runs frames that are
// looked at. The watch is released here, before the app goes and the live objects are counted.
void Journey::CheckTheShownCounts() {
    if (_shownCounts) {
        EXPECT_THAT(_shownCounts->Findings(), testing::IsEmpty())
            << "Counts of the top bar changed with nothing said why";
        _shownCounts.reset();
    }
}

// Compares the player's record in the client with what the sandbox holds. It stays silent without
// the watch on gains, without an app, after a failure, or once `_hasToldTheClient` is set, since a
// difference would then prove nothing.
void Journey::CheckTheShownRecord() {
    if (!_keptGains || !_app || HasFailure() || _hasToldTheClient) {
        return;
    }
    // The answers on their way land first; what is still to come, or was never told, leaves nothing to judge.
    Settle();
    const Ref<PlayerDomainController> player = Game().TryResolve<PlayerDomainController>();
    // An empty id means that no record of the player has arrived yet, as when a journey ends at
    // the title.
    if (!player || player->Record().id().empty() || !_server.HasToldAllItKeeps()) {
        return;
    }
    EXPECT_THAT(KeptGains::ShownNotHeld(_server, player->Record(), _keptGains->YetToShow()),
                testing::IsEmpty())
        << "What the client shows of the player at the end is not what the sandbox holds";
}

// The server lets go of the watch before the findings are read, so the list is final. TearDown
// calls this once the app is gone and sends nothing more.
void Journey::CheckKeptGains() {
    if (_keptGains) {
        _server.Watch(nullptr);
        EXPECT_THAT(_keptGains->Findings(), testing::IsEmpty())
            << "Answers told gains that the sandbox did not keep";
    }
}

void Journey::Launch(const std::function<void(Container&)>& rebind) {
    LaunchAs(AppMode::Game, rebind);
}

// The empty function means that no service is bound anew; LaunchAs tests for it, as calling an
// empty std::function throws.
void Journey::LaunchPreviewTool() {
    LaunchAs(AppMode::PreviewTool, {});
}

// The addresses of the sandbox have to be in the configuration before the app is built from it.
void Journey::LaunchAs(AppMode mode, const std::function<void(Container&)>& rebind) {
    const Ref<BootstrapConfig> config = BootstrapConfig::Create();
    config->ServiceUrl = _server.Url();
    config->ServerMaintenanceUrl = _server.MaintenanceUrl();
    if (std::getenv("VERBOSE") != nullptr) {
        config->DefaultLogLevel = LogLevel::Info;
        SetLogEcho(true);
    }
    _app.emplace(config, mode);
    StartTheWay();
    // Runs between the building of the app and its start: the container exists by now, and what
    // the test binds is in place before Start runs.
    if (rebind) {
        rebind(Game());
    }
    _app->Start();
}

// Prepares both halves of a player who has been here before: the save in the sandbox and the
// preferences on the device. It has to run before the app is launched, as StartAtHome does,
// because the app starts from both.
void Journey::BecomeReturningPlayer() {
    // The flag is copied into the lambda, so the edit needs nothing of the journey itself.
    _server.Edit([claimLogins = _claimTodaysLogins](World& world) {
        WinTutorialBattle(world);
        Sandbox::MarkIntroductionsGiven(world);
        if (claimLogins) {
            Sandbox::ClaimTodaysLogins(world);
        }
        // A status that the test has already set, other than not having seen the gate, is left as
        // it is.
        if (world.Player().age_gate_status() == serverproto::HAS_NOT_SEEN_AGE_GATE) {
            world.Player().set_age_gate_status(serverproto::PASSED_AGE_GATE);
        }
    });
    const auto prefs = New<SharedPrefs>();
    prefs->SetBool(PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC, true);
    prefs->SetBool(PlayerPrefsKeys::HAS_EVER_PASSED_AUTH, true);
    prefs->SetBool(PlayerPrefsKeys::SKIP_TITLE_TAP_TO_CONTINUE, true);
    // With no account signed in on the phone the player is a guest, and the guest dialog is put
    // down as presented just now.
    if (Phone().SignIn.AccountId.empty()) {
        prefs->SetDateTimeUtc(PlayerPrefsKeys::ANDROID_GUEST_DIALOG_PRESENTED_TIME,
                              Chronos::CurrentRealTimeUtc());
    }
    prefs->Save();
}

void Journey::StartAtHome(const std::function<void(Container&)>& rebind) {
    BecomeReturningPlayer();
    LaunchToHome(rebind);
}

// Goes to home with the save and the preferences as they are; StartAtHome is the same way with a
// returning player prepared first.
void Journey::LaunchToHome(const std::function<void(Container&)>& rebind) {
    Launch(rebind);
    // The splash screen is destroyed at once and not waited out.
    SplashScreen::Instance()->GetSceneObject()->Destroy();
    // Long frames make the way home cheap: 10 s of game time take 50 of them. The usual length
    // returns as soon as home stands, because taps and animations are then stepped through finely.
    _frameS = HURRIED_FRAME_S;
    WaitForHome();
    _frameS = FRAME_S;
    StartTheWay();
}

// Ends the app and leaves a fresh runtime, ready for another launch. The sandbox is not touched,
// so its save is there for the next start.
void Journey::Quit() {
    // The window is the device's: the app started again finds it at the shape that it had.
    const int width = Screen::NativeWidth();
    const int height = Screen::NativeHeight();
    _app.reset();
    // This destroys the old runtime and builds a new one in its place, so the app that runs on it
    // has to be gone already.
    _runtime.emplace();
    Screen::SetNativeSize(width, height);
}

// Saving stops before the app goes down; otherwise the orderly end in Quit could still write
// preferences that a killed process would have lost.
void Journey::Kill() {
    Preferences::StopSaving();
    Quit();
}

// Goes through StartAtHome, so the save and the preferences of a returning player are applied once
// more before the launch.
void Journey::Restart() {
    Quit();
    StartAtHome();
}

// Comes back once a card takes a tap, and continues past the summaries that may stand before the
// cards. It turns no card itself.
void Journey::WaitForACardToTurn() {
    WaitForView("PackOpeningView");
    const auto view = View<PackOpeningView>();
    const auto cardReady = [&] {
        return std::ranges::any_of(view->Cards(), &PackOpeningCardWidget::CardButtonReady);
    };
    // A summary counts only together with its Continue button, as the loop below taps that button
    // next.
    const auto before = [&] {
        return (IsShowing("PackOpeningView.AllUnitsUpgradedScrollRect") ||
                IsShowing("PackOpeningView.HyperDriveRewards")) &&
               IsShowing("PackOpeningView.ContinueButton");
    };
    // Several summaries may follow one another, so this goes round until a card is ready. If
    // neither a card nor a summary comes, WaitUntil throws and ends the loop.
    for (;;) {
        WaitUntil([&] { return cardReady() || before(); }, "a card to turn");
        if (cardReady()) {
            return;
        }
        Tap("PackOpeningView.ContinueButton");
    }
}

// Waits for the state and the view both to go, since one can outlast the other, and the next step
// of a test needs neither in its way.
void Journey::LeaveTheReveal() {
    TurnEveryCard();
    Tap("PackOpeningView.ContinueButton");
    WaitUntil([this] { return !IsIn<PackOpeningGameState>() && !View("PackOpeningView"); },
              "the reveal to give way");
    Settle();
}

// Turns the pack group by group and gives the number of cards in each: a group of five and then
// one of three give {5, 3}. `turned` is called with 0 and then 1, after the taps on a group and
// before its Continue, while its cards still lie there.
std::vector<int> Journey::TurnEveryCard(const std::function<void(size_t group)>& turned) {
    WaitForView("PackOpeningView");
    const auto view = View<PackOpeningView>();
    std::vector<int> groups;
    // Evaluated afresh at each call, because the same widgets are switched on and off from group
    // to group.
    const auto dealt = [&] {
        return view->Cards() |
               std::views::filter([](const auto& card) { return card->GetSceneObject()->IsActiveSelf(); });
    };
    // A group may be turned before its cards are looked at: by themselves, as a pack bought again deals them,
    // or by a tap that came while they were dealt. Its Continue then shows with no card to turn.
    const auto groupTurned = [&] {
        // The test for an empty deal is needed: all_of is true of no cards at all, and a group not
        // yet dealt would pass for a turned one.
        return !std::ranges::empty(dealt()) &&
               std::ranges::all_of(dealt(), &PackOpeningCardWidget::IsRevealed) &&
               IsShowing("PackOpeningView.ContinueButton");
    };
    while (!view->AllPackItemsShown()) {
        if (!groupTurned()) {
            WaitForACardToTurn();
        }
        int cards = 0;
        for (const auto& card : dealt()) {
            // A card that turned by itself takes no tap but still counts, so the number is that of
            // the cards dealt and not of the taps.
            if (card->CardButtonReady()) {
                Tap(card->CardButton());
            }
            ++cards;
        }
        groups.push_back(cards);
        if (turned) {
            turned(groups.size() - 1);
        }
        Tap("PackOpeningView.ContinueButton");
    }
    return groups;
}

// Follows the tips until none has shown for a while, and gives their texts in the order in which
// they came. A pointer without a label adds an empty text.
std::vector<std::string> Journey::TakeTips() {
    // Hides the file's constant of the same name. A next tip gets 45 frames to appear, three times
    // what Settle asks for.
    constexpr int QUIET_FRAMES = 45;
    std::vector<std::string> taken;
    const auto tips = Get<ContextualMessageController>();
    for (int quiet = 0; quiet < QUIET_FRAMES;) {
        Step();
        if (!tips->IsCurrentMessageShowing()) {
            // What a tip's tap opened goes again, and the tip that waited for it shows.
            if (View("HomeBattleSelectionView")) {
                PressBack();
                WaitUntilGone("HomeBattleSelectionView");
                quiet = 0;
                continue;
            }
            ++quiet;
            continue;
        }
        // A tip on show starts the quiet count again, even while none of the three views below is
        // up yet; the loop then takes another frame and looks again.
        quiet = 0;
        std::optional<ScriptedStep> step;
        if (View("TutorialDialogView")) {
            step = ScriptedStep{ScriptedStep::Kind::Dialog, Text("TutorialDialogView.Text"),
                                "TutorialDialogView.ButtonOne"};
        } else if (View("TutorialMessageBubbleView")) {
            step = ScriptedStep{ScriptedStep::Kind::Bubble, Text("TutorialMessageBubbleView.MessageLabel"),
                                "TutorialMessageBubbleView.ContinueButton"};
        } else if (View("TutorialPointAtView")) {
            step = ShownPointer();
        }
        if (step) {
            taken.push_back(step->Text);
            FollowScriptedStep(*step);
        }
    }
    return taken;
}

// Reads what the pointer shows into a step. With the full-screen catcher up, the step gets a path
// to tap; without it the path stays empty, and FollowScriptedStep presses at the aim.
Journey::ScriptedStep Journey::ShownPointer() const {
    ScriptedStep step{.What = ScriptedStep::Kind::Pointer};
    if (IsShowing("TutorialPointAtView.MessageLabel")) {
        step.Text = Text("TutorialPointAtView.MessageLabel");
    }
    if (IsShowing("TutorialPointAtView.FullScreenClickCatcher")) {
        step.TargetPath = "TutorialPointAtView.FullScreenClickCatcher";
    }
    // The aim is where the pointer's tip stands on the screen; the depth is dropped.
    const Vector3 aim = Find("TutorialPointAtView.PointerPosition")->GetTransform()->Position();
    step.Aim = {aim.x, aim.y};
    return step;
}

// A step with a path is tapped by that path. For a bare position the target may not be ready yet,
// so the press waits until something there takes it.
void Journey::FollowScriptedStep(const ScriptedStep& step) {
    if (!step.TargetPath.empty()) {
        Tap(step.TargetPath);
        return;
    }
    WaitUntil([&] { return TakesAPressAt(step.Aim); }, "the pointer's target to take a tap");
    _user.TapAt(step.Aim);
    Settle();
}

// Forces the state to be entered again, so that home is built anew even when the player is already
// there.
void Journey::ComeBackHome() {
    Dispatch(DEnterGameStateAction{.State = TypeOf<HomeGameState>(),
                                   .Context = New<HomeGameState::Context>(),
                                   .ForceReenterIfCurrentStateExists = true});
    WaitForHome();
    // The state can be current before its view has brought the buttons in, and callers tap them
    // next.
    WaitUntil([this] { return IsShowing("HomeView.BattleButton"); }, "home's buttons");
}

// Takes the first club that the search lists, so the search text has to put the wanted club at the
// top.
void Journey::JoinClubFromHome(std::string_view search) {
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    SearchClubs(search);
    Tap("ClubListView.ClubsScrollRect/ClubListItem[0]");
    TapText(Localize("CLUB_JOIN_BUTTON"));
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("ClubHubView");
}

void Journey::OpenCampaignsFromHome() {
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
    Tap("HomeBattleSelectionView.GrandButton");
    WaitForState<CampaignSelectorGameState>();
    WaitForView("CampaignSelectorView");
    Settle();
}

Ref<CampaignSelectorListItem> Journey::CampaignRow(uint64_t campaignId) {
    const auto rows = FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup");
    const auto row = std::ranges::find_if(rows, [campaignId](const Ref<CampaignSelectorListItem>& each) {
        // A row that has been given no campaign yet is passed over.
        return each->Campaign() && each->Campaign()->Campaign->Id() == campaignId;
    });
    if (row == rows.end()) {
        // Throws with a description of the screen and does not give null, so the failure tells of
        // the missing campaign and not of a tap on nothing.
        throw std::runtime_error(Format("the campaign {0} is not listed: {1}", campaignId, DescribeScreen()));
    }
    return *row;
}

void Journey::OpenCampaignFromHome(uint64_t campaignId) {
    OpenCampaignsFromHome();
    Tap(CampaignRow(campaignId));
    WaitForState<CampaignGameState>();
    WaitForView("CampaignView");
}

void Journey::SearchClubs(std::string_view text) {
    TypeInto("ClubListView.SearchInput", text);
    User().PressKey(Key::Enter);
    Settle();
}

// Plays no battle: it sends out the action that tells of a first win. `later` moves the battle
// index on, so that with a rated battle 2, 0 tells of battle 2 itself and 1 of battle 3, a win
// that is not the rated one.
void Journey::WinTheRatedBattleFirst(uint64_t later) {
    const Gamedata::AppRatingData& trigger =
        Gamedata::OrEmpty(Gamedata::OrEmpty(Get<GamedataDomainController>()->GetConstants()).AppRatingData());
    const auto battle = NewMessage<Serverproto::CampaignIdentifier>();
    battle->set_campaign_id(trigger.Campaign());
    battle->set_map_index(static_cast<uint64_t>(trigger.Map()));
    battle->set_node_index(static_cast<uint64_t>(trigger.Node()));
    battle->set_battle_index(static_cast<uint64_t>(trigger.Battle()) + later);
    Dispatch(DCampaignFirstTimeCompletedAction{battle});
}

void Journey::RaiseTheAskForARating() {
    WinTheRatedBattleFirst();
    const auto rating = Get<AppRatingController>();
    // Checked before the prompt is asked for, so that a trigger that did not work is named as such
    // and does not end as a long wait for the view.
    if (!rating->IsReadyToShowAppRatingPrompt()) {
        throw std::runtime_error("the first win of the rated battle readies no ask for a rating");
    }
    rating->ShowAppRatingPrompt();
    WaitForView("AppRatingView");
}

void Journey::SetLevel(int level) {
    _server.Edit([level](World& world) { world.Player().set_level(level); });
}

void Journey::Give(uint64_t id, int64_t count) {
    _server.Edit([id, count](World& world) { Sandbox::Grant(world, nullptr, id, count); });
}

// The heartbeat of the journey. The clock moves and the work that it wakes comes to rest before
// the frame runs, so the frame sees answers that are due by its own time and not by the speed of
// the machine.
void Journey::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        Engine::Testing::AdvanceShowingWhatHoldsIt(_clock, TimeSpan::FromSeconds(_frameS));
        WaitUntilIdle();
        _runtime->Step(_frameS);
        // What the frame sent reaches the sandbox at this moment of the game's clock, before anything reads
        // the sandbox: otherwise a loaded machine decides whether a call is seen in this frame or the next,
        // while the sandbox counted it from this one, and a wait measured from it ends a frame late.
        WaitUntilIdle();
        // The watches come after the sandbox has seen what the frame sent, so that the screen and
        // the calls are compared at the same moment. The test's own look follows them.
        CheckTheWatchedWait();
        CheckTheDialogsWatch();
        if (_lookAfterEachFrame) {
            _lookAfterEachFrame();
        }
        LookAtTheShownCounts();
        // Runs last, once the other looks have judged the frame.
        if (_everyFailure) {
            _everyFailure->AfterFrame();
        }
    }
}

// Throws and does not go on, as frames run over unfinished work would make the outcome depend on
// the machine.
void Journey::WaitUntilIdle() {
    if (!Engine::Testing::WaitUntilIdleShowingWhatHoldsIt(_clock)) {
        throw std::runtime_error("The network or a worker never came to rest");
    }
}

// Replaces the look set before it; an empty function ends the looking.
void Journey::LookAfterEachFrame(std::function<void()> look) {
    _lookAfterEachFrame = std::move(look);
}

// One wait is watched at a time: a new one replaces the old together with its frame count. The
// watch ends when `isOver` says so, at its first finding, or by StopWatchingTheWait.
void Journey::WatchTheWait(std::string what, std::function<bool()> isOver, std::string where) {
    _watchedWait =
        WatchedWait{.What = std::move(what), .IsOver = std::move(isOver), .Where = std::move(where)};
}

void Journey::StopWatchingTheWait() {
    _watchedWait.reset();
}

// Nothing is judged until the cover has come up once; from then on a frame without it, while the
// wait goes on, is a failure. If the cover is first seen in frame 4 of the watch and is missing in
// frame 10, the report says 6 frames.
void Journey::CheckTheWatchedWait() {
    if (!_watchedWait) {
        return;
    }
    if (_watchedWait->IsOver()) {
        _watchedWait.reset();
        return;
    }
    // A question that the wait raised covers the screen as well, with its own scrim.
    const bool isCovered = IsShowing("LoadingScrimView") || IsShowing("DialogView");
    if (!_watchedWait->IsCovered) {
        _watchedWait->IsCovered = isCovered;
        return;
    }
    ++_watchedWait->Frames;
    if (!isCovered) {
        // The watch is taken off before the report, so one gap gives one failure and not another
        // in each frame that follows.
        const WatchedWait watched = *std::exchange(_watchedWait, std::nullopt);
        ADD_FAILURE() << watched.Where << "nothing covered the screen " << watched.Frames
                      << " frames into the wait for " << watched.What << ", which was still in flight. "
                      << DescribeScreen();
    }
}

// Turns the time into whole frames of the current length: 1 s is 5 frames of 0.2 s. Less than half
// a frame rounds to none, and then no time passes.
void Journey::Wait(float seconds) {
    Step(Math::RoundToInt(seconds / _frameS));
}

// Lets a long time pass without a frame for every moment of it. Two hours are 110 minutes of
// sleep, 10 minutes lived, and one frame that is told of the full 7200 s. A span of up to 10
// minutes is lived whole, with a sleep of zero.
void Journey::Skip(TimeSpan span) {
    const TimeSpan lived = std::min(span, LIVED_PART_OF_SKIP);
    // All but the lived part passes as a sleep does: the date and the time since start move on together, so
    // that the client's clock of the server runs on from its last sync, whatever the device's date says.
    WaitUntilIdle();
    _clock.Suspend(span - lived);
    Engine::Testing::AdvanceShowingWhatHoldsIt(_clock, lived);
    WaitUntilIdle();
    _runtime->Step(static_cast<float>(span.TotalSeconds()));
    WaitUntilIdle();
    Settle();
}

// Steps until the game has been quiet for 15 frames in a row; a view that is loading or a state
// machine between two states starts the count again. After 150 frames it returns without
// complaint, so a caller that needs something certain has to wait for that condition. New views
// are photographed at the end, when they have come to rest.
void Journey::Settle() {
    size_t calls = _server.CallCount();
    for (int frame = 0, quietFrames = 0; frame < MAX_SETTLE_FRAMES && quietFrames < QUIET_FRAMES; ++frame) {
        Step();
        const bool hasCalled = std::exchange(calls, _server.CallCount()) != calls;
        const Ref<GameStateMachine> machine = Game().TryResolve<GameStateMachine>();
        const bool isBusy =
            hasCalled || Get<ViewController>()->IsLoadingAnyView() || (machine && machine->IsTransitioning());
        quietFrames = isBusy ? 0 : quietFrames + 1;
    }
    PhotographNewViews();
}

// The condition is tried before the first frame, so one that already holds costs no time. Patience
// is measured in game time by the length of the frames and not by the machine's clock. In vain, it
// takes a screenshot and throws, which ends the journey there.
void Journey::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    for (float waitedS = 0; !condition(); waitedS += _frameS) {
        if (waitedS > PATIENCE_S) {
            Screenshot("failure");
            throw std::runtime_error(Format("Waited in vain for {0}. {1}", what, DescribeScreen()));
        }
        Step();
    }
}

void Journey::WaitForView(std::string_view viewName) {
    WaitUntil([&] { return View(viewName) != nullptr; }, viewName);
    Settle();
}

void Journey::WaitUntilGone(std::string_view viewName) {
    WaitUntil([&] { return !View(viewName); }, Format("the end of {0}", viewName));
    Settle();
}

void Journey::WaitForText(std::string_view text) {
    WaitUntil([&] { return Shows(text); }, Format("the text \"{0}\"", text));
    Settle();
}

// The home state may already be current while the title still covers it, so both are asked.
void Journey::WaitForHome() {
    WaitUntil([this] { return IsIn<HomeGameState>() && !Get<TitleController>()->IsActive(); }, "home");
    Settle();
}

// Home delays its own entrance after the title, by a time that its view tells. Without the view
// there is nothing to wait out.
void Journey::WaitOutHomesEntrance() {
    WaitForHome();
    if (const Ref<HomeView> home = Cast<HomeView>(View("HomeView"))) {
        Wait(home->InitializationDelayFromTitle());
        Settle();
    }
}

// `before` is the state from before the possible restart. While the title stands without home,
// this steps on, up to the limit of patience, and it does not fail when that runs out: the caller
// judges where the app ended up.
void Journey::WaitOutARestartFrom(const Ref<AGameState>& before) {
    for (float waitedS = 0; waitedS < PATIENCE_S && View("TitleView") && !View("HomeView");
         waitedS += FRAME_S) {
        Step();
    }
    Settle();
    // Home is entered anew after a start again, whether the title still stands over it or has gone.
    const bool toHome = Get<TitleController>()->IsActive() || IsIn<HomeGameState>();
    // If the state is still the same one, nothing has restarted, and there is no entrance to wait
    // for.
    if (Get<GameStateMachine>()->Current() != before && toHome) {
        WaitOutHomesEntrance();
    }
}

// Says no while the machine is between states, even if its current state is of the type asked for,
// so a wait on this ends once the way is completed.
bool Journey::IsIn(Type state) const {
    const Ref<GameStateMachine> machine = Get<GameStateMachine>();
    return !machine->IsTransitioning() && machine->Current() && machine->Current()->As(state) != nullptr;
}

void Journey::OpenPopup(Type controller, const Ref<ITransitionContext>& context) {
    Dispatch(DPopupRequestAction{controller, context});
    Settle();
}

// The text may be a part of the logged line. It is also a demand: CheckErrors fails if no logged
// line holds it.
void Journey::ExpectError(std::string text) {
    _expectedErrors.push_back(std::move(text));
}

// Keeps the whole log for the check on secrets, whatever the severity, and files errors,
// exceptions and telling warnings for CheckErrors. The lock covers these lists because a line may
// come from a worker while the test reads them.
void Journey::NoteLogLine(LogSeverity severity, std::string_view text) {
    {
        const std::lock_guard lock(_errorsMutex);
        _logText.append(text).push_back('\n');
    }
    if (severity >= LogSeverity::Error || TellsOfAFault(text)) {
        const std::lock_guard lock(_errorsMutex);
        // An `ExceptionLog` is an expected failure, logged as an exception for the crash reports only.
        const bool isException =
            severity == LogSeverity::Exception && !Strings::Contains(text, EXPECTED_FAILURE);
        // The same text is kept once, so a fault logged in each frame gives one finding. The two
        // lists stay apart because allowed errors excuse the one and not the other.
        Lists::AddUnique(isException ? _exceptions : _errors, std::string(text));
    }
}

// Gives a copy made under the lock, which stays valid while more lines are logged.
std::vector<std::string> Journey::Exceptions() {
    const std::lock_guard lock(_errorsMutex);
    return _exceptions;
}

std::vector<std::string> Journey::Errors() {
    const std::lock_guard lock(_errorsMutex);
    return _errors;
}

// Looks through the full log, down to the plainest lines, and through the metadata meant for crash
// reports.
void Journey::CheckSecretsKept(const std::vector<std::string>& secrets,
                               const std::map<std::string, std::string>& crashMetadata) {
    const std::lock_guard lock(_errorsMutex);
    EXPECT_THAT(SecretsShown(secrets, _logText, crashMetadata), testing::IsEmpty())
        << "A login token or the anonymous id shows in the clear";
}

// Works in both directions: each expected text has to be in some logged line, and each logged line
// has to hold an expected text. One text may answer for several lines. The lists are copied under
// the lock and judged after it is released.
void Journey::CheckErrors() {
    const std::vector<std::string> errors = [this] {
        const std::lock_guard lock(_errorsMutex);
        std::vector<std::string> all = _errors;
        all.insert(all.end(), _exceptions.begin(), _exceptions.end());
        return all;
    }();
    for (const std::string& expected : _expectedErrors) {
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(expected)));
    }
    for (const std::string& error : errors) {
        // A journey that allows errors still fails for an exception, unless the exception's text
        // was expected.
        if (_allowsErrors && !Lists::Contains(_exceptions, error)) {
            continue;
        }
        if (!Lists::Any(_expectedErrors,
                        [&](const std::string& text) { return Strings::Contains(error, text); })) {
            ADD_FAILURE() << "Logged: " << error;
        }
    }
}

void Journey::OpenAMessagesPopup() {
    // Here it is never too late, so either the popup opens or WaitUntil gives up.
    if (!OpenAMessagesPopupUnless([] { return false; })) {
        throw std::runtime_error(Format("No {0} opened. {1}", MESSAGES_POPUP, DescribeScreen()));
    }
    Settle();
}

// Asks for the popup and gives null if `isTooLate` holds before the popup shows, or if the popup
// has closed again by the time it would take a tap. If both come in the same frame, the popup
// counts.
Ref<AView> Journey::OpenAMessagesPopupUnless(const std::function<bool()>& isTooLate) {
    // It grows in, and takes no tap for a moment.
    constexpr float SHOWN_S = 0.5f;
    const Ref<AView> shownBefore = View(MESSAGES_POPUP);
    // A popup of the same type may already stand there, so the view from before the request does
    // not count as the new one.
    const auto shownNow = [&]() -> Ref<AView> {
        const Ref<AView> shown = View(MESSAGES_POPUP);
        return shown != shownBefore ? shown : nullptr;
    };
    Dispatch(DPopupRequestAction{TypeOf<EnergyRefreshController>(),
                                 New<EnergyRefreshController::Context>(Sample::PVE_ENERGY)});
    WaitUntil([&] { return shownNow() || isTooLate(); }, MESSAGES_POPUP);
    if (!shownNow()) {
        return nullptr;
    }
    Wait(SHOWN_S);
    return shownNow();
}

void Journey::CloseTheMessagesPopup() {
    Tap(std::string(MESSAGES_POPUP) + ".CloseHandlers[0]");
    WaitUntilGone(MESSAGES_POPUP);
}

// Taps the same place again and again while the scrim is up. The loop takes no Step of its own and
// counts on the tap to move the game's clock. A failed ASSERT leaves this method and not the test,
// so the caller goes on after it.
void Journey::TapUnderTheScrimUntil(const std::function<bool()>& ready, Vector2 again,
                                    std::string_view what) {
    const TimeSpan start = Engine::Clock::Elapsed();
    for (int frames = 0; !ready(); ++frames) {
        ASSERT_LT((Engine::Clock::Elapsed() - start).TotalSeconds(), PATIENCE_S) << what << " never came";
        ASSERT_TRUE(IsShowing("LoadingScrimView"))
            << "nothing covered the screen " << frames << " frames before " << what << " came";
        User().TapAt(again);
    }
}

// Presses back once and taps twice where the player tapped before. The back key is judged here, by
// the popup still showing; what the taps sent is left to the caller, who has counted the calls
// beforehand. No time passes after the last tap, so the caller has to wait before it judges.
void Journey::TryTheScrimOf(std::string_view what, Vector2 again, const std::string& where) {
    constexpr float TAP_GAP_S = 0.1f;
    EXPECT_TRUE(IsShowing("LoadingScrimView"))
        << where << "the popup's start took away the scrim of " << what << ". " << DescribeScreen();
    const Ref<AView> popup = View(MESSAGES_POPUP);
    User().PressBack();
    Wait(TAP_GAP_S);
    EXPECT_TRUE(popup && popup->IsShowing())
        << where << "the back key closed a popup under the scrim of " << what;
    User().TapAt(again);
    Wait(TAP_GAP_S);
    User().TapAt(again);
}

// The delay is set before the tap, as the call may go out at once. The time is taken when the
// sandbox has seen the call, and it is from there that the answer's lateness is reckoned.
void Journey::OpenAPopupUnderALateAnswer(const LateAnswer& late, const std::function<void()>& tap,
                                         Vector2 again) {
    const size_t sent = CallsOf(late.Call);
    _server.Inject(late.Call, Sandbox::Fault::Delay(TimeSpan::FromSeconds(late.LateS)));
    tap();
    WaitUntil([&] { return CallsOf(late.Call) == sent + 1; }, Format("{0} to be sent", late.Call));
    const TimeSpan askedAt = Engine::Clock::Elapsed();
    EXPECT_TRUE(OpenAPopupOverTheWait(late, sent, askedAt, again))
        << "no popup opened before the answer to " << late.Call << ". " << DescribeScreen();
}

// `sent` is the number of calls before the tap, so one more is right at the end. Gives false if
// the answer fell due before a popup opened, and true otherwise, also when something was found
// wrong: findings are reported as failures and not by the result.
bool Journey::OpenAPopupOverTheWait(const LateAnswer& late, size_t sent, TimeSpan askedAt, Vector2 again,
                                    const std::string& where) {
    constexpr float TAP_GAP_S = 0.1f;
    /// The answer's way back, and what it starts.
    constexpr float LANDING_S = 0.5f;
    // Goes by the clock and not by the answer's arrival, so the answer may still be landing when
    // this turns true.
    const auto isDue = [&] { return (Engine::Clock::Elapsed() - askedAt).TotalSeconds() >= late.LateS; };
    const auto letTheAnswerLand = [&] {
        // Waits for what is left and not less than zero: an answer 3 s late, asked for 1.2 s ago,
        // leaves 1.8 s; one already due leaves none. The landing time is added in both cases.
        Wait(std::max(0.0f,
                      late.LateS - static_cast<float>((Engine::Clock::Elapsed() - askedAt).TotalSeconds())));
        Wait(LANDING_S);
        Settle();
    };
    WatchTheWait(late.Call, [this, call = late.Call] { return _server.Unanswered(call) == 0; }, where);
    // A finding that ends the journey ends the watch with it.
    const std::shared_ptr<void> stopWatching(nullptr, [this](void*) { StopWatchingTheWait(); });
    const Ref<AView> popup = OpenAMessagesPopupUnless(isDue);
    if (!popup) {
        letTheAnswerLand();
        return false;
    }
    // Opening the popup takes time as well. Once the answer is due the scrim may be gone, and taps
    // would then prove nothing, so this is reported and the taps are left out.
    if (isDue()) {
        ADD_FAILURE() << where << "the answer to " << late.Call << " may have come before the popup. "
                      << DescribeScreen();
        letTheAnswerLand();
        return true;
    }
    const std::vector<std::string> callsBefore = _server.Calls();
    TryTheScrimOf(late.Call, again, where);
    Wait(TAP_GAP_S);
    // Judged only while the answer is still out: after that, the landing answer may send calls or
    // close popups by itself. The calls after the first `callsBefore.size()` are those made since
    // the taps began.
    if (!isDue()) {
        const std::vector<std::string> calls = _server.Calls();
        // The content's check comes by itself every few minutes.
        const std::vector<std::string> sentByTheTaps =
            Lists::Filter(std::vector<std::string>(
                              calls.begin() + static_cast<std::ptrdiff_t>(callsBefore.size()), calls.end()),
                          [](const std::string& call) { return call != "meta"; });
        EXPECT_THAT(sentByTheTaps, testing::IsEmpty())
            << where << "a tap under the scrim of " << late.Call << " sent";
        EXPECT_TRUE(popup && popup->IsShowing())
            << where << "a tap under the scrim of " << late.Call << " reached the popup over it";
    }
    letTheAnswerLand();
    // Counted again after the landing, which catches a repeat that was queued under the scrim and
    // sent later.
    EXPECT_EQ(CallsOf(late.Call), sent + 1)
        << where << "a tap under the scrim sent " << late.Call << " again";
    return true;
}

namespace {

/// Counts the starts that end while a state of one type is current.
class StartsWithin final : public Object, public Handles<DGameStateStartedAction> {
public:
    StartsWithin(Ref<GameStateMachine> machine, Type state) : _machine(std::move(machine)), _state(state) {}
    // Counts from the moment of registration, so a user registers it before the tap that it is to
    // judge.
    int Count = 0;

private:
    // Asks the machine for its state at the moment of the message; a start that ends in a state of
    // another type is passed over.
    void HandleDispatchAction(DGameStateStartedAction) override {
        const Ref<AGameState>& current = _machine->Current();
        if (current && current->As(_state) != nullptr) {
            ++Count;
        }
    }

    Ref<GameStateMachine> _machine;
    Type _state;
};

}  // namespace

// Holds back the sandbox's answers while the player goes to another screen. The player has arrived
// once the wanted state has started and no call is unanswered; until then the cover has to stand,
// and what is tapped under it must not send the call again.
void Journey::ChangeScreenOnASlowNetwork(const SlowChange& change, const std::function<void()>& tap,
                                         Vector2 again) {
    constexpr float TAP_GAP_S = 0.1f;
    const std::string where = Format("Into {0}: ", change.What);
    const auto starts = New<StartsWithin>(Get<GameStateMachine>(), change.Into);
    Get<DispatchSystem>()->Register(starts.Get());
    // Holds its own reference to the counter, so the counter is alive when it is unregistered, and
    // takes the delay off the server even if a wait throws.
    const std::shared_ptr<void> cleanUp(nullptr, [this, starts](void*) {
        StopWatchingTheWait();
        _server.DelayReplies(TimeSpan::Zero());
        Get<DispatchSystem>()->Unregister(starts.Get());
    });
    const auto isInFlight = [this] {
        const std::vector<std::string> calls = _server.Calls();
        return Lists::Any(calls, [this](const std::string& call) { return _server.Unanswered(call) > 0; });
    };
    const size_t sent = change.Call.empty() ? 0 : CallsOf(change.Call);
    _server.DelayReplies(TimeSpan::FromSeconds(change.LateS));
    tap();
    WatchTheWait(change.What, [starts, isInFlight] { return starts->Count > 0 && !isInFlight(); }, where);
    // A screen that starts without a cover ends this wait too, so the missing cover is reported by
    // the check below and not as a wait in vain.
    WaitUntil([&] { return IsShowing("LoadingScrimView") || starts->Count > 0; }, where + "the cover");
    EXPECT_TRUE(IsShowing("LoadingScrimView")) << where << "nothing covered the way. " << DescribeScreen();
    // Once the screen has started, the back key and the taps would reach the new screen itself, so
    // they are left out.
    if (starts->Count == 0) {
        User().PressBack();
        Wait(TAP_GAP_S);
        User().TapAt(again);
        Wait(TAP_GAP_S);
        User().TapAt(again);
    }
    WaitUntil([&] { return starts->Count > 0 && !isInFlight(); }, where + "the start of the screen");
    // Lifted before the cover is waited for, so that what the started screen asks next is not held
    // back as well.
    _server.DelayReplies(TimeSpan::Zero());
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, where + "the cover to go once started");
    Settle();
    EXPECT_TRUE(IsIn(change.Into)) << where << "the player did not arrive. " << DescribeScreen();
    // A change that names no call has no count to compare.
    if (!change.Call.empty()) {
        EXPECT_EQ(CallsOf(change.Call), sent + 1) << where << "a tap under the cover sent " << change.Call;
    }
}

// Reports the first dialog found under a scrim and then stays silent, as the same dialog would be
// found again in the next frame.
void Journey::CheckTheDialogsWatch() {
    if (!_dialogsWatch || _dialogsWatch->HasFound || !IsShowing("DialogView")) {
        return;
    }
    for (const std::string_view scrim : {"LoadingScrimView", "BackdropScrimView"}) {
        if (IsShowing(scrim)) {
            _dialogsWatch->HasFound = true;
            ADD_FAILURE() << _dialogsWatch->Where << "a dialog shows under the " << scrim
                          << ", which still stands. " << DescribeScreen();
            return;
        }
    }
}

// Fails the first request after the tap, answers the dialogs that come of it as a player would,
// and requires that something can be tapped at the end. Gives the texts of the answered dialogs in
// order, and an empty list if the client went on without asking.
std::vector<std::string> Journey::ChangeScreenWithItsFirstRequestFailing(const FailedStart& start,
                                                                         const std::function<void()>& tap) {
    constexpr float ANSWER_GAP_S = 1.0f;
    const std::string where = Format("Into {0}, its first request failing: ", start.What);
    const size_t requestsBefore = _server.Requests().size();
    _server.InjectAt(0, start.How);
    _dialogsWatch = DialogsWatch{.Where = where};
    // Clears the faults as well, so that one that was not used up cannot strike a later part of
    // the journey.
    const std::shared_ptr<void> cleanUp(nullptr, [this](void*) {
        _dialogsWatch.reset();
        _server.ClearFaults();
    });
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    tap();
    // A stalled request is given up on only after a while; then the client may ask, or go on by itself.
    const float patienceS = static_cast<float>(start.How.Wait.TotalSeconds()) + PATIENCE_S;
    const TimeSpan tappedAt = Engine::Clock::Elapsed();
    const auto hasWaited = [&](float seconds) {
        return (Engine::Clock::Elapsed() - tappedAt).TotalSeconds() >= seconds;
    };
    // A request must have gone out since the tap; otherwise the moment before the first one, with
    // no scrim up yet, would pass for rest.
    const auto isAtRest = [&] {
        return _server.Requests().size() > requestsBefore && !IsShowing("LoadingScrimView") &&
               !Get<ViewController>()->IsLoadingAnyView();
    };
    // Rest is believed only 1 s after the stall could have ended: with a stall of 10 s, not before
    // 11 s from the tap.
    const std::vector<std::string> answered = AnswerTheDialogsOfAFailure(where, patienceS, [&] {
        return isAtRest() && hasWaited(static_cast<float>(start.How.Wait.TotalSeconds()) + ANSWER_GAP_S);
    });
    // A retry of the app's own starts it again, and the title shows on the way home.
    WaitOutARestartFrom(before);
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, where + "the scrim to go after the answers");
    // Fails when the limit of answers was used up and a dialog still asks. Reaching the limit with
    // the last dialog gone is allowed.
    EXPECT_FALSE(!AskingDialog().empty() && answered.size() == MAX_FAILURE_DIALOGS)
        << where << "the dialogs keep coming after " << MAX_FAILURE_DIALOGS << " answers. "
        << DescribeScreen();
    EXPECT_TRUE(CanTapAnything()) << where << "nothing is left to tap. " << DescribeScreen();
    return answered;
}

std::string Journey::AskingDialog() const {
    // The app's own dialog, as a retry of a lost connection, stands above the scrims and asks first.
    for (const std::string_view dialog : {"SystemDialogView", "DialogView"}) {
        if (IsShowing(dialog)) {
            return std::string(dialog);
        }
    }
    return "";
}

// Ends when no dialog asks and `isOver` holds, when the limit of answers is reached, when patience
// runs out, or when a dialog has no button within reach, which is a failure. `isOver` is not asked
// while a dialog stands.
std::vector<std::string> Journey::AnswerTheDialogsOfAFailure(const std::string& where, float patienceS,
                                                             const std::function<bool()>& isOver) {
    constexpr float POLL_S = 0.1f;
    constexpr float ANSWER_GAP_S = 1.0f;
    const TimeSpan startedAt = Engine::Clock::Elapsed();
    const auto hasWaited = [&](float seconds) {
        return (Engine::Clock::Elapsed() - startedAt).TotalSeconds() >= seconds;
    };
    std::vector<std::string> answered;
    while (answered.size() < MAX_FAILURE_DIALOGS && !hasWaited(patienceS)) {
        if (AskingDialog().empty()) {
            if (isOver()) {
                break;
            }
            Wait(POLL_S);
            continue;
        }
        // A new dialog lets taps on its scrim pass for a moment, as meant for what it covers.
        Wait(ANSWER_GAP_S);
        // Asked again after the pause, in which the dialog may have closed or another may have
        // come over it.
        const std::string dialog = AskingDialog();
        if (dialog.empty()) {
            continue;
        }
        // Read before the tap, which may take the dialog away.
        const std::vector<std::string> texts = Texts(dialog);
        Ref<Selectable> button;
        // The first of these that can be reached is pressed, so the main button goes before the
        // cancel button, and the scrim is the last resort.
        for (const std::string_view field : {"ButtonOne", "CostButtonOne", "CancelButton", "Scrim"}) {
            Ref<Selectable> widget;
            try {
                widget = Cast<Selectable>(Find(Format("{0}.{1}", dialog, field)));
            } catch (const std::exception&) {
                // A dialog need not have each of these fields; one that cannot be found is passed
                // over for the next.
                continue;
            }
            if (widget && widget->IsActiveAndEnabled() && UiDriver::IsReachable(widget)) {
                button = widget;
                break;
            }
        }
        if (!button) {
            ADD_FAILURE() << where << "the player cannot tap the buttons of the " << dialog << ". "
                          << DescribeScreen();
            return answered;
        }
        answered.push_back(Strings::Join(texts, " "));
        User().Tap(button);
        Wait(ANSWER_GAP_S);
    }
    return answered;
}

// Like the popup under a late answer, but here the test ends the wait itself through `Answer`, so
// there is no due time to race against.
void Journey::OpenAPopupUnderAHeldWait(const HeldWait& held, const std::function<void()>& tap,
                                       Vector2 again) {
    const size_t before = held.Held();
    tap();
    WaitUntil([&] { return held.Held() == before + 1; }, Format("{0} to be held", held.What));
    OpenAMessagesPopup();
    TryTheScrimOf(held.What, again);
    // Gives the last tap time to ask again, if it got through, before the count is compared.
    Wait(0.5f);
    EXPECT_EQ(held.Held(), before + 1) << "a tap under the scrim asked " << held.What << " again";
    held.Answer();
    Settle();
}

// Loses the answer to a change that the sandbox has made, and expects the client to read the state
// again and not to repeat the change. The counts are taken before the tap, so calls from earlier
// in the journey do not matter.
void Journey::LoseTheAnswer(const LostAnswer& lost, const std::function<void()>& tap) {
    const size_t sent = CallsOf(lost.Call);
    const size_t lostBefore = _server.LostChanges();
    const std::vector<size_t> readsBefore =
        Lists::Transform(lost.Reads, [this](const std::string& read) { return CallsOf(read); });
    _server.LoseNextChangeOf(lost.Call);
    // The call may go out a little after the tap, as after an animation.
    tap();
    // Outlasts the client's own patience, so by now it has given up on the answer.
    Wait(GIVE_UP_S);
    EXPECT_EQ(_server.LostChanges(), lostBefore + 1) << "the answer to " << lost.Call << " is lost";
    for (size_t index = 0; index < lost.Reads.size(); ++index) {
        const std::string& read = lost.Reads[index];
        WaitUntil([&] { return CallsOf(read) > readsBefore[index]; }, Format("{0} read again", read));
    }
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim of the reading to go");
    Settle();
    EXPECT_EQ(CallsOf(lost.Call), sent + 1) << "the tap sends " << lost.Call << " once, and not again";
}

// Goes one step further than LoseTheAnswer: the first of the reads is held back for 5 s, and in
// that time a popup is opened and the scrim is tried. Without a read there is nothing to hold
// back, so an empty list fails at once.
void Journey::LoseTheAnswerAndOpenAPopupUnderTheReading(const LostAnswer& lost,
                                                        const std::function<void()>& tap, Vector2 again) {
    constexpr float READ_LATE_S = 5.0f;
    constexpr float POLL_S = 0.1f;
    ASSERT_FALSE(lost.Reads.empty());
    const std::string& read = lost.Reads.front();
    const size_t sent = CallsOf(lost.Call);
    const size_t lostBefore = _server.LostChanges();
    const size_t readsBefore = CallsOf(read);
    _server.LoseNextChangeOf(lost.Call);
    // The answer may be known lost at once, or only once the client gives up on it.
    _server.Inject(read, Sandbox::Fault::Delay(TimeSpan::FromSeconds(READ_LATE_S)));
    const TimeSpan tappedAt = Engine::Clock::Elapsed();
    tap();
    // Polls by itself and not through WaitUntil, because the client may first use up its own time
    // to give up; the limit is that time and the usual patience together.
    while (CallsOf(read) == readsBefore) {
        ASSERT_LT((Engine::Clock::Elapsed() - tappedAt).TotalSeconds(), GIVE_UP_S + PATIENCE_S)
            << read << " was never read again";
        Wait(POLL_S);
    }
    const TimeSpan readAt = Engine::Clock::Elapsed();
    // The watch keeps a copy of the name and so does not depend on the caller's list.
    WatchTheWait(Format("the reading of {0}", read), [this, read] { return _server.Unanswered(read) == 0; });
    const std::shared_ptr<void> stopWatching(nullptr, [this](void*) { StopWatchingTheWait(); });
    EXPECT_EQ(CallsOf(lost.Call), sent + 1) << "the tap sends " << lost.Call;
    EXPECT_EQ(_server.LostChanges(), lostBefore + 1) << "the answer to " << lost.Call << " is lost";
    OpenAMessagesPopup();
    // If opening the popup used up the 5 s, the scrim may be gone and the taps would prove
    // nothing. The test of the scrim ends here, and the guard above ends the watch.
    ASSERT_LT((Engine::Clock::Elapsed() - readAt).TotalSeconds(), READ_LATE_S)
        << "the reading of " << read << " may have ended before the popup";
    TryTheScrimOf(Format("the reading of {0}", read), again);
    // Part of the 5 s has already passed, so waiting the full time again leads past the end of the
    // reading.
    Wait(READ_LATE_S);
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim of the reading to go");
    Settle();
    EXPECT_EQ(CallsOf(lost.Call), sent + 1) << "a tap under the scrim sent " << lost.Call << " again";
}

// Counts from the start of the journey and by the exact name, so callers compare with a count
// taken earlier.
size_t Journey::CallsOf(std::string_view rpcName) const {
    const std::vector<std::string> calls = _server.Calls();
    return static_cast<size_t>(std::ranges::count(calls, rpcName));
}

// Excuses the faults that hold this text, and demands that there be at least one:
// CheckClientFaults fails without it.
void Journey::ExpectClientFault(std::string text) {
    _expectedClientFaults.push_back(std::move(text));
}

// Gives the faults that were not expected. With `_readsOtherData` set there are none to report,
// whatever the sandbox calls out.
std::vector<std::string> Journey::ClientFaults() const {
    if (_readsOtherData) {
        return {};
    }
    return Lists::Filter(_server.ClientFaults(), [this](const std::string& fault) {
        return !Lists::Any(_expectedClientFaults,
                           [&](const std::string& text) { return Strings::Contains(fault, text); });
    });
}

void Journey::CheckClientFaults() {
    // The expected faults are looked for in the server's full list, as the filtered one leaves out
    // exactly those.
    const std::vector<std::string> faults = _server.ClientFaults();
    for (const std::string& expected : _expectedClientFaults) {
        EXPECT_THAT(faults, testing::Contains(testing::HasSubstr(expected))) << "An expected client fault";
    }
    for (const std::string& fault : ClientFaults()) {
        ADD_FAILURE() << "The sandbox calls out a client fault: " << fault;
    }
}

}  // namespace Taviolo
