/*
 * Feeds simulated touches, mouse buttons and keys to the UI and checks which element reacts and in
 * what order. The recorders append a word per callback to one string, so a single comparison
 * catches a missing, extra or misplaced event. Input comes through `_user` or straight from
 * `Input`; after the latter a test must let frames run, with `_runtime.Step()` or `_user.Hold()`,
 * before it checks the outcome. The first two tests press nothing and ask directly what a point or
 * a user can reach.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

class PressRecorder : public Graphic,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEvent&) override { Heard += "enter "; }
    void OnPointerExit(PointerEvent&) override { Heard += "exit "; }
    void OnPointerDown(PointerEvent&) override { Heard += "down "; }
    void OnPointerUp(PointerEvent&) override { Heard += "up "; }
    void OnPointerClick(PointerEvent&) override { Heard += "click "; }

    // Each word ends in a space, so expected strings do too. It grows until a test empties it.
    std::string Heard;
};

// Hears presses as well as drags, so a test can tell whether a press stopped at a child or came up
// to it.
class DragRecorder : public PressRecorder, public IDragHandler {
public:
    void OnBeginDrag(PointerEvent&) override { Heard += "begin "; }
    void OnEndDrag(PointerEvent&) override { Heard += "end "; }
};

using UiInput = UiFixture;

TEST_F(UiInput, TheRayHitsWhatIsDrawnLast) {
    const Vector2 point{50, 50};
    const Rect place{0, 0, 100, 100};
    const Ref<Graphic> first = Add<Graphic>(place);
    const Ref<Graphic> child = Add<Graphic>(place, first);
    EXPECT_EQ(GraphicRaycaster::Raycast(point), child->GetSceneObject());

    const Ref<Graphic> sibling = Add<Graphic>(place);
    // Order -1 puts this canvas behind `_canvas`, so the sibling still wins although this graphic
    // was added last.
    const Ref<Graphic> behind = Add<Graphic>(place, AddCanvas(-1));
    EXPECT_EQ(GraphicRaycaster::Raycast(point), sibling->GetSceneObject());

    // The sorting layer outweighs the order within it: `_canvas` drops behind the canvas of order
    // -1.
    _canvas->SetSortingLayer("Backdrop");
    EXPECT_EQ(GraphicRaycaster::Raycast(point), behind->GetSceneObject());

    // Sorting on its own, the child no longer goes to the back with `_canvas`.
    child->GetSceneObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
    child->GetSceneObject()->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(GraphicRaycaster::Raycast(point), child->GetSceneObject());
}

TEST_F(UiInput, WhatCannotBeSeenOrIsCoveredCannotBeReached) {
    using Spoil = void (*)(RectTransform& parent, Graphic& target);
    // The map runs its cases by name, so "covered" comes first, while its canvas has order 1 and
    // the clone's 100 lies above it. A new name that sorts before it would push that canvas to
    // 101, and the clone would no longer cover it.
    const std::map<std::string, Spoil> spoilers = {
        {"inactive", [](auto& parent, auto&) { parent.GetSceneObject()->SetActive(false); }},
        {"no target", [](auto&, auto& target) { target.SetRaycastTarget(false); }},
        {"scaled away", [](auto& parent, auto&) { parent.SetLocalScale({}); }},
        {"off screen", [](auto& parent, auto&) { parent.SetAnchoredPosition({-900, 0}); }},
        {"masked", [](RectTransform& parent, auto&) { parent.GetComponent<RectMask>()->SetEnabled(true); }},
        {"faded", [](RectTransform& parent, auto&) { parent.GetComponent<CanvasGroup>()->SetAlpha(0); }},
        {"passed through",
         [](RectTransform& parent, auto&) { parent.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"covered",
         [](RectTransform& parent, auto&) {
             parent.GetCanvas()->GetSceneObject()->Clone()->GetComponent<Canvas>()->SetSortingOrder(100);
         }},
    };
    int sortingOrder = 0;
    for (const auto& [name, spoil] : spoilers) {
        const Ref<RectMask> parent = Add<RectMask, CanvasGroup>({0, 0, 100, 100}, AddCanvas(++sortingOrder));
        parent->SetEnabled(false);
        // The target stands at 200 in a parent 100 wide, outside the mask's rectangle, so
        // switching the mask on is enough to hide it.
        const Ref<Graphic> target = Add<Graphic, Button>({200, 0, 100, 100}, parent);
        EXPECT_TRUE(UiDriver::CanReach(target)) << name;
        spoil(*parent->GetRectTransform(), *target);
        EXPECT_FALSE(UiDriver::CanReach(target)) << name;
        // Canvases of earlier rounds stay in the scene, the clone at 100 among them, so the next
        // one starts at 101 to be on top.
        sortingOrder = std::max(sortingOrder, 100);
    }
}

TEST_F(UiInput, ATapBubblesUpAndSurvivesASmallSlip) {
    const Ref<DragRecorder> list = Add<DragRecorder>({0, 0, 800, 800});
    const Ref<PressRecorder> row = Add<PressRecorder>({0, 0, 400, 400}, list);
    _user.Press(Add<Graphic>({100, 100, 100, 100}, row));
    // A slip of about 8.5 units begins no drag, so the list hears no "begin" and the row keeps its
    // click.
    _user.MoveBy({6, 6}, 0.1f);
    _user.Release();

    EXPECT_EQ(row->Heard, "enter down up click exit ");
    // The row takes the press, so it goes no further up, while enter and exit reach the list too.
    EXPECT_EQ(list->Heard, "enter exit ");
}

TEST_F(UiInput, ADragTakesThePressFromAChildButNotFromItself) {
    const Ref<DragRecorder> list = Add<DragRecorder>({0, 0, 800, 800});
    const Ref<PressRecorder> row = Add<PressRecorder>({0, 0, 300, 300}, list);
    _user.Flick(row, {50, 0});
    // The list takes over the press once the drag begins: the row gets its "up" but no click.
    EXPECT_EQ(row->Heard, "enter down up exit ");
    EXPECT_EQ(std::exchange(list->Heard, {}), "enter begin end exit ");

    _user.Flick(list, {50, 0});
    // Here one object owns both press and drag, so it still gets the click, between "begin" and
    // "end".
    EXPECT_EQ(list->Heard, "enter down begin up click end exit ");
}

TEST_F(UiInput, ReleasingElsewhereDoesNotClick) {
    const Ref<PressRecorder> target = Add<PressRecorder>({0, 0, 100, 100});
    _user.Flick(target, {300, 0});
    EXPECT_EQ(target->Heard, "enter down exit up ");
}

TEST_F(UiInput, APressThatEndsWhileInputIsOffIsCancelled) {
    const Ref<PressRecorder> target = Add<PressRecorder>({0, 0, 100, 100});
    _user.Press(target);
    EventSystem::Current()->SetEnabled(false);
    _user.Release();
    EXPECT_EQ(target->Heard, "enter down ");

    EventSystem::Current()->SetEnabled(true);
    Input::Move({500, 500});
    _runtime.Step();
    // The release went unheard while events were off. The next frame after they return closes the
    // press with "up" and no click.
    EXPECT_EQ(target->Heard, "enter down exit up ");
}

TEST_F(UiInput, TapsFasterThanFramesAllArriveAndAButtonMayDestroyItself) {
    const Ref<Button> button = Add<Button, Graphic>({0, 0, 100, 100});
    int clicks = 0;
    button->Clicked.Add({Unowned, [&] {
                             if (++clicks == 2) {
                                 // Destroys the button from inside its own click callback, so the
                                 // third tap finds nothing there and the count stays at 2.
                                 button->GetSceneObject()->DestroyNow();
                             }
                         }});
    // No frame runs between these taps, so all three wait for the same one.
    for (int tap = 0; tap < 3; ++tap) {
        Input::Press({50, 50});
        Input::Release({50, 50});
    }
    _user.Hold(0.2f);

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(UiInput, ASecondFingerCountsOnlyWithMultiTouchAndLosingFocusClicksNothing) {
    const Ref<PressRecorder> target = Add<PressRecorder>({0, 0, 100, 100});
    for (const bool isMultiTouch : {false, true}) {
        Input::SetMultiTouchEnabled(isMultiTouch);
        // The first finger lands off the target. Without multi-touch the second one is ignored, so
        // the target hears nothing in the first round.
        Input::Press({500, 500}, 0);
        Input::Press({50, 50}, 1);
        Input::KeyDown(Key::A);
        _runtime.Step();
        EXPECT_EQ(Input::TouchCount(), isMultiTouch ? 2 : 1);
        EXPECT_TRUE(Input::WasPressed(Key::A));

        Input::ReleaseAll();
        _user.Hold(0.05f);
        EXPECT_FALSE(Input::IsAnyKeyHeld());
    }
    // All of this comes from the multi-touch round; `ReleaseAll` ends its press without a click.
    EXPECT_EQ(target->Heard, "enter down up exit ");
}

// A desktop mouse, as its window tells of it: a motion, then presses and releases that bear no position of
// their own. Its tap swaps the button under it for another in the same place, and the next taps come with the
// mouse still.
TEST_F(UiInput, AStillMouseClicksWhatShowedUnderItSinceItsLastTap) {
    const Ref<Button> first = Add<Button, Graphic>({0, 0, 100, 100});
    const Ref<Button> second = Add<Button, Graphic>({0, 0, 100, 100});
    // Both buttons fill the same place and the second is drawn last, so left active it would take
    // the first tap.
    second->GetSceneObject()->SetActive(false);
    int firstClicks = 0;
    int secondClicks = 0;
    first->Clicked.Add({Unowned, [&] {
                            ++firstClicks;
                            first->GetSceneObject()->SetActive(false);
                            second->GetSceneObject()->SetActive(true);
                        }});
    second->Clicked.Add({Unowned, [&] { ++secondClicks; }});

    Input::Move({50, 50});
    _user.Hold(0.1f);
    for (const float gapS : {0.0f, 1.0f, 3.0f}) {
        _user.Hold(gapS);
        Input::Press(MouseButton::Left);
        Input::Release(MouseButton::Left);
        _user.Hold(0.1f);
    }
    EXPECT_EQ(firstClicks, 1);
    // Of three taps the first hits the first button and the other two its replacement, though the
    // mouse never moved.
    EXPECT_EQ(secondClicks, 2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace

}  // namespace Engine
