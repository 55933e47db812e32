/*
 * Works the kit's widgets as a user would, with taps, drags, flicks and held presses, and checks
 * the callbacks, the recorded actions and where things stand on the screen. Most cases build a
 * widget from a short template on the canvas, tie its events to notes, act on it, and compare the
 * notes taken. Taking them empties the list, so a comparison covers the steps since the last one.
 * The cases that time a press move a stepped clock by hand and then step a few frames for the
 * handler to see the new time.
 */
#include "app/kit/action_popup/generic_action_popup_view.h"
#include "app/kit/collapsable/collapsable_widget.h"
#include "app/kit/components/touch_area.h"
#include "app/kit/paging/single_page_flip_book.h"
#include "app/kit/paging/ui_single_page_swipe_handler.h"
#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/system_message_util.h"
#include "app/kit/widgets/draggable_button.h"
#include "app/kit/widgets/generic_bar_pip_component.h"
#include "app/kit/widgets/ui_barcode.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "framework/time/chronos.h"
#include "framework/time/time_sync.h"
#include "kit_fixture.h"
#include "support/engine/test_content.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

class KitWidgetTest : public KitFixture {
protected:
    /// Builds the template on the canvas, and gives its first `T`.
    template <class T>
    Ref<T> Build(std::string_view xml) {
        const Ref<SceneObject> root = Engine::Testing::Instantiate(xml, _canvas->GetTransform());
        Step();
        // Inactive objects are searched too, as the section templates below are built inactive and
        // would not be found otherwise.
        return root->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    Ref<RectTransform> Named(std::string_view name) const {
        return Cast<RectTransform>(_canvas->GetTransform()->FindDescendant(name));
    }
};

TEST_F(KitWidgetTest, TheActionMenuStandsBesideItsEntryAndAsksTwiceWhereItShould) {
    using Config = DGenericActionPopupButtonConfig;
    std::vector<Config> buttons(6, Config{Config::ButtonType::Standard, "DIALOG_OK", Note("ok")});
    // The closing true asks for a confirmation, so this entry needs two taps before its callback
    // runs.
    buttons.push_back({Config::ButtonType::Negative, "DIALOG_CANCEL", Note("kick"), true});
    const auto closes = Record<DPopupControllerAction>();
    const auto menu = _container->Instantiate<GenericActionPopupViewController>();
    menu->Initialize(
        New<GenericActionPopupViewController::Context>(AddRect({200, 960, 400, 100}), buttons, nullptr,
                                                       GenericActionPopupViewDirection::ToRight),
        nullptr);
    Wait(1);
    const auto& fields = View<GenericActionPopupView>()->Fields();
    EXPECT_EQ(fields.LayoutGroup->GetComponentsInChildren<LabelButton>().size(), 7u);
    // The entry ends at 200 + 400 = 600, so the menu starts 28 to the right of it, and its span
    // from 372 to 1080 takes in the entry's from 960 to 1060.
    EXPECT_TRUE(LiesAt(fields.PopupTransform, {628, 372, 420, 708}));

    _user.Tap(fields.NegativeButtonPool[0]);
    // The first tap runs no callback. It only readies the button for the second.
    EXPECT_THAT(TakeNotes(), IsEmpty());
    // Past a double tap, which confirms nothing.
    Wait(1);
    _user.Tap(fields.NegativeButtonPool[0]);
    EXPECT_THAT(TakeNotes(), ElementsAre("kick"));
    // Counted over both taps, so the first one must have left the menu open.
    EXPECT_EQ(closes->Actions.size(), 1u);
    menu->Shutdown();
}

TEST_F(KitWidgetTest, ALongPressIsNeitherAShortOneNorAClick) {
    SteppedClock clock;
    const auto handler = Build<PressEventHandler>(R"(<Button with="PressEventHandler"/>)");
    handler->OnLongPress.Add(Note("long"));
    handler->OnShortRelease.Add(Note("short"));
    handler->GetComponent<Button>()->Clicked.Add(Note("click"));
    _user.Tap(handler);
    // The release is reported before the button's own click, so a listener to both hears them in
    // this order.
    EXPECT_THAT(TakeNotes(), ElementsAre("short", "click"));

    // Both rounds hold for the same two seconds. The still one makes the long press, and the one
    // that slides 400 away makes nothing, which leaves one note from two rounds and no short
    // release or click from either.
    for (const float slide : {0.0f, 400.0f}) {
        _user.Press(handler);
        _user.MoveBy({slide, 0}, 0.1f);
        // The clock jumps without a frame passing, so the steps after it are what lets the handler
        // notice that the hold is over.
        clock.Advance(TimeSpan::FromSeconds(2));
        Step(3);
        _user.Release();
    }
    EXPECT_THAT(TakeNotes(), ElementsAre("long"));
}

// The hold is timed by the server's clock: a device's date set back does not hold the long press for as long,
// and one set forward does not fire it at once.
TEST_F(KitWidgetTest, ALongPressTakesItsHoldWhateverTheDevicesDateIsSetTo) {
    SteppedClock clock;
    // Server time starts out from the device's own, in whole seconds, so the two agree until the
    // date is changed below.
    Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(Clock::UtcNow().ToUnixSeconds())));
    const auto handler = Build<PressEventHandler>(R"(<Button with="PressEventHandler"/>)");
    handler->OnLongPress.Add(Note("long"));
    for (const double hours : {-1.0, 1.0}) {
        SCOPED_TRACE(hours);
        _user.Press(handler);
        // The date moves while the button is held. The second round adds its hour to a date
        // already set back by one, which brings it about to where it began.
        clock.SetUtcNow(Clock::UtcNow() + TimeSpan::FromHours(hours));
        Step(3);
        // This check catches a hold that ends early from the hour forward. The one after the two
        // seconds catches a hold kept waiting by the hour back.
        EXPECT_THAT(TakeNotes(), IsEmpty()) << "before the hold's end";
        clock.Advance(TimeSpan::FromSeconds(2));
        Step(3);
        EXPECT_THAT(TakeNotes(), ElementsAre("long"));
        _user.Release();
    }
}

TEST_F(KitWidgetTest, APressThatTheAppLosesMakesNoEventAndAShortOneEndsWhereItWasLifted) {
    SteppedClock clock;
    const auto handler = Build<PressEventHandler>(R"(<Button with="PressEventHandler"/>)");
    handler->OnLongPress.Add(Note("long"));
    handler->OnShortRelease.Add(Note("short"));
    // Focus is back before the next frame, so the press has to be dropped at the moment of the
    // loss. A look at the state once a frame would miss it.
    const auto loseFocus = [] {
        Application::SetFocus(false);
        Application::SetFocus(true);
    };
    const auto pause = [] {
        Application::SetPaused(true);
        Application::SetPaused(false);
    };
    for (const std::function<void()>& goAway :
         {std::function<void()>(loseFocus), std::function<void()>(pause)}) {
        _user.Press(handler);
        goAway();
        clock.Advance(TimeSpan::FromSeconds(2));
        Step(3);
        _user.Release();
    }
    // Neither the two seconds held nor the release counts, so a press cut off this way makes no
    // long press and no short one.
    EXPECT_THAT(TakeNotes(), IsEmpty());

    const Vector2 pressedAt = UiDriver::PointOn(handler);
    _user.Press(handler);
    EXPECT_EQ(handler->PressPosition(), pressedAt);
    _user.MoveBy({20, -10}, 0.1f);
    _user.Release();
    EXPECT_THAT(TakeNotes(), ElementsAre("short"));
    // The position follows the finger: after the release it is where the press was lifted, and a
    // slide this small still counts as a short press.
    EXPECT_EQ(handler->PressPosition(), pressedAt + Vector2(20, -10));
}

TEST_F(KitWidgetTest, APageTurnsWhenDraggedFarEnoughInAnAllowedDirection) {
    const auto book = Build<SinglePageFlipBook>(
        R"(<SinglePageFlipBook><Label name="Page$n" text="Page $n" style="huge" size="700 800" copies="3"/></SinglePageFlipBook>)");
    // The two flags allow a turn from the right side and forbid one from the left, as the drags
    // below bear out.
    book->SetPages(Named("Page2"), Named("Page1"), Named("Page3"), false, true);
    book->PageFlipped.Add(Note("flipped"));
    // Gives the flips made by this one drag, since taking the notes clears them. Half a second is
    // enough for the page to finish its turn or fall back, which the idle check confirms.
    const auto dragAndWait = [&](const char* corner, float distance) {
        _user.Press(Named(corner));
        _user.MoveBy({distance, 120}, 0.5f);
        _user.Release();
        Wait(0.5f);
        EXPECT_TRUE(book->IsIdle());
        return TakeNotes().size();
    };
    // 100 is too short to turn the page. The 900 after it is long enough but goes the forbidden
    // way, and the 600 turns it.
    EXPECT_EQ(dragAndWait("_rightDragHandler", -100), 0u);
    EXPECT_EQ(dragAndWait("_leftDragHandler", 900), 0u);
    EXPECT_EQ(dragAndWait("_rightDragHandler", -600), 1u);
    EXPECT_TRUE(LiesAt(Named("Page2"), {960, 140, 700, 800}));

    // A flick on the book itself, away from the corner handles, turns a page too.
    _user.Flick(book, {-200, 0});
    Wait(0.5f);
    EXPECT_THAT(TakeNotes(), ElementsAre("flipped"));
}

TEST_F(KitWidgetTest, ALongOrQuickSwipeNavigatesAndTheContentIsSwappedOffScreen) {
    const auto pager = Build<UiSinglePageSwipeHandler>("<UiSinglePageSwipeHandler/>");
    // The two conditions forbid the left and allow the right, so a drag of 400 to the right does
    // nothing, while a swipe to the left reports "right".
    pager->Initialize(Note("swap"), Note("left"), Note("right"), [] { return false; }, [] { return true; });
    // Slow and only 200 long, so it falls short. The drag of 320 below passes by its length, and
    // the flick of 100 by its speed.
    _user.Drag(pager, {-200, 0});
    _user.Drag(pager, {400, 0});
    EXPECT_THAT(TakeNotes(), IsEmpty());
    _user.Drag(pager, {-320, 0});
    _user.Flick(pager, {-100, 0});
    // The swipes merely report a side. This call is what slides the page away, has the content
    // swapped once, and brings the page back to 0.
    pager->DoNavigate(true, true, false);
    Wait(0.5f);
    EXPECT_THAT(TakeNotes(), ElementsAre("right", "right", "swap"));
    EXPECT_EQ(Named("_pageRect")->LocalPosition().x, 0);
}

TEST_F(KitWidgetTest, ASectionOpensAndClosesByItsTitleAndSaysWhichItIs) {
    const auto archetype = Build<CollapsableWidget>(
        R"(<Column size="900 900" control-child-height="false"><CollapsableWidget active="false"/></Column>)");
    CollapsableWidgetLayout layout;
    layout.Initialize(Dependencies(), archetype, archetype->GetTransform()->Parent()->GetSceneObject());
    // Takes index 0, so that the section under test has index 1 and a LayoutIndex left at zero
    // would be noticed.
    layout.AddWidget()->SetContentCollapsedByDefault(true);
    const auto section = layout.AddWidget();
    section->SetTitleText("Rules");
    section->AddLocKeyElement("CONNECTION_FAILURE_DIALOG_TEXT");
    section->AddTextElement("Another paragraph.");
    const auto height = [&] { return section->GetComponent<RectTransform>()->Height(); };
    // Measured while the section is still open, to compare with after the tap has opened it again.
    const float expanded = height();
    section->SetContentCollapsedByDefault(true);
    Step();
    EXPECT_EQ(height(), 84);

    const auto actions = Record<DCollapsableWidgetAction>();
    _user.Tap(section->GetComponentInChildren<Button>());
    Wait(0.3f);
    EXPECT_EQ(height(), expanded);
    ASSERT_EQ(actions->Actions.size(), 1u);
    EXPECT_EQ(actions->Actions[0].ActionType, DCollapsableWidgetAction::Type::Expanded);
    EXPECT_EQ(actions->Actions[0].LayoutIndex, 1u);
    layout.Shutdown();
}

/// A section tapped again while it moves turns back from where it stands; cleared, it starts its column anew.
TEST_F(KitWidgetTest, ASectionTappedMidwayTurnsBackAndAClearedOneStartsAfresh) {
    struct Model final : IRichDescriptionModel {
        std::string TitleKey() const override { return "CONNECTION_FAILURE_DIALOG_TEXT"; }
        std::string DescriptionKey() const override { return "CONNECTION_FAILURE_DIALOG_TEXT"; }
        std::string IconPath() const override { return "icons/none/missing"; }
    };
    const auto archetype = Build<CollapsableWidget>(
        R"(<Column size="900 900" control-child-height="false"><CollapsableWidget active="false"/></Column>)");
    CollapsableWidgetLayout layout;
    layout.Initialize(Dependencies(), archetype, archetype->GetTransform()->Parent()->GetSceneObject());
    const auto section = layout.AddWidget();
    section->AddTextElement("A paragraph.");
    section->AddRichElement(Model{});
    section->SetContentCollapsedByDefault(false);
    const auto height = [&] { return section->GetComponent<RectTransform>()->Height(); };
    const float expanded = height();

    const auto actions = Record<DCollapsableWidgetAction>();
    _user.Tap(section->GetComponentInChildren<Button>());
    Wait(0.1f);
    // A tenth of a second into the closing, the height lies strictly between the closed 84 and the
    // full one, which proves that the section is caught in motion.
    const float midway = height();
    EXPECT_LT(midway, expanded);
    EXPECT_GT(midway, 84.0f);
    _user.Tap(section->GetComponentInChildren<Button>());
    Wait(0.05f);
    // Only 0.05 seconds after the second tap it is already taller than at that tap, so it did not
    // finish closing or jump before it opened.
    EXPECT_GT(height(), midway);
    Wait(0.3f);
    EXPECT_EQ(height(), expanded);
    // Each tap announces its direction, although the closing that the first one began was never
    // completed.
    ASSERT_EQ(actions->Actions.size(), 2u);
    EXPECT_EQ(actions->Actions[0].ActionType, DCollapsableWidgetAction::Type::Collapsed);
    EXPECT_EQ(actions->Actions[1].ActionType, DCollapsableWidgetAction::Type::Expanded);

    const auto shown = [&](const Ref<CollapsableWidget>& of) {
        return of->GetComponentsInChildren<Label>().size();
    };
    EXPECT_EQ(shown(section), 4u);  // the title, the paragraph, and the rich entry's title and description
    section->Clear();
    section->AddTextElement("Afresh.");
    const auto fresh = layout.AddWidget();
    fresh->AddTextElement("Afresh.");
    Step();
    // The title and the new paragraph. Anything more would be left over from before the clearing.
    EXPECT_EQ(shown(section), 2u);
    // A new section with the same text serves as the measure, so space still kept for the removed
    // entries would show as a greater height.
    EXPECT_EQ(height(), fresh->GetComponent<RectTransform>()->Height());
    layout.Shutdown();
}

TEST_F(KitWidgetTest, ADragOnADraggableButtonIsNoClick) {
    const auto button = Build<DraggableButton>(R"(<Panel with="DraggableButton"/>)");
    const auto drags = Record<DraggableButton::DBeginDrag>();
    // Drags are announced through the dispatch system handed over here, which is how the recorder
    // comes to hear of them.
    button->Initialize(Get<DispatchSystem>());
    button->OnClick.Add(Note("click"));
    _user.Drag(button, {100, 0});
    _user.Tap(button);
    EXPECT_THAT(TakeNotes(), ElementsAre("click"));
    // One drag and one tap made one action and one click, so neither gesture was taken for the
    // other.
    EXPECT_EQ(drags->Actions.size(), 1u);

    // Put away in the middle of a drag, it hears no end of it; shown again, it still takes a tap.
    _user.Press(button);
    _user.MoveBy({100, 0}, 0.2f);
    button->GetSceneObject()->SetActive(false);
    _user.Release();
    button->GetSceneObject()->SetActive(true);
    Step();
    _user.Tap(button);
    EXPECT_THAT(TakeNotes(), ElementsAre("click"));
}

// A long unit's tap area runs between two points: a tap beside its middle is as near as one beside an end.
TEST(TouchAreaTest, ACapsuleCountsTheDistanceToItsNearestPoint) {
    struct Case {
        Vector2 Tap;
        float Distance;
    };
    const Vector2 start{0, 0};
    const Vector2 end{100, 0};
    // Beside the middle, {50, 30} is 30 away. Past an end the distance is to that end: {130, 40}
    // is 30 beyond and 40 aside, which makes 50.
    for (const Case& tap : {Case{{50, 0}, 0}, Case{{50, 30}, 30}, Case{{-20, 0}, 20}, Case{{130, 40}, 50},
                            Case{{100, -7}, 7}}) {
        EXPECT_FLOAT_EQ(TouchArea::DistanceToSegment(tap.Tap, start, end), tap.Distance)
            << tap.Tap.x << ", " << tap.Tap.y;
    }
    // Both ends on one point: the distance to that point.
    EXPECT_FLOAT_EQ(TouchArea::DistanceToSegment({3, 4}, start, start), 5);
}

TEST_F(KitWidgetTest, BarMarksAreSpreadEvenlyAndReplaced) {
    const auto bar = Build<GenericBarPipComponent>(
        R"(<Rect with="GenericBarPipComponent" pip-parent="#" anchor="left" size="301 20"><Image field="_pipItem"/></Rect>)");
    bar->SetPipSize(4);
    // Follows a call for four marks. The two found below show that a new call replaces the marks
    // of the last one and does not add to them.
    bar->SetPipSize(2);
    std::vector<float> lefts;
    for (const Ref<Image>& mark : bar->GetComponentsInChildren<Image>()) {
        lefts.push_back(mark->GetComponent<RectTransform>()->ScreenBounds().x);
    }
    EXPECT_THAT(lefts, ElementsAre(FloatNear(99, 0.01f), FloatNear(200, 0.01f)));

    // No marks: the one that is always there stands at the bar's very end, a whole pixel inside it.
    bar->SetPipSize(0);
    const std::vector<Ref<Image>> marks = bar->GetComponentsInChildren<Image>();
    ASSERT_EQ(marks.size(), 1u);
    // The mark is 1 wide and the bar 301, so 300 is the last place at which it still lies wholly
    // inside.
    EXPECT_TRUE(LiesAt(marks[0], {300, 530, 1, 20}));
}

TEST_F(KitWidgetTest, ABarcodeShowsOnlyItsLatestText) {
    const auto barcode = Build<UiBarcode>(
        R"(<Rect with="UiBarcode"><Rect field="_module"><Image field="_strip"/></Rect></Rect>)");
    barcode->SetText("LONGER");
    // Two characters after six. At nine strips a character, the 18 read below leave no room for
    // strips of the longer text.
    barcode->SetText("a$");
    std::string bars;
    for (const Ref<Image>& strip : barcode->GetComponentsInChildren<Image>()) {
        // A black strip reads as 1 and any strip with red in it as 0, which turns the drawn
        // pattern into text to compare.
        bars += strip->GetColor().r == 0 ? '1' : '0';
    }
    EXPECT_EQ(bars, "110101000111010010");

    // Each character takes an equal share of the width, in the patterns of its capital.
    barcode->SetText("ab-1");
    Step();
    bars.clear();
    for (const Ref<Image>& strip : barcode->GetComponentsInChildren<Image>()) {
        bars += strip->GetColor().r == 0 ? '1' : '0';
    }
    EXPECT_EQ(bars,
              "110101000"
              "110100100"
              "100101110"
              "101001000");
    // Four characters share the full width, so each has to be exactly a quarter of it, with no
    // margin between them.
    const float quarter = barcode->GetComponent<RectTransform>()->ScreenBounds().width / 4;
    const std::vector<Ref<UiBarcodeModule>> characters = barcode->GetComponentsInChildren<UiBarcodeModule>();
    ASSERT_EQ(characters.size(), 4u);
    for (const Ref<UiBarcodeModule>& character : characters) {
        EXPECT_FLOAT_EQ(character->GetComponent<RectTransform>()->ScreenBounds().width, quarter);
    }
}

TEST_F(KitWidgetTest, SystemMessagesAreReadByTheirExactName) {
    const auto util = Get<SystemMessageUtil>();
    const auto invites = Record<DSystemMessageAction<Serverproto::BattleInviteMsg>>();
    // Names are matched with their case: the lower-case one is dispatched and the capitalised one
    // is passed over, hence a single action from two calls.
    util->Dispatch("serverproto.battleinvitemsg", "");
    util->Dispatch("Serverproto.BattleInviteMsg", "");
    EXPECT_EQ(invites->Actions.size(), 1u);
    // An unknown name gives an empty result and no exception. A payload that cannot be decoded
    // under a known name throws, so callers have to be ready for both.
    EXPECT_FALSE(util->Parse("unknown", ""));
    EXPECT_THROW(util->Parse("serverproto.clubadminmsg", "not base 64!"), std::invalid_argument);
}

}  // namespace
}  // namespace Taviolo
