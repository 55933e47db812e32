#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "framework/controls/drag_handler.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_squish.h"
#include "framework/popups/popup_view.h"
#include "framework/views/view_controller.h"
#include "support/framework/screen_fixture.h"

namespace Tessark {
namespace {

using UI::DragHandler;

class NoticeView final : public UI::APopupView {
public:
    VIEW_FIELDS(UI::APopupView) { SERIALIZED(Ref<Button>, OkButton); };
};
REGISTER_VIEW(NoticeView);

class DeckView final : public UI::AStandardView {
public:
    VIEW_FIELDS(UI::AStandardView) {
        SERIALIZED(Ref<Button>, PlayButton);
        SERIALIZED(Ref<Button>, LeaveButton);
    };
};
REGISTER_VIEW(DeckView);

class UiInput : public ScreenFixture {
protected:
    Ref<Button> AddButton(const Rect& place, char name) {
        const auto button = Add<Button, Image, UiInputSquish>(place);
        button->Clicked.Add({Unowned, [this, name] { _trace += name; }});
        return button;
    }

    std::string _trace;
    Ref<CustomStandaloneInputModule> _module = Get<InputSystem>()->InputModule();
    Ref<Button> _first = AddButton({100, 100, 200, 100}, 'a');
    Ref<Button> _second = AddButton({500, 100, 200, 100}, 'b');
};

TEST_F(UiInput, IsolationLetsOnlyOneObjectBePressed) {
    _module->IsolatedInputObjectClicked.Add({Unowned, [&] { _trace += '!'; }});
    _user.Press(_first);
    _module->IsolatedAllowedInputObject = _second->GetSceneObject();
    _user.Release();
    EXPECT_EQ(_trace, "a") << "a press that began earlier still ends";

    _user.Tap(_first);
    _user.Tap(_second);
    EXPECT_EQ(_trace, "a!b");

    _module->BypassIsolatedAllowedInputObject = true;
    _user.Tap(_first);
    _user.Tap(_second);
    EXPECT_EQ(_trace, "a!ba!b");
}

TEST_F(UiInput, OneTouchBeginsInAFrameAndTheLateOneCannotClick) {
    Input::SetMultiTouchEnabled(true);
    Input::Press({200, 150}, 1);
    Input::Press({600, 150}, 2);
    Step(2);
    Input::Release({200, 150}, 1);
    Step();
    Input::Release({600, 150}, 2);
    Step();
    EXPECT_EQ(_trace, "a");
}

TEST_F(UiInput, APressedButtonGrowsInPlaceAndSpringsBack) {
    _user.Press(_first);
    _user.Hold(0.5f);
    EXPECT_NEAR(_first->GetTransform()->LocalScale().x, 1.15f, 0.01f);
    _user.Release();
    Wait(0.5f);
    EXPECT_TRUE(LiesAt(_first, {100, 100, 200, 100}));

    _user.Press(_first);
    _user.MoveBy({0, 400}, 0.1f);
    _user.Hold(0.5f);
    EXPECT_TRUE(LiesAt(_first, {100, 100, 200, 100})) << "sliding off ends the hold";
}

TEST_F(UiInput, OnlyAQuickDragIsASwipeAndNoneStartsInIsolation) {
    const auto pad = Add<DragHandler, Image>({100, 400, 800, 500});
    SetField(pad, "_swipeThresholdX", 100.0f);
    SetField(pad, "_swipeThresholdY", 100.0f);
    std::vector<DragHandler::Swipe> swipes;
    pad->EndDrag.Add(
        {Unowned, [&](PointerEvent&, DragHandler::Swipe swipe, Vector2) { swipes.push_back(swipe); }});

    _user.Flick(pad, {200, 0}, 0.2f);
    _user.Flick(pad, {-200, 200}, 0.2f);
    _user.Flick(pad, {200, 0}, 0.4f);
    _module->IsolatedAllowedInputObject = pad->GetSceneObject();
    _user.Flick(pad, {200, 0}, 0.2f);

    using enum DragHandler::Swipe;
    EXPECT_THAT(swipes, testing::ElementsAre(XSwipe, XYSwipe, None));
}

TEST_F(UiInput, ASecondQuickTapOnAPopupsCloseReachesNothingThatItCovered) {
    SetTexts("NOTICE_OK|OK");
    AddViewTemplate(
        "NoticeView",
        R"(<Popup view="NoticeView" size="600 400"><Button field="OkButton" key="NOTICE_OK"/></Popup>)");
    AddButton({0, 0, 1920, 1080}, 'u');
    Get<UI::ViewController>()->Load<NoticeView>({Unowned, [](const Ref<NoticeView>&) {}});
    Step();
    const Ref<NoticeView> notice = View<NoticeView>();
    ASSERT_TRUE(notice);
    notice->Fields().OkButton->Clicked.Add({Unowned, [&] {
                                                _trace += 'x';
                                                notice->Show(false);
                                            }});
    const Vector2 ok = UiDriver::PointOn(notice->Fields().OkButton);
    const auto reopen = [&] {
        notice->Show(true);
        Wait(1.0f);
    };
    const struct {
        const char* what;
        float gapS;
        Vector2 offset;
        const char* trace;
    } taps[] = {
        {"a second tap 0.1 s later at the same place", 0.1f, {}, "x"},
        {"a second tap a finger's width off", 0.1f, {30, 0}, "x"},
        {"a second tap half a second later", 0.5f, {}, "xu"},
        {"a second tap elsewhere", 0.1f, {400, 0}, "xu"},
    };
    for (const auto& tap : taps) {
        _trace.clear();
        reopen();
        _user.TapAt(ok);
        EXPECT_FALSE(notice->IsShowing()) << tap.what << ": the popup hides at once";
        Wait(tap.gapS);
        _user.TapAt(ok + tap.offset);
        EXPECT_EQ(_trace, tap.trace) << tap.what;
    }
    // A tap on the popup that does not close it lets the next through.
    _trace.clear();
    reopen();
    _user.TapAt(ok + Vector2{0, 150});
    _user.TapAt(ok);
    EXPECT_EQ(_trace, "x");
}

// A control of a screen that hides itself when tapped, as a card that is played does, leaves the spot bare
// as a popup's close does: the second tap of a double tap there reaches nothing beneath. A control that leads
// to another screen takes its own screen with it, and a tap that follows it goes through.
TEST_F(UiInput, ASecondQuickTapWhereAControlHidItselfReachesNothingBeneath) {
    SetTexts("DECK_PLAY|Play\nDECK_LEAVE|Leave");
    AddViewTemplate("DeckView", R"(<Screen view="DeckView">
        <Button field="PlayButton" key="DECK_PLAY" anchor="top-left" at="100 -100" size="200 100"/>
        <Button field="LeaveButton" key="DECK_LEAVE" anchor="top-left" at="500 -100" size="200 100"/>
      </Screen>)");
    AddButton({0, 0, 1920, 1080}, 'u');
    Get<UI::ViewController>()->Load<DeckView>({Unowned, [](const Ref<DeckView>&) {}});
    Step();
    const Ref<DeckView> deck = View<DeckView>();
    ASSERT_TRUE(deck);
    const Ref<Button> play = deck->Fields().PlayButton;
    const Ref<Button> leave = deck->Fields().LeaveButton;
    bool hidesAtOnce = true;
    play->Clicked.Add({Unowned, [&] {
                           _trace += 'p';
                           if (hidesAtOnce) {
                               play->GetSceneObject()->SetActive(false);
                           }
                       }});
    leave->Clicked.Add({Unowned, [&] {
                            _trace += 'l';
                            deck->Show(false);
                        }});
    const struct {
        const char* what;
        Ref<Button> first;
        float gapS;
        Vector2 offset;
        const char* trace;
    } taps[] = {
        {"a second tap 0.1 s later where it was", play, 0.1f, {}, "p"},
        {"a second tap a finger's width off", play, 0.1f, {30, 0}, "p"},
        {"a second tap half a second later", play, 0.5f, {}, "pu"},
        {"a second tap elsewhere", play, 0.1f, {800, 0}, "pu"},
        {"a second tap after one that led away", leave, 0.1f, {}, "lu"},
    };
    for (const auto& tap : taps) {
        _trace.clear();
        deck->Show(true);
        play->GetSceneObject()->SetActive(true);
        Wait(1.0f);
        const Vector2 at = UiDriver::PointOn(tap.first);
        _user.TapAt(at);
        Wait(tap.gapS);
        _user.TapAt(at + tap.offset);
        EXPECT_EQ(_trace, tap.trace) << tap.what;
    }
    // One that goes a few frames after its tap went for something else, as a field that ends its editing.
    _trace.clear();
    hidesAtOnce = false;
    deck->Show(true);
    play->GetSceneObject()->SetActive(true);
    Wait(1.0f);
    const Vector2 later = UiDriver::PointOn(play);
    _user.TapAt(later);
    Step(2);
    play->GetSceneObject()->SetActive(false);
    Wait(0.1f);
    _user.TapAt(later);
    EXPECT_EQ(_trace, "pu");
    hidesAtOnce = true;
    play->GetSceneObject()->SetActive(true);

    // Shown again at once, the control takes the tap itself.
    _trace.clear();
    Wait(1.0f);
    deck->Show(true);
    const Vector2 at = UiDriver::PointOn(play);
    _user.TapAt(at);
    play->GetSceneObject()->SetActive(true);
    Wait(0.1f);
    _user.TapAt(at);
    EXPECT_EQ(_trace, "pp");
}

// The mirror of the case above: a tap that opens a popup, which shows before the second tap of a double tap,
// must not have that second tap close it again by its scrim, nor press what stands under the tap on it; nor
// may a tap that comes as quickly elsewhere, before the player could have seen the popup.
TEST_F(UiInput, ASecondQuickTapReachesNothingOfThePopupThatTheFirstOpened) {
    SetTexts("NOTICE_OK|OK");
    AddViewTemplate(
        "NoticeView",
        R"(<Popup view="NoticeView" size="600 400"><Button field="OkButton" key="NOTICE_OK"/></Popup>)");
    Get<UI::ViewController>()->Load<NoticeView>({Unowned, [](const Ref<NoticeView>&) {}});
    Step();
    const Ref<NoticeView> notice = View<NoticeView>();
    ASSERT_TRUE(notice);
    const Vector2 ok = UiDriver::PointOn(notice->Fields().OkButton);
    notice->Show(false);
    notice->Fields().OkButton->Clicked.Add({Unowned, [&] { _trace += 'x'; }});
    for (const Ref<Button>& close : notice->Fields().CloseHandlers) {
        close->Clicked.Add({Unowned, [&] {
                                _trace += 'c';
                                notice->Show(false);
                            }});
    }
    // A popup that waits a frame or two for its answer before it shows.
    constexpr int LOAD_FRAMES = 2;
    int showIn = 0;
    _first->Clicked.Add({Unowned, [&] { showIn = LOAD_FRAMES; }});
    const auto showWhenDue = [&] {
        if (showIn > 0 && --showIn == 0) {
            notice->Show(true);
        }
    };
    const Vector2 opener = UiDriver::PointOn(_first);
    const struct {
        const char* what;
        float gapS;
        Vector2 at;
        const char* trace;
    } taps[] = {
        {"a second tap 0.1 s later at the same place", 0.1f, opener, "a"},
        {"a second tap a finger's width off", 0.1f, opener + Vector2{30, 0}, "a"},
        {"a second tap half a second later", 0.5f, opener, "ac"},
        {"a second tap elsewhere, on its scrim", 0.1f, opener + Vector2{0, 400}, "a"},
        {"a second tap elsewhere, on its button", 0.1f, ok, "a"},
        {"a second tap elsewhere half a second later, on its scrim", 0.5f, opener + Vector2{0, 400}, "ac"},
        {"a second tap elsewhere half a second later, on its button", 0.5f, ok, "ax"},
    };
    for (const auto& tap : taps) {
        _trace.clear();
        notice->Show(false);
        Wait(1.0f);
        _user.TapAt(opener);
        for (int frame = 0; frame < Math::RoundToInt(tap.gapS * Runtime::DEFAULT_FRAME_RATE); ++frame) {
            showWhenDue();
            Step();
        }
        ASSERT_TRUE(notice->IsShowing()) << tap.what << ": the popup shows before the second tap";
        _user.TapAt(tap.at);
        EXPECT_EQ(_trace, tap.trace) << tap.what;
    }
}

// A popup that opens by itself, as home's daily rewards do once home has shown, stands where the player may
// be tapping already: a tap that lands on it before the player could have seen it was meant for what lay
// beneath, and must neither close it by its scrim nor press its buttons; a moment later it takes taps.
TEST_F(UiInput, APopupThatShowsByItselfTakesNoTapBeforeItCouldBeSeen) {
    SetTexts("NOTICE_OK|OK");
    AddViewTemplate(
        "NoticeView",
        R"(<Popup view="NoticeView" size="600 400"><Button field="OkButton" key="NOTICE_OK"/></Popup>)");
    AddButton({0, 0, 1920, 1080}, 'u');
    Get<UI::ViewController>()->Load<NoticeView>({Unowned, [](const Ref<NoticeView>&) {}});
    Step();
    const Ref<NoticeView> notice = View<NoticeView>();
    ASSERT_TRUE(notice);
    const Vector2 ok = UiDriver::PointOn(notice->Fields().OkButton);
    const Vector2 scrim = ok + Vector2{0, 400};
    notice->Fields().OkButton->Clicked.Add({Unowned, [&] { _trace += 'x'; }});
    for (const Ref<Button>& close : notice->Fields().CloseHandlers) {
        close->Clicked.Add({Unowned, [&] {
                                _trace += 'c';
                                notice->Show(false);
                            }});
    }
    const struct {
        const char* what;
        float afterS;
        Vector2 at;
        const char* trace;
    } taps[] = {
        {"a tap on its scrim as it shows", 0.0f, scrim, ""},
        {"a tap on its scrim 0.2 s after it showed", 0.2f, scrim, ""},
        {"a tap on its button 0.2 s after it showed", 0.2f, ok, ""},
        {"a tap on its scrim half a second after it showed", 0.5f, scrim, "c"},
        {"a tap on its button half a second after it showed", 0.5f, ok, "x"},
    };
    for (const auto& tap : taps) {
        notice->Show(false);
        Wait(1.0f);
        _trace.clear();
        notice->Show(true);
        Wait(tap.afterS);
        _user.TapAt(tap.at);
        EXPECT_EQ(_trace, tap.trace) << tap.what;
        EXPECT_EQ(notice->IsShowing(), tap.trace != std::string_view("c")) << tap.what;
    }
    // A press that began on the screen before the popup showed ends on the popup and clicks neither.
    notice->Show(false);
    Wait(1.0f);
    _trace.clear();
    _user.PressAt(scrim);
    notice->Show(true);
    Wait(0.5f);
    _user.Release();
    EXPECT_EQ(_trace, "");
    EXPECT_TRUE(notice->IsShowing());
}

}  // namespace
}  // namespace Tessark
