#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/controls/label_button.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/features/feature_scene.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/jobs/job_executor.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/states/game_state_roles.h"
#include "framework/tabs/tab_view_controller.h"
#include "framework/time/chronos.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo::ScreenFlowTest {

using testing::ElementsAre;
using testing::HasSubstr;

struct PageContext : GameStateTransitionContext {
    explicit PageContext(int page) : Page(page) {}
    int Page;
};

class PageView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, PageLabel);
        SERIALIZED(Ref<LabelButton>, NoteButton);
        SERIALIZED(Ref<WrappedScrollRect>, Lines);
    };

    /// Keeps the controller, which keeps this view.
    Action NoteClicked;

private:
    void ViewAssetLoaded() override {
        Fields().NoteButton->Clicked.Add({this, [this] { NoteClicked(); }});
        Fields().Lines->Initialize({this, &PageView::BindLine}, nullptr, 100);
    }
    void ViewShuttingDown() override { Fields().Lines->Shutdown(); }
    void BindLine(const Ref<WrappedScrollRectListItem>& line, int index) {
        line->GetComponent<Label>()->SetText(Format("Line {0}", index));
    }
};
REGISTER_VIEW(PageView);

class NoteView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, NoteLabel);
        SERIALIZED(Ref<LabelButton>, LeaveButton);
    };
};
REGISTER_VIEW(NoteView);

class CellarState;

class NoteController : public APopupController {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        _context = Cast<PageContext>(context);
        LoadView<NoteView>({this, [this, completed](Ref<NoteView> view) {
                                view->Fields().NoteLabel->SetText(Format("Note {0}", _context->Page));
                                view->Fields().LeaveButton->Clicked.Add(
                                    {this, [this] { EnterState<CellarState>(); }});
                                completed();
                            }});
    }

    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    Ref<PageContext> _context;
};
REGISTER_TYPE(NoteController);

/// Closed by what it waits for before its view has come, as a search that fails at once.
class HastyNoteController final : public APopupController {
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        LoadView<NoteView>(completed);
        Close();
    }
};
REGISTER_TYPE(HastyNoteController);

/// Never ready: what it waits for does not come before its screen is left, as a reply that is late.
class StalledNoteController final : public APopupController {
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        _context = context;
        _completed = std::move(completed);
    }

    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    Ref<ITransitionContext> _context;
    Action _completed;
};
REGISTER_TYPE(StalledNoteController);

/// Throws as it starts, before it has asked for its view, as one that reads its context past its end.
class BrokenNoteController final : public APopupController {
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        const std::vector<int> pages;
        const int page = At(pages, Cast<PageContext>(context)->Page);
        LoadView<NoteView>({this, [completed, page](Ref<NoteView> view) {
                                view->Fields().NoteLabel->SetText(Format("Note {0}", page));
                                completed();
                            }});
    }
};
REGISTER_TYPE(BrokenNoteController);

/// Throws once its view has come, before it is ready, as one that reads its context past its end there.
class BrokenOnArrivalNoteController final : public APopupController {
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        LoadView<NoteView>({this, [completed, context](Ref<NoteView> view) {
                                const std::vector<int> pages;
                                view->Fields().NoteLabel->SetText(
                                    Format("Note {0}", At(pages, Cast<PageContext>(context)->Page)));
                                completed();
                            }});
    }
};
REGISTER_TYPE(BrokenOnArrivalNoteController);

class FleetingNoteController final : public NoteController {
    bool ShouldBeRestoredFromHistory() const override { return false; }
};
REGISTER_TYPE(FleetingNoteController);

class PageController : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterView<PageView>({this, [this, context](Ref<PageView> view) {
                                           _view = view;
                                           _view->NoteClicked = {this, &PageController::OpenNote};
                                           InternalHandleNewContext(context);
                                           FeatureInitializeFinish(context);
                                       }});
    }

private:
    Ref<GameStateTransitionContext> CreateContext() override { return New<PageContext>(_page); }

    bool InternalHandleNewContext(const Ref<GameStateTransitionContext>& context) override {
        _page = Is<PageContext>(context) ? Cast<PageContext>(context)->Page : 0;
        _view->Fields().PageLabel->SetText(Format("Page {0}", _page));
        return true;
    }

    void OpenNote() {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<NoteController>(), New<PageContext>(_page)});
    }

    Ref<PageView> _view;
    int _page = 0;
};

class StageScene final : public AFeatureScene {};

class StageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterScene<StageScene>("stages/Stage", {this, [this] { FeatureInitializeFinish(nullptr); }},
                                         {this, [this] { FeatureInitializeFailed("No stage"); }});
    }
};

/// Throws once its scene has come, before it has finished its start; a failure path of its own or none.
template <bool HasFailurePath>
class BrokenStageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        const auto arrived = [context](const Ref<StageScene>&) {
            const std::vector<int> pages;
            At(pages, Cast<PageContext>(context)->Page);
        };
        LoadAndRegisterScene<StageScene>(
            "stages/Stage", {this, arrived},
            HasFailurePath ? Action{this, [this] { FeatureInitializeFailed(); }} : Action{});
    }
};

/// Gives its scene no failure path.
class BareStageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterScene<StageScene>(
            "stages/Stage",
            {this, [this](const Ref<StageScene>&, const Ref<Scene>&) { FeatureInitializeFinish(nullptr); }});
    }
};

/// Its start ends only when the test says, as a feature's whose reads answer late.
class SlowPageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        Starting = this;
    }
    void FinishStarting() { FeatureInitializeFinish(nullptr); }

    static inline Weak<SlowPageController> Starting;
};

/// Throws as it starts, as one that reads its context past its end.
class BrokenPageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        const std::vector<int> pages;
        At(pages, Cast<PageContext>(context)->Page);
    }
};

/// Throws once its view has come, before it has finished its start.
class BrokenOnArrivalPageController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterView<PageView>({this, [context](Ref<PageView>) {
                                           const std::vector<int> pages;
                                           At(pages, Cast<PageContext>(context)->Page);
                                       }});
    }
};

/// Never registered, so that no state can make it.
class UnmadeController final : public AFeatureController {};

/// A state whose tabs swap controllers.
class SwappingState final : public AGameState {
public:
    /// Its first tab is left to the test: its own start has ended.
    void Entering(const Ref<ITransitionContext>&) override { UncoverWithoutAController(); }
    /// As a tap on a tab does.
    void Swap(Type controller) {
        CoverTheNextController();
        ShutdownController();
        if (!CreateAndRegisterController(controller, nullptr)) {
            UncoverWithoutAController();
        }
    }
};

class UnbuiltView final : public AStandardView {};

class UnbuiltController final : public AFeatureController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override {
        AFeatureController::Initialize(context);
        LoadAndRegisterView<UnbuiltView>(nullptr);
    }
};

class UnbuiltPopupController final : public APopupController {
    class UnbuiltPopupView final : public APopupView {};

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override {
        APopupController::Initialize(context, completed);
        LoadView<UnbuiltPopupView>(completed);
    }
};
REGISTER_TYPE(UnbuiltPopupController);

class UnbuiltTabView final : public ATabView {};

/// A state of tabs, whose tab view has no template.
class ShelvesState final : public AGameState {
    void Entering(const Ref<ITransitionContext>&) override {
        _tabs = Scope().Instantiate<TabViewController<UnbuiltTabView>>();
        _tabs->Initialize(0);
    }

    void Exiting() override {
        AGameState::Exiting();
        _tabs->Shutdown();
    }

    Ref<TabViewController<UnbuiltTabView>> _tabs;
};

template <class Controller>
class StateOf : public AGameState {
    void Entering(const Ref<ITransitionContext>& context) override {
        CreateAndRegisterController<Controller>(context);
    }
};

class PorchState final : public StateOf<PageController> {};
class LibraryState final : public StateOf<PageController> {};
class CellarState final : public StateOf<PageController> {};
class PassageState final : public StateOf<PageController> {
    bool CanBeNavigatedBackInto() const override { return false; }
};
class StageState final : public StateOf<StageController> {};
class BareStageState final : public StateOf<BareStageController> {};
class UnbuiltState final : public StateOf<UnbuiltController> {};
class SlowState final : public StateOf<SlowPageController> {};
class BrokenState final : public StateOf<BrokenPageController> {};
class BrokenOnArrivalState final : public StateOf<BrokenOnArrivalPageController> {};
class BrokenStageState final : public StateOf<BrokenStageController<true>> {};
class BareBrokenStageState final : public StateOf<BrokenStageController<false>> {};
/// Makes no controller, and waits for nothing: as a state that only passes the player on.
class WaitingState final : public AGameState {
    void Entering(const Ref<ITransitionContext>&) override {}
};
/// Known to the history but never made, so that the machine refuses to enter it.
class SealedState final : public StateOf<PageController> {};
REGISTER_TYPE(PorchState);
REGISTER_TYPE(LibraryState);
REGISTER_TYPE(CellarState);
REGISTER_TYPE(PassageState);
REGISTER_TYPE(StageState);
REGISTER_TYPE(BareStageState);
REGISTER_TYPE(ShelvesState);
REGISTER_TYPE(UnbuiltState);
REGISTER_TYPE(SlowPageController);
REGISTER_TYPE(SwappingState);
REGISTER_TYPE(SlowState);
REGISTER_TYPE(BrokenState);
REGISTER_TYPE(BrokenOnArrivalState);
REGISTER_TYPE(BrokenStageState);
REGISTER_TYPE(BareBrokenStageState);
REGISTER_TYPE(WaitingState);

/// A machine whose work between two screens throws: a step as it starts, and one started by the report of
/// the step before it, in a later frame.
class BrokenExitMachine final : public GameStateMachine {
public:
    std::vector<Action> Waiting;

private:
    void AddJobsToExitStateExecutor(const Ref<AGameState>&) override {
        _exitStateExecutor->Add([](Action) { throw std::runtime_error("the exit work broke at once"); });
        _exitStateExecutor->Add({Weak{this}, [this](Action finished) { Waiting.push_back(finished); }});
        _exitStateExecutor->Add([](Action) { throw std::runtime_error("the exit work broke later"); });
    }
};
REGISTER_TYPE(BrokenExitMachine);

/// A machine that counts its changes of screen by their exit work, which waits to be finished.
class CountingExitMachine final : public GameStateMachine {
public:
    int Exits = 0;
    std::vector<Action> Waiting;

private:
    void AddJobsToExitStateExecutor(const Ref<AGameState>&) override {
        ++Exits;
        _exitStateExecutor->Add({Weak{this}, [this](Action finished) { Waiting.push_back(finished); }});
    }
};
REGISTER_TYPE(CountingExitMachine);

class ScreenFlow : public ScreenFixture {
protected:
    ScreenFlow() {
        SetTexts(
            "NOTE_OPEN|Open\nNOTE_LEAVE|Leave\nNOTE_TITLE|A note\nRPC_ERROR_GENERIC|Something went "
            "wrong.\nDIALOG_OK|OK");
        AddViewTemplate("PageView", R"(<Screen view="PageView"><Column>
            <Label field="PageLabel"/> <Button field="NoteButton" key="NOTE_OPEN"/>
            <List field="Lines"><Label with="WrappedScrollRectListItem" height="100"/></List>
        </Column></Screen>)");
        AddViewTemplate("NoteView", R"(<Popup view="NoteView" title="NOTE_TITLE"><Column>
            <Label field="NoteLabel"/> <Button field="LeaveButton" key="NOTE_LEAVE"/>
        </Column></Popup>)");
        Get<GameStateRoles>()->Home = TypeOf<PorchState>();
        Get<GameStateRoles>()->Initial = TypeOf<PassageState>();
        Enter<PorchState>();
    }

    template <class State>
    void Enter(int page = 0) {
        _machine->EnterState<State>(New<PageContext>(page));
        Settle();
    }

    template <class Popup>
    void Request(int page, Action done = nullptr, Predicate canShow = nullptr) {
        Dispatch(DPopupRequestAction{TypeOf<Popup>(), New<PageContext>(page), done, canShow});
        Settle();
    }

    /// As a player does, waits a moment before tapping what may just have shown: a popup keeps off a press
    /// that comes sooner.
    void Tap(const Ref<Component>& target) {
        Wait(static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S));
        _user.Tap(target);
        Settle();
    }

    void Back() {
        _user.PressBack();
        Settle();
    }

    /// The state, its page and the top-most note.
    std::string Shown() const {
        std::string shown = _machine->Current()->GetType().Name();
        shown += ", " + View<PageView>()->Fields().PageLabel->Text();
        return View<NoteView>() ? shown + ", " + View<NoteView>()->Fields().NoteLabel->Text() : shown;
    }

    Ref<GameStateMachine> _machine = Get<GameStateMachine>();
    Ref<GameStateMachineNavigationTracker> _history = Get<GameStateMachineNavigationTracker>();
};

TEST_F(ScreenFlow, AScreenLeftFromItsOwnClickComesBackWithItsPopupAndLeavesNothingBehind) {
    const auto roundTrip = [&] {
        Enter<LibraryState>(3);
        EXPECT_EQ(View<PageView>()->Fields().NoteButton->GetLabel()->Text(), "Open");
        _user.Drag(View<PageView>()->Fields().Lines, {0, 450});
        EXPECT_EQ(View<PageView>()->Fields().Lines->GetItem(10)->GetComponent<Label>()->Text(), "Line 10");
        Tap(View<PageView>()->Fields().NoteButton);
        Tap(View<NoteView>()->Fields().LeaveButton);
        EXPECT_EQ(Shown(), "CellarState, Page 0");
        Back();
        EXPECT_EQ(Shown(), "LibraryState, Page 3, Note 3");
        Back();
        EXPECT_EQ(Shown(), "LibraryState, Page 3");
        Back();
        EXPECT_EQ(Shown(), "PorchState, Page 0");
    };
    // The first trip makes the services and art that are made on first use.
    const auto before = LiveObjectCounts();
    roundTrip();
    const auto warm = LiveObjectCounts();
    roundTrip();
    EXPECT_EQ(LiveObjectCounts(), warm);
    for (const auto& [name, count] : warm) {
        if (name.starts_with("Taviolo::")) {
            EXPECT_EQ(count, Lists::ValueOr(before, name)) << name;
        }
    }
}

TEST_F(ScreenFlow, PopupsStackAndOnlySomeAreRestored) {
    const auto counts = Record<DPopupsActiveAction>();
    Request<NoteController>(1);
    Request<NoteController>(2);
    EXPECT_EQ(View<NoteView>()->Fields().MainCanvas->SortingOrder(), 301);
    Tap(View<NoteView>()->Fields().CloseHandlers.back());
    Request<FleetingNoteController>(3);

    Enter<LibraryState>();
    Back();
    EXPECT_EQ(Shown(), "PorchState, Page 0, Note 1");
    // A popup counts from its start, and is counted again once it is ready.
    EXPECT_THAT(Lists::Transform(counts->Actions, &DPopupsActiveAction::ActiveCount),
                ElementsAre(1, 1, 2, 2, 1, 2, 2, 0, 0, 1, 1));
}

TEST_F(ScreenFlow, ARefusedPopupStillAnswers) {
    int answers = 0;
    const Action answer{Unowned, [&] { ++answers; }};
    const auto scrims = Record<DShowScrimAction>();
    App().LockedTypes = {TypeOf<FleetingNoteController>()};
    Request<FleetingNoteController>(1, answer);
    App().IsMessageShowing = true;
    Request<NoteController>(2, answer);
    EXPECT_FALSE(View<NoteView>());
    EXPECT_TRUE(scrims->Actions.empty());

    Request<NoteController>(3, answer, [] { return true; });
    EXPECT_EQ(Shown(), "PorchState, Page 0, Note 3");
    EXPECT_EQ(answers, 3);
}

TEST_F(ScreenFlow, APopupClosedBeforeItsViewCameLiftsItsScrimAndAnswersOnce) {
    int answers = 0;
    RecordScrimClaims();
    Request<HastyNoteController>(1, {Unowned, [&] { ++answers; }});
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(_scrimTakes->Actions.size(), 1u);
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_FALSE(View<NoteView>());
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, AScreenLeftWhileItsRestoredPopupIsStillComingLeavesNothingBehind) {
    const auto roundTrip = [&] {
        Enter<LibraryState>(3);
        Request<StalledNoteController>(3);
        Enter<CellarState>();
        // Coming back restores the popup, which again is not ready when the screen is left.
        Back();
        EXPECT_EQ(_machine->Current()->GetType(), TypeOf<LibraryState>());
        Back();
        EXPECT_EQ(_machine->Current()->GetType(), TypeOf<PorchState>());
    };
    roundTrip();
    const auto warm = LiveObjectCounts();
    roundTrip();
    roundTrip();
    EXPECT_EQ(LiveObjectCounts(), warm);
}

// A popup's start holds a claim of its own on the scrim and lets go of that alone: a hide would take away the
// scrim that a request still waits under, and a request made while popups start keeps its scrim through them.
TEST_F(ScreenFlow, APopupsStartLetsGoOfItsOwnClaimOnTheScrimAndNoOneElses) {
    const auto hides = Record<DHideScrimsAction>();
    RecordScrimClaims();
    Request<NoteController>(1);
    ASSERT_EQ(_scrimTakes->Actions.size(), 1u);
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    ScrimHold request;
    request.Take(Get<DispatchSystem>().Get());
    Request<NoteController>(2);
    Request<HastyNoteController>(3);
    Request<UnbuiltPopupController>(4);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("could not be loaded")));
    EXPECT_THAT(StandingScrimClaims(), ElementsAre(_scrimTakes->Actions[1].Holder));
    request.Release();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    // A popup still starting when its screen is left lets go with it.
    Request<StalledNoteController>(5);
    EXPECT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    EXPECT_TRUE(hides->Actions.empty()) << "a popup's start hid every scrim";
    Enter<CellarState>();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
}

TEST_F(ScreenFlow, ATabsNextControllerHoldsTheScrimOfItsSwapUntilItsStartEndsAndNoLonger) {
    Enter<SwappingState>();
    const auto swapping = Cast<SwappingState>(_machine->Current());
    ASSERT_TRUE(swapping);
    RecordScrimClaims();
    swapping->Swap(TypeOf<SlowPageController>());
    ASSERT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    // Whoever else hides every scrim meanwhile leaves the swap's standing.
    Dispatch(DHideScrimsAction{});
    Settle();
    EXPECT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    ASSERT_TRUE(SlowPageController::Starting.Lock());
    SlowPageController::Starting.Lock()->FinishStarting();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    // A swap whose controller cannot be made lets go at once.
    swapping->Swap(TypeOf<UnmadeController>());
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    // One still starting when the next swap comes, or when its screen is left, lets go with it.
    swapping->Swap(TypeOf<SlowPageController>());
    swapping->Swap(TypeOf<SlowPageController>());
    EXPECT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    Enter<CellarState>();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
}

// Every change of screen holds its own claim from the request until the entered screen has started, so that
// no one else's hide uncovers a screen still being built; one that enters nothing takes none, or lets go.
TEST_F(ScreenFlow, AChangeOfScreenCoversTheWayUntilTheEnteredScreenHasStarted) {
    const auto hides = Record<DHideScrimsAction>();
    const auto starts = Record<DGameStateStartedAction>();
    RecordScrimClaims();
    _machine->EnterState<SlowState>();
    ASSERT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    EXPECT_FALSE(_scrimTakes->Actions[0].Show.Backdrop()) << "a request of the machine's own is light";
    Settle();
    Dispatch(DHideScrimsAction{});
    EXPECT_THAT(StandingScrimClaims(), testing::SizeIs(1))
        << "a hide from someone else took the change's cover";
    ASSERT_TRUE(SlowPageController::Starting.Lock());
    EXPECT_TRUE(starts->Actions.empty());
    SlowPageController::Starting.Lock()->FinishStarting();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty()) << "the entered screen has started";
    EXPECT_THAT(starts->Actions, testing::SizeIs(1)) << "a cover that waits for the start hears of it";

    // A feature's own way on looks like a change of screen, backdrop and all; the next screen's start ends
    // it.
    Enter<PorchState>();
    RecordScrimClaims();
    Tap(View<PageView>()->Fields().NoteButton);
    Tap(View<NoteView>()->Fields().LeaveButton);
    ASSERT_FALSE(_scrimTakes->Actions.empty());
    EXPECT_TRUE(_scrimTakes->Actions.back().Show.Backdrop());
    EXPECT_EQ(_machine->Current()->GetType(), TypeOf<CellarState>());
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    // Left while its screen is still starting, it lets go as the next change covers the way.
    _machine->EnterState<SlowState>();
    Settle();
    RecordScrimClaims();
    Enter<LibraryState>();
    ASSERT_THAT(_scrimTakes->Actions, testing::SizeIs(1));
    EXPECT_THAT(_scrimReleases->Actions, testing::SizeIs(2))
        << "the slow screen's cover and the change's own";

    // A state that cannot be made, or is refused after a fatal error, leaves no cover behind.
    _machine->EnterState(TypeOf<SealedState>());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Could not instantiate")));
    Dispatch(DFatalAction{.ReasonDetail = "fetch_content"});
    Enter<CellarState>();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    Dispatch(DAttemptFatalRecoveryAction{});
    Settle();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    // A state that makes no controller keeps the cover until it is left.
    _machine->EnterState<WaitingState>();
    Settle();
    EXPECT_THAT(StandingScrimClaims(), testing::SizeIs(1));
    Enter<PorchState>();
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_THAT(hides->Actions, testing::SizeIs(1)) << "only the test's own hide: the claims need none";
}

TEST_F(ScreenFlow, AMissingTemplateClosesItsPopupAndSendsItsFeatureHome) {
    RecordScrimClaims();
    Request<UnbuiltPopupController>(1);
    EXPECT_EQ(_scrimTakes->Actions.size(), 1u);
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_EQ(LiveObjectCount(TypeOf<UnbuiltPopupController>()), 0);

    Enter<UnbuiltState>();
    EXPECT_EQ(Shown(), "PorchState, Page 0");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("UnbuiltView could not be loaded")));
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, APopupThatThrowsAsItStartsIsClosedAndLetsGoOfItsScrim) {
    _expectedException = "outside a list";
    int answers = 0;
    RecordScrimClaims();
    const auto counts = Record<DPopupsActiveAction>();
    Request<BrokenNoteController>(1, {Unowned, [&] { ++answers; }});
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(_scrimTakes->Actions.size(), 1u);
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_EQ(counts->Actions.back().ActiveCount, 0);
    EXPECT_EQ(LiveObjectCount(TypeOf<BrokenNoteController>()), 0);
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
    Request<NoteController>(2);
    EXPECT_EQ(Shown(), "PorchState, Page 0, Note 2");
}

TEST_F(ScreenFlow, AScreenThatThrowsAsItStartsGoesHomeFromUnderItsScrim) {
    _expectedException = "outside a list";
    Enter<LibraryState>(2);
    RecordScrimClaims();
    Enter<BrokenState>(1);
    EXPECT_EQ(Shown(), "PorchState, Page 0");
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, APopupThatThrowsAsItsViewComesIsClosedAndLetsGoOfItsScrim) {
    _expectedException = "outside a list";
    int answers = 0;
    RecordScrimClaims();
    Request<BrokenOnArrivalNoteController>(1, {Unowned, [&] { ++answers; }});
    EXPECT_EQ(answers, 1);
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_EQ(LiveObjectCount(TypeOf<BrokenOnArrivalNoteController>()), 0);
    EXPECT_FALSE(View<NoteView>());
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, AScreenThatThrowsAsItsViewComesGoesHomeFromUnderItsScrim) {
    _expectedException = "outside a list";
    Enter<LibraryState>(2);
    RecordScrimClaims();
    Enter<BrokenOnArrivalState>(1);
    EXPECT_EQ(Shown(), "PorchState, Page 0");
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, AViewBlocksInputWhileItLoadsAndIsDroppedIfItsOwnerHasGone) {
    Dispatch(DPopupRequestAction{TypeOf<NoteController>(), New<PageContext>(1)});
    EXPECT_FALSE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
    Enter<PassageState>();
    EXPECT_EQ(Shown(), "PassageState, Page 0");
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, TheHistorySkipsAndTrims) {
    Enter<LibraryState>(1);
    Enter<CellarState>();
    Enter<LibraryState>(2);
    Enter<PassageState>();
    Enter<CellarState>(1);
    Enter<CellarState>(2);
    EXPECT_EQ(_history->GetPreviousState().StateType, TypeOf<LibraryState>());

    _history->NavigateBackTo<LibraryState>(nullptr, true);
    EXPECT_FALSE(_machine->IsTransitioning());
    Settle();
    EXPECT_EQ(Shown(), "LibraryState, Page 2");

    _history->NavigateBackTo<PassageState>(New<PageContext>(9));
    Settle();
    EXPECT_EQ(Shown(), "PassageState, Page 9");
    EXPECT_FALSE(_history->GetHasPreviousState());
    Back();
    EXPECT_EQ(Shown(), "PorchState, Page 0");
}

// Back pressed again before the first press has left its screen: the machine refuses the second request,
// which must then take nothing from the history.
TEST_F(ScreenFlow, ABackRequestedWhileAScreenIsBeingLeftLosesNoWayBack) {
    Enter<LibraryState>(1);
    Enter<CellarState>();
    Enter<LibraryState>(2);

    _history->NavigateBack();
    ASSERT_TRUE(_machine->IsExiting());
    _history->NavigateBack();
    _history->NavigateBackTo<PorchState>();
    Settle();
    EXPECT_EQ(Shown(), "CellarState, Page 0");

    Enter<PassageState>();
    Back();
    EXPECT_EQ(Shown(), "CellarState, Page 0");
    Back();
    EXPECT_EQ(Shown(), "LibraryState, Page 1");
    Back();
    EXPECT_EQ(Shown(), "PorchState, Page 0");
}

// A way back that the machine refuses, as it refuses a locked feature, leaves the player on the screen they
// were on: the next screen they open from it is still the way back to it.
TEST_F(ScreenFlow, AWayBackThatIsRefusedLeavesTheScreenOnTheWayBackFromTheNext) {
    Enter<LibraryState>(1);
    Enter<CellarState>();
    _history->NavigateBackTo<SealedState>();
    Settle();
    EXPECT_EQ(Shown(), "CellarState, Page 0");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Could not instantiate new game state")));

    Enter<LibraryState>(2);
    Back();
    EXPECT_EQ(Shown(), "CellarState, Page 0");
}

TEST_F(ScreenFlow, TheCurrentStateTakesANewContextInPlaceUnlessForced) {
    const Ref<AGameState> first = _machine->Current();
    Chronos::BeginTimeScale(2);
    Dispatch(DEnterGameStateAction{TypeOf<PorchState>(), New<PageContext>(4)});
    EXPECT_EQ(Shown(), "PorchState, Page 4");
    EXPECT_FALSE(first->HasExited());

    Dispatch(DEnterGameStateAction{TypeOf<PorchState>(), New<PageContext>(5), true});
    Settle();
    EXPECT_EQ(Shown(), "PorchState, Page 5");
    EXPECT_TRUE(first->HasExited());
    EXPECT_EQ(Chronos::TimeScale(), 1);
}

TEST_F(ScreenFlow, NoStateIsEnteredBetweenAFatalErrorAndItsRecovery) {
    Dispatch(DFatalAction{.ReasonDetail = "fetch_content"});
    Enter<LibraryState>();
    EXPECT_FALSE(_machine->Current());
    EXPECT_TRUE(_machine->CanShowSocialPvpBattleInvite());

    Dispatch(DAttemptFatalRecoveryAction{});
    Settle();
    EXPECT_EQ(Shown(), "PassageState, Page 0");
    EXPECT_FALSE(_machine->CanShowSocialPvpBattleInvite());
}

// The fatal dialog's button tapped twice quickly, while the first recovery runs with no screen: the second
// starts no second change of screen, nor the content's check that comes with it. A fatal error after the
// recovery has begun has its own.
TEST_F(ScreenFlow, ARecoveryAskedForAgainWhileItRunsStartsNoSecondOne) {
    const auto machine = _container->Instantiate<CountingExitMachine>();
    auto& fatal = static_cast<IDispatchHandler<DFatalAction>&>(*machine);
    auto& recovery = static_cast<IDispatchHandler<DAttemptFatalRecoveryAction>&>(*machine);
    const auto finishTheExits = [&] {
        while (!machine->Waiting.empty()) {
            std::exchange(machine->Waiting, {}).front()();
            Settle();
        }
    };
    fatal.HandleDispatchAction(DFatalAction{.ReasonDetail = "fetch_content"});
    machine->EnterState<LibraryState>();
    Step();
    finishTheExits();
    ASSERT_FALSE(machine->Current());
    ASSERT_EQ(machine->Exits, 1);

    recovery.HandleDispatchAction(DAttemptFatalRecoveryAction{});
    Step();
    recovery.HandleDispatchAction(DAttemptFatalRecoveryAction{});
    finishTheExits();
    EXPECT_EQ(machine->Exits, 2) << "one change of screen";
    ASSERT_TRUE(machine->Current());
    EXPECT_EQ(machine->Current()->GetType(), TypeOf<PassageState>());

    fatal.HandleDispatchAction(DFatalAction{.ReasonDetail = "fetch_player"});
    recovery.HandleDispatchAction(DAttemptFatalRecoveryAction{});
    finishTheExits();
    EXPECT_EQ(machine->Exits, 3);
    machine->Shutdown();
}

TEST_F(ScreenFlow, ExitWorkThatThrowsIsLoggedAndTheChangeOfScreenGoesOn) {
    _expectedException = "the exit work broke";
    const auto machine = _container->Instantiate<BrokenExitMachine>();
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(change);
        machine->Waiting.clear();
        machine->EnterState<WaitingState>();
        Step();
        ASSERT_EQ(machine->Waiting.size(), 1u);
        // The first change has no screen to leave, and so none that is being left.
        EXPECT_EQ(machine->IsExiting(), change > 0);
        machine->Waiting[0]();
        Settle();
        EXPECT_FALSE(machine->IsTransitioning());
        ASSERT_TRUE(machine->Current());
        EXPECT_EQ(machine->Current()->GetType(), TypeOf<WaitingState>());
    }
    machine->Shutdown();
}

// The fatal dialog can be confirmed while the screen that was being left when the error came is still
// finishing its exit work.
TEST_F(ScreenFlow, ARecoveryAskedForWhileAScreenIsBeingLeftStartsAgainOnceItIsLeft) {
    Dispatch(DFatalAction{.ReasonDetail = "fetch_player"});
    _machine->EnterState<LibraryState>(New<PageContext>(3));
    ASSERT_TRUE(_machine->IsExiting());
    Dispatch(DAttemptFatalRecoveryAction{});
    Settle();
    EXPECT_EQ(Shown(), "PassageState, Page 0");
}

TEST_F(ScreenFlow, ASceneBorrowsTheMainCameraAndReportsWhatIsLeftInIt) {
    AddScene("stages/Stage", [](Scene& scene) {
        const Ref<SceneObject> root = scene.CreateObject("Root");
        const auto camera = SceneObject::Create("Camera", root->GetTransform())->AddComponent<Camera>();
        camera->FarClip = 77;
        camera->GetTransform()->SetPosition({1, 2, 3});
        SetField(root->AddComponent<StageScene>(), "_camera", camera);
    });
    const float farClip = Camera::Main()->FarClip;
    Enter<StageState>();
    EXPECT_EQ(Camera::Main()->FarClip, 77);
    EXPECT_EQ(Camera::Main()->GetTransform()->Position(), Vector3(1, 2, 3));

    const Ref<SceneObject> stray = SceneObject::Create("Stray");
    Enter<LibraryState>();
    EXPECT_FALSE(stray);
    EXPECT_EQ(Camera::Main()->FarClip, farClip);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("with extra game objects [Stray]")));
}

// As one whose scene cannot load: through its failure path, or else the generic error and back.
TEST_F(ScreenFlow, AScreenThatThrowsAsItsSceneComesFailsFromUnderItsScrim) {
    _expectedException = "outside a list";
    AddScene("stages/Stage", [](Scene& scene) { scene.CreateObject("Root")->AddComponent<StageScene>(); });
    Enter<LibraryState>(3);
    RecordScrimClaims();
    Enter<BrokenStageState>(1);
    EXPECT_EQ(Shown(), "PorchState, Page 0");
    EXPECT_THAT(StandingScrimClaims(), testing::IsEmpty());

    Enter<LibraryState>(3);
    Enter<BareBrokenStageState>(1);
    const Ref<DialogContext> dialog = App().Dialog;
    ASSERT_TRUE(dialog) << "The player waits under the scrim for a screen that never starts";
    dialog->ButtonOneClicked();
    Settle();
    EXPECT_EQ(Shown(), "LibraryState, Page 3");
    EXPECT_TRUE(UiDriver::CanReach(View<PageView>()->Fields().NoteButton));
}

TEST_F(ScreenFlow, AMissingSceneIsReportedToItsFeature) {
    Enter<StageState>();
    EXPECT_EQ(Shown(), "PorchState, Page 0");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("No stage")));
}

TEST_F(ScreenFlow, AMissingSceneThatItsFeatureCannotDoWithoutSaysSoAndGoesBack) {
    Enter<LibraryState>(3);
    Enter<BareStageState>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The scene [stages/Stage] could not be loaded")));
    const Ref<DialogContext> dialog = App().Dialog;
    ASSERT_TRUE(dialog) << "The player waits under the scrim for a scene that never comes";
    EXPECT_EQ(dialog->Text, "Something went wrong.");
    EXPECT_EQ(dialog->ButtonOneText, "OK");
    EXPECT_EQ(_machine->Current()->GetType(), TypeOf<BareStageState>());

    dialog->ButtonOneClicked();
    Settle();
    EXPECT_EQ(Shown(), "LibraryState, Page 3");
}

TEST_F(ScreenFlow, AMissingSceneLeavesTheWayOnToASystemDialogThatShowsAlready) {
    App().IsDialogShowing = true;
    Enter<BareStageState>();
    TakeErrors();
    EXPECT_FALSE(App().Dialog) << "The fatal error of a bundle must not be hidden behind a generic one";
}

TEST_F(ScreenFlow, ATabViewThatCannotBeLoadedSaysSoAndGoesBack) {
    Enter<CellarState>(4);
    Enter<ShelvesState>();
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("UnbuiltTabView could not be loaded")));
    const Ref<DialogContext> dialog = App().Dialog;
    ASSERT_TRUE(dialog) << "The player waits under the scrim for tabs that never come";
    EXPECT_EQ(dialog->Text, "Something went wrong.");
    dialog->ButtonOneClicked();
    Settle();
    EXPECT_EQ(Shown(), "CellarState, Page 4");
}

TEST_F(ScreenFlow, AMissingSceneAcknowledgedAfterItsScreenWasLeftGoesNowhere) {
    Enter<BareStageState>();
    TakeErrors();
    const Ref<DialogContext> dialog = App().Dialog;
    ASSERT_TRUE(dialog);
    Enter<CellarState>(2);
    dialog->ButtonOneClicked();
    Settle();
    EXPECT_EQ(Shown(), "CellarState, Page 2");
}

}  // namespace Taviolo::ScreenFlowTest
