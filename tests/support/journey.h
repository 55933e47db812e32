#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/boot/app.h"
#include "engine/core/log.h"
#include "engine/core/stepped_clock.h"
#include "engine/scene/runtime.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "sandbox/sdk/sdk_stand_ins.h"
#include "sandbox/server.h"
#include "support/action_log.h"
#include "support/engine/test_device.h"
#include "support/engine/ui_driver.h"

namespace Engine {
class Camera;
class MeshRenderer;
class Selectable;
}  // namespace Engine

namespace Taviolo {

class CampaignSelectorListItem;
class EveryFailure;
class KeptGains;
class ShownCounts;

using Sandbox::Fault;
using Sandbox::World;

/// The real app, played against the sandbox on a stepped clock; see docs/testing.md. A journey fails on an
/// error or a missing text that it did not expect, and on any object that outlives the app.
///
/// A path names a widget: "GiftView.ClaimButton", "StoreView.Tabs[2].Button", or by the names of objects
/// below a view or a field, "StoreView.List/Row[1]/Buy". Whatever waits gives up after `PATIENCE_S` of game
/// time and throws, saying what was on the screen.
class Journey : public testing::Test {
protected:
    static constexpr float FRAME_S = 1.0f / 30.0f;
    static constexpr float PATIENCE_S = 30.0f;

    Journey();
    void TearDown() override;

    // Starting and stopping

    /// Starts the app as it is; the splash screen shows. `rebind` may replace services first.
    void Launch(const std::function<void(Container& game)>& rebind = {});

    /// Starts the developers' preview tool in place of the game, from its own scene.
    void LaunchPreviewTool();

    /// Makes the player and the device known ones: past the intro, the tutorial battle and the age gate, and
    /// signing in as a guest.
    void BecomeReturningPlayer();

    /// A returning player has claimed today's login rewards, so that home opens with no daily login popup.
    /// This leaves them to claim at the next start.
    void LeaveTodaysLoginsOpen() { _claimTodaysLogins = false; }

    /// Takes a returning player to the home screen by the shortest way. Seed the player before this.
    void StartAtHome(const std::function<void(Container& game)>& rebind = {});

    /// Starts the app and goes home by the shortest way, without the splash screen's wait, on a device that
    /// knows the player already.
    void LaunchToHome(const std::function<void(Container& game)>& rebind = {});

    /// Ends the app; `Kill` saves nothing. The sandbox goes on, and the window keeps its shape.
    void Quit();
    void Kill();

    /// Quits and starts at home again.
    void Restart();

    bool IsLaunched() const { return _app.has_value(); }

    // The two sides

    Sandbox::Server& Server() { return _server; }
    Sandbox::SdkStandIns& Plugins() { return _plugins; }
    SteppedClock& GameClock() { return _clock; }
    static Engine::Testing::TestDevice& Phone() { return Engine::Testing::TestDevice::Current(); }

    /// These change the player on the server. The client sees them at its next start.
    void SetLevel(int level);
    void Give(uint64_t id, int64_t count = 1);

    Container& Project() const { return _app.value().Project(); }
    Container& Game() const { return _app.value().Game(); }

    template <class T>
    Ref<T> Get() const {
        return Game().Resolve<T>();
    }

    /// An action of the test's own: at its end the journey takes what the client shows of the player for
    /// what the test told it, and does not hold it to what the sandbox holds.
    template <class T>
    void Dispatch(const T& action) const {
        _hasToldTheClient = true;
        Get<DispatchSystem>()->Dispatch(action);
    }

    /// Keeps the actions of these types that are dispatched from now on.
    template <class... TActions>
    Ref<ActionLog<TActions...>> Watch() const {
        const auto log = New<ActionLog<TActions...>>();
        Get<DispatchSystem>()->Register(log.Get());
        return log;
    }

    /// Sends what the ads send on a phone of their own accord: the end of an interstitial, whenever one
    /// finishes loading or one of their placements fails, and a rewarded video of no reward that failed to
    /// load. A screen takes neither for the player's choice: fails, naming `where`, when the state or the
    /// views that show change.
    void ExpectUnaskedAdEndsChangeNothing(std::string_view where);

    // Time

    void Step(int frames = 1);
    void Wait(float seconds);

    /// Moves the server's and the device's clocks on, with no frames in between. Workers, pings and the
    /// sandbox's delayed tasks live through the last ten minutes only, which keeps a skip of days quick; the
    /// time before passes for them as for a device asleep.
    void Skip(TimeSpan span);

    /// Plays until loads, calls and changes of state have died down, or for a few seconds if they do not.
    void Settle();
    void WaitUntil(const std::function<bool()>& condition, std::string_view what = "the condition");
    void WaitForView(std::string_view viewName);
    void WaitUntilGone(std::string_view viewName);
    void WaitForText(std::string_view text);
    void WaitForHome();
    /// Once the app has started again and passed the title, home shows its buttons at once but takes their
    /// taps only when its entrance from the title is over: this plays that out.
    void WaitOutHomesEntrance();
    /// After answers that may start the app again, as a retry's may: plays on past the title and, where the
    /// game has left `before`, the state that it stood in as they began, for home, out home's entrance too,
    /// so that the next tap is not one that home ignores.
    void WaitOutARestartFrom(const Ref<AGameState>& before);
    /// Follows the tips that show, as a player does, until none has shown for a moment: a bubble's or a
    /// dialog's button, or a tap where the pointer points. A tap on a pointed-at button does what it does; a
    /// battle choice that it opens is closed again at the end. Gives the texts of the tips taken, in order.
    std::vector<std::string> TakeTips();
    /// Turns every card that a pack's reveal deals, a group at a time, tapping Continue after each group, and
    /// tells how many each group had. `turned`, if given, sees each group once it is turned, before its
    /// Continue. The reveal stays on its last group, for its Continue to leave it.
    std::vector<int> TurnEveryCard(const std::function<void(size_t group)>& turned = {});
    /// Turns every card, taps the summary's Continue and waits until the reveal has given way to the screen
    /// it returns to.
    void LeaveTheReveal();
    /// Waits in the reveal until a card of the group dealt is ready to turn, passing with Continue what the
    /// purchase raised or drove on, which shows before the cards.
    void WaitForACardToTurn();

    /// A step of scripted guidance, a battle's hint or one of home's tips, as it shows.
    struct ScriptedStep {
        enum class Kind { Bubble, Dialog, Pointer };
        Kind What = Kind::Bubble;
        /// What it says; empty for a pointer without a text.
        std::string Text;
        /// The widget that follows it, when it is one: the button of a bubble or a dialog, or the pointer's
        /// catcher of a tap anywhere. Empty for a pointer at a control or at a unit on the stage.
        std::string TargetPath;
        /// Where a player taps to follow it.
        Vector2 Aim{};
    };
    /// Follows the step as a player does, with one tap. A driver may tap elsewhere first.
    virtual void FollowScriptedStep(const ScriptedStep& step);
    /// The pointer that shows, as a step.
    ScriptedStep ShownPointer() const;

    /// Enters home again from wherever the journey is, as a new arrival.
    void ComeBackHome();
    /// From home, as a player finds a club: the social button, the club list searched for `search`, its
    /// first club joined, and that club's hub.
    void JoinClubFromHome(std::string_view search = "iron");
    /// Types `text` into the club list's search and sends it.
    void SearchClubs(std::string_view text);
    /// From home, as a player opens the campaigns: the Battle button and the campaigns' card, up to their
    /// list.
    void OpenCampaignsFromHome();
    /// In the campaigns' list, the row of `campaignId`. Throws when the list has none.
    Ref<CampaignSelectorListItem> CampaignRow(uint64_t campaignId);
    /// From home, as a player opens a campaign: the Battle button, the campaigns' card, and that campaign's
    /// row, up to its map.
    void OpenCampaignFromHome(uint64_t campaignId);
    /// Tells the game, as the end of a campaign battle does, that the player has won for the first time the
    /// battle whose first win earns the ask for a rating, or the one `later` battles after it on its node.
    void WinTheRatedBattleFirst(uint64_t later = 0);
    /// That first win, and the ask for a rating that it readies, opened as the game opens it once the battle
    /// is over. Throws when the win readies none.
    void RaiseTheAskForARating();

    /// `TState` may be forward-declared.
    template <class TState>
    bool IsIn() const {
        return IsIn(TypeOf<TState>());
    }

    template <class TState>
    void WaitForState() {
        WaitUntil([this] { return IsIn<TState>(); }, TypeOf<TState>().Name());
        Settle();
    }

    /// Opens a screen or a popup without the taps that lead there.
    template <class TState>
    void Enter(const Ref<ITransitionContext>& context = nullptr) {
        Get<GameStateMachine>()->EnterState<TState>(context);
        WaitForState<TState>();
    }

    template <class TController>
    void OpenPopup(const Ref<ITransitionContext>& context = nullptr) {
        OpenPopup(TypeOf<TController>(), context);
    }

    // Playing. Each waits until a player could reach the widget, and settles afterwards.

    void Tap(std::string_view path);
    void Tap(const Ref<Component>& target);

    /// Taps the button, and again a moment later, while the answer to `call` is held back a second, as a
    /// player on a slow network taps twice; the scrim that the first tap raises may take the second.
    void TapTwiceWhileTheAnswerIsLate(std::string_view path, const std::string& call);

    /// Taps the top-most label that reads exactly so, or the button that it lies on.
    void TapText(std::string_view text);
    void TypeInto(std::string_view path, std::string_view text);
    void Drag(std::string_view path, Vector2 offset);
    void PressBack();

    /// For other gestures: `User().Press(Find("View.Field"))`.
    UiDriver& User() { return _user; }

    /// The taps since the app last started at home (or launched), each a path or, for `TapText`, the text
    /// begun `TAPPED_TEXT`, as a new start can take them again; none where any other gesture came between.
    std::optional<std::vector<std::string>> TheWayFromTheStart() const;
    static constexpr std::string_view TAPPED_TEXT = "text:";

    // Looking

    /// The top-most showing view of that class, or null.
    Ref<AView> View(std::string_view viewName) const;

    template <class T>
    Ref<T> View() const {
        return Cast<T>(View(TypeOf<T>().Name()));
    }

    /// The widget's component, or for an object its transform. Throws when there is none.
    Ref<Component> Find(std::string_view path) const;

    /// The active components of a class at or below a widget, such as the rows of a list.
    template <class T>
    auto FindAll(std::string_view path) const {
        return Find(path)->GetComponentsInChildren<T>();
    }

    bool IsShowing(std::string_view path) const;
    /// Whether the widget's control takes a tap, covered or not.
    bool IsInteractable(std::string_view path) const;

    /// Where a widget lies on the screen, in pixels from the bottom left.
    Rect OnScreen(std::string_view path) const;
    static Rect OnScreen(const Ref<Component>& widget);
    /// Where the models at or below an object are drawn on the screen, seen through the main camera: what
    /// lies in front of its near plane, clipped to the screen. Empty when none shows.
    static Rect ModelsOnScreen(const Ref<Transform>& root);
    /// Where one model is drawn so; none when it shows nothing on the screen.
    static std::optional<Rect> ModelOnScreen(const Ref<MeshRenderer>& renderer);
    /// Where the models at or below an object would be drawn on a screen without edges, seen so: how far past
    /// an edge a unit stands, as well as where it shows. None when no camera whose picture shows draws them.
    static std::optional<Rect> ModelsPastTheScreen(const Ref<Transform>& root);
    /// Where each model at or below an object would be drawn so, one box a model: a unit's body, the weapon
    /// it holds out and its shield each apart, so that the air between them is no part of the unit.
    static std::vector<Rect> ModelPartsPastTheScreen(const Ref<Transform>& root);
    /// The cameras whose pictures show on the screen, in the order they are drawn: the last that clears what
    /// was drawn before it, and those drawn over its picture.
    static std::vector<Ref<Camera>> CamerasOnScreen();

    /// The interactable widgets of the showing views, those of the top-most view first, whether covered or
    /// not.
    std::vector<Ref<Selectable>> Interactable() const;
    /// Those of them that a player could tap now.
    std::vector<Ref<Selectable>> Reachable() const;
    /// The widgets of the showing views that are on but cannot act now, greyed or locked, and that a player
    /// could still press, those of the top-most view first.
    std::vector<Ref<Selectable>> ReachableButOff() const;
    /// Whether a player could tap any of them now: `Reachable` is not empty. It stops at the first that a tap
    /// reaches, as trying a covered widget costs a raycast for each point tried on it.
    bool CanTapAnything() const;
    /// The state and the showing views, with their texts.
    std::string DescribeScreen() const;

    /// The text of the widget's label, markup and all, but for the tags that make a part of it show as typed
    /// (a player's name): "<b>{name}</b>" reads "<b>Wanderer</b>".
    std::string Text(std::string_view path) const;

    /// The texts that show at or below a widget; without one, on the whole screen. A text faded out, as a
    /// list's spare rows are, shows nothing. They read as `Text` does.
    std::vector<std::string> Texts(std::string_view path = {}) const;
    /// The labels that show those texts on the whole screen.
    std::vector<Ref<TextGraphic>> ShownLabels() const;

    /// Whether a text on the screen contains this.
    bool Shows(std::string_view text) const;
    std::string Localize(std::string_view key) const;

    /// Writes NAME.png when SCREENSHOTS names a folder. Each view gets one without asking.
    void Screenshot(const std::string& name);

    /// Plays `atShape` at each of the three shapes of phone that the game is laid out for, `height` pixels
    /// high: "16x9", "20x9" and "4x3", in that order, and then, once `AlsoAtDesktopShapes` or with
    /// LAYOUT_DESKTOP_SHAPES=1, at the windows that a desktop player makes wider than 20:9 and narrower than
    /// 4:3: "64x27" (2560 by 1080), "32x9" and "5x4" (1280 by 1024). The screen has its own size again
    /// afterwards.
    void AtEveryShape(const std::function<void(const std::string& shape)>& atShape, int height = 1080);
    void AlsoAtDesktopShapes() { _atDesktopShapes = true; }

    /// Writes NAME_16x9.png, NAME_20x9.png and NAME_4x3.png, each after `settle` seconds at its shape, and
    /// settles as long again at the screen's own size.
    void PhotographAtEveryShape(const std::string& name, int height = 1080, float settle = 0.3f);

    /// Errors that contain `text` are allowed from now on, and at least one must come.
    void ExpectError(std::string text);
    /// Any error is allowed from now on, and none need come. An exception still fails the journey.
    void AllowErrors() { _allowsErrors = true; }
    /// The exceptions logged so far.
    std::vector<std::string> Exceptions();
    /// The errors logged so far, allowed or not.
    std::vector<std::string> Errors();

    // Lost answers

    /// A call that changes the player's state, whose answer is lost, and what the client reads afterwards.
    struct LostAnswer {
        /// The call that the tap sends. The server takes it, but its answer never comes.
        std::string Call;
        /// Each is read once more once the client has given up on the answer: the player's record first.
        std::vector<std::string> Reads = {"player"};
    };
    /// Plays `tap`, whose call the server does but never answers, through the minute after which the client
    /// gives up on it, and until the client has read again and the scrim has gone. Checks that the tap sent
    /// the call once and that it was the answer to it that was lost.
    void LoseTheAnswer(const LostAnswer& lost, const std::function<void()>& tap);
    /// As `LoseTheAnswer`, but the first of the reads answers late, and a popup opens over the screen
    /// meanwhile, as a message does that brings one: its start must leave the reading's scrim up, the back
    /// key must close nothing under it, and two taps at `again` must reach nothing and send nothing.
    void LoseTheAnswerAndOpenAPopupUnderTheReading(const LostAnswer& lost, const std::function<void()>& tap,
                                                   Vector2 again);
    /// How many times the client has sent that call.
    size_t CallsOf(std::string_view rpcName) const;

    /// A call whose answer comes late, as on a slow network.
    struct LateAnswer {
        /// The call that the tap sends.
        std::string Call;
        float LateS = 3;
    };
    /// Plays `tap`, whose call is answered late, and meanwhile opens a popup over the screen, as a message
    /// does that brings one: the popup's start must leave the call's scrim up, the back key must close
    /// nothing under it, and two taps at `again`, where the player tapped, must reach nothing and send
    /// nothing. Returns once the answer has landed.
    void OpenAPopupUnderALateAnswer(const LateAnswer& late, const std::function<void()>& tap, Vector2 again);
    /// The same checks on a call that a tap at `again` has sent already, `askedAt` on the game's clock, with
    /// its answer due `late.LateS` after that; the client had sent it `sent` times before. The popup that
    /// opens is left open. `where` begins each finding. Returns once the answer has landed, and says whether
    /// the popup opened before it was due: a screen still starting may have nothing yet that opens one.
    bool OpenAPopupOverTheWait(const LateAnswer& late, size_t sent, TimeSpan askedAt, Vector2 again,
                               const std::string& where = {});
    /// The view of the popup that those checks open, as a message's.
    static constexpr std::string_view MESSAGES_POPUP = "EnergyRefreshView";

    /// A wait at the phone, whose answers a stand-in holds until the journey lets them go.
    struct HeldWait {
        /// What the phone is asked, for the messages.
        std::string What;
        /// How many of its answers are held now.
        std::function<size_t()> Held;
        /// Sends the held answers, and holds no more.
        std::function<void()> Answer;
    };
    /// As `OpenAPopupUnderALateAnswer`, for a wait at the phone: `tap` must ask it once, and the popup's
    /// start must leave its scrim up, the back key close nothing under it, and two taps at `again` ask
    /// nothing more. Returns once the answers have been let go and have landed.
    void OpenAPopupUnderAHeldWait(const HeldWait& held, const std::function<void()>& tap, Vector2 again);
    /// Closes the popup that those two open, to go on with what lies under it.
    void CloseTheMessagesPopup();

    /// A change of screen on a slow network, where every answer comes late.
    struct SlowChange {
        /// Where the player goes, for the messages.
        std::string What;
        /// The state that the change enters; its start ends the change.
        Type Into;
        /// The call that the tap sends, which a tap beneath the cover must not send again; none for a tap
        /// that changes the screen at once.
        std::string Call;
        float LateS = 1;
    };
    /// Plays `tap`, which leads into `change.Into`, while every call's answer comes `change.LateS` late, and
    /// watches every frame until the entered screen has started and no call is in flight: none may show
    /// the screen uncovered meanwhile. Once the cover stands, the back key is pressed and `again` tapped
    /// twice, where the player tapped: the player must still arrive, and the call must have gone once.
    /// Returns once the entered screen's cover has gone, and the answers are on time again.
    void ChangeScreenOnASlowNetwork(const SlowChange& change, const std::function<void()>& tap,
                                    Vector2 again);
    /// A change of screen whose start's first request fails.
    struct FailedStart {
        /// Where the player goes, for the messages.
        std::string What;
        /// How that request fails: refused by an error, or lost to a dropped connection or a stall.
        Fault How;
    };
    /// Plays `tap`, which changes the screen, with the first request after it failing so. From the tap on, no
    /// frame may show a dialog of the screen under a scrim; each dialog that comes, three at most, must be
    /// answered by a tap on a button of its own, the first that it offers; and after the answers no scrim may
    /// be left up and something must be there to tap. Gives the texts of the dialogs answered, in order.
    std::vector<std::string> ChangeScreenWithItsFirstRequestFailing(const FailedStart& start,
                                                                    const std::function<void()>& tap);
    /// The most dialogs that one failure may bring before the player stands where they can go on.
    static constexpr size_t MAX_FAILURE_DIALOGS = 3;
    /// The dialog that asks the player now, the app's own first: "SystemDialogView", "DialogView" or none.
    std::string AskingDialog() const;
    /// Answers the dialogs that a failure brings, as a player does: each, `MAX_FAILURE_DIALOGS` at most, once
    /// it has stood a moment, by a tap on the first button of its own that it offers, until none asks and
    /// `isOver`, or `patienceS` has passed. Gives the texts of the dialogs answered, in order.
    std::vector<std::string> AnswerTheDialogsOfAFailure(const std::string& where, float patienceS,
                                                        const std::function<bool()>& isOver);
    /// Plays frame by frame until `ready`, with a tap at `again` in each: until then the loading scrim must
    /// cover the screen in every frame, so that no tap reaches what lies beneath while `what` comes.
    void TapUnderTheScrimUntil(const std::function<bool()>& ready, Vector2 again, std::string_view what);
    /// From the first frame that shows the loading scrim until `isOver` or `StopWatchingTheWait`, every frame
    /// played must show it, as the wait for `what` is still in flight: whoever else shows or hides a scrim
    /// meanwhile, as a popup's start or another request's end, must leave it up. The first frame without it
    /// fails, once, and `where` begins the finding. A watch already on is replaced.
    void WatchTheWait(std::string what, std::function<bool()> isOver, std::string where = {});
    void StopWatchingTheWait();
    /// Calls `look` after every frame played from now on, in place of any look before it; an empty one ends
    /// that.
    void LookAfterEachFrame(std::function<void()> look);

    /// A journey fails on a refusal that a correct client could not have earned. Those that contain `text`
    /// are allowed from now on, and at least one must come: for a journey that plays another device, say.
    void ExpectClientFault(std::string text);
    /// The sandbox's refusals so far that a correct client could not have earned and that the journey does
    /// not expect.
    std::vector<std::string> ClientFaults() const;
    /// The client reads game data other than the sandbox's own, as a damaged file served in its place: what
    /// that file leads the client to ask, the sandbox judges by its own data, and its refusals from now on
    /// say nothing of the client.
    void ReadsOtherDataThanTheSandbox() { _readsOtherData = true; }

    /// From now on the journey fails on an answer that tells a gain that the sandbox does not keep
    /// (`support/kept_gains.h`), and at its end on a record of the player that the client shows otherwise
    /// than the sandbox holds it, once nothing is on its way. Every journey does so from its start when
    /// KEPT_GAINS is set.
    void HoldTheGainsToWhatIsKept();
    /// What the watch of kept gains has found so far; none where it does not watch.
    std::vector<std::string> KeptGainsFindings() const;
    /// The journey shows on purpose a count of the top bar that nothing told the client, as a record changed
    /// behind the client's back or a watch of the counts of its own: from now on its counts are not held
    /// (every journey holds them from its start: it fails on a change of a currency or an energy that a bar
    /// shows, on any screen, with no reason told since the count last showed and no move of the server's
    /// record with it, `support/shown_counts.h`). Say why where it is called.
    void ShowsCountsNothingTold();
    /// What the watch of the top bar's counts has found so far; none once the journey shows counts on
    /// purpose.
    std::vector<std::string> ShownCountsFindings() const;
    /// The client reads game data that leaves out what the sandbox keeps, such as the units that the player
    /// holds: at its end the journey does not hold what the client shows of the player to what is kept.
    void ShowsLessThanIsKept() { _hasToldTheClient = true; }

private:
    /// Where a model is drawn by one camera, clipped to the screen unless `clipped` is false.
    static std::optional<Rect> ModelSeenBy(const MeshRenderer& renderer, const Camera& camera,
                                           bool clipped = true);
    /// Where one model is drawn by the cameras whose pictures show, clipped or not.
    static std::optional<Rect> ModelDrawnAt(const Ref<MeshRenderer>& renderer, bool clipped);
    void LaunchAs(AppMode mode, const std::function<void(Container& game)>& rebind);
    /// Begins the way from the start afresh.
    void StartTheWay();
    /// Adds `tap` to the way where it was the only gesture since `gesturesBefore`.
    void TakeTheWay(size_t gesturesBefore, std::string tap);
    bool IsIn(Type state) const;
    void OpenPopup(Type controller, const Ref<ITransitionContext>& context);
    /// Opens a popup over the screen as a message does that brings one, and lets its start end.
    void OpenAMessagesPopup();
    /// The same, but gives up once `isTooLate`, and then gives null. The screen may be such a popup itself:
    /// the new one shows over it.
    Ref<AView> OpenAMessagesPopupUnless(const std::function<bool()>& isTooLate);
    /// Over the popup of a message, while `what` is still waited for: its scrim stands, the back key closes
    /// nothing, and two taps at `again` land under the scrim. `where` begins each finding.
    void TryTheScrimOf(std::string_view what, Vector2 again, const std::string& where = {});
    /// Waits until a player can press the widget, and so until a popup that has just shown over it takes
    /// taps.
    Ref<Component> Reach(const std::function<Ref<Component>()>& find, std::string_view what);
    Ref<Component> Reach(std::string_view path);
    /// Whether a press on the widget now would reach it, and not be kept back by a popup that a tap has just
    /// closed or that has just shown.
    bool TakesAPressNow(const Ref<Component>& widget) const;
    bool TakesAPressAt(Vector2 point) const;
    std::vector<Ref<AView>> ShowingViews() const;
    void PhotographNewViews();
    void NoteLogLine(LogSeverity severity, std::string_view text);
    void CheckErrors();
    /// No log line and no crash report pair shows a secret of the journey in the clear.
    void CheckSecretsKept(const std::vector<std::string>& secrets,
                          const std::map<std::string, std::string>& crashMetadata);
    void CheckClientFaults();
    void CheckKeptGains();
    /// With the gains held to what is kept, the client's record of the player, once nothing is on its way,
    /// against the sandbox's.
    void CheckTheShownRecord();
    /// After a frame, what the top bar shows, for the watch of its counts.
    void LookAtTheShownCounts();
    void CheckTheShownCounts();

    const std::map<std::string, int> _objectsAtStart;
    SteppedClock _clock;
    Sandbox::Server _server;
    Sandbox::SdkStandIns _plugins;
    std::optional<Runtime> _runtime;
    std::optional<App> _app;
    std::shared_ptr<KeptGains> _keptGains;
    std::shared_ptr<ShownCounts> _shownCounts;
    /// The census of where each call is sent from, or the failure of a case of `journey.every_failure`,
    /// when the environment asks for either.
    std::shared_ptr<EveryFailure> _everyFailure;
    friend class EveryFailure;
    mutable bool _hasToldTheClient = false;
    UiDriver _user{[this] { Step(); }};
    /// The way from the start, as `TheWayFromTheStart` gives it, and the gestures that it took.
    std::vector<std::string> _way;
    size_t _wayGestures = 0;
    size_t _wayGesturesAtStart = 0;
    /// The widget that the last tap by its path went to, known as the tap goes, before what it sends plays.
    std::string _tapping;
    float _frameS = FRAME_S;
    bool _claimTodaysLogins = true;
    std::set<std::string> _photographedViews;
    std::vector<std::string> _expectedErrors;
    std::vector<std::string> _expectedClientFaults;
    bool _readsOtherData = false;
    std::mutex _errorsMutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _exceptions;
    /// Every line of the log, one a line.
    std::string _logText;
    bool _allowsErrors = false;
    bool _atDesktopShapes = false;
    /// A wait in flight, which the loading scrim must cover in every frame until it is over.
    struct WatchedWait {
        std::string What;
        std::function<bool()> IsOver;
        std::string Where;
        bool IsCovered = false;
        int Frames = 0;
    };
    std::optional<WatchedWait> _watchedWait;
    std::function<void()> _lookAfterEachFrame;
    /// Fails where the watched wait is in flight and nothing covers the screen, and ends the watch then.
    void CheckTheWatchedWait();
    /// Waits until the network and every worker rest; throws when they never do.
    void WaitUntilIdle();
    /// Where a dialog must not show under a scrim: what begins the finding, and whether it was made.
    struct DialogsWatch {
        std::string Where;
        bool HasFound = false;
    };
    std::optional<DialogsWatch> _dialogsWatch;
    /// Fails, once a watch, on a frame that shows a dialog of the screen under a scrim.
    void CheckTheDialogsWatch();
    LogHook _logHook{[this](LogSeverity severity, std::string_view text) { NoteLogLine(severity, text); }};
};

}  // namespace Taviolo
