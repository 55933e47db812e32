/*
 * Drives scroll views with a simulated user and reads back where their content came to lie. The
 * fixture builds one view before each test; a test then presses, drags, flicks or turns the wheel
 * through `_user`, lets time pass with `Hold`, and compares anchored positions. The later tests
 * nest a view in another's content, or hand a drag over in code, to check that one gesture moves
 * one view and leaves the other exactly in place.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/rect_mask.h"
#include "engine/ui/scrollbar.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

/// Hands every drag that begins on its object to another scroll view.
class Redirector : public Component, public IDragHandler {
public:
    // The drag began on this object, so the target has not heard of it: naming it in the event
    // sends it the rest of the drag, and the direct call gives it the start. `Target` is used
    // unchecked and has to be set before a drag.
    void OnBeginDrag(PointerEvent& event) override {
        event.PointerDrag = Target->GetSceneObject();
        Target->OnBeginDrag(event);
    }

    Ref<ScrollView> Target;
};

/// A view of 400 over a content of 2400, at its top.
class UiScrollView : public UiFixture {
protected:
    // With the pivot on the content's top edge, its anchored y is 0 at the top and grows by the
    // distance scrolled, up to 2400 - 400 = 2000.
    Ref<ScrollView> AddView(const Ref<Component>& parent = nullptr) const {
        const Ref<ScrollView> view = Add<ScrollView, Graphic, RectMask>({0, 300, 400, 400}, parent);
        const Ref<RectTransform> content = AddRect({0, 0, 400, 0}, view);
        content->SetPivot({0.5f, 1});
        content->SetInsetAndSize(Edge::Top, 0, 2400);
        view->SetContent(content);
        return view;
    }

    float Scrolled() const { return _view->Content()->AnchoredPosition().y; }

    Ref<ScrollView> _view = AddView();
};

TEST_F(UiScrollView, FollowsADragOnItsOwnAxisAndCoastsAfterAFlick) {
    _user.Drag(_view, {100, 300});
    _user.Hold(0.5f);
    EXPECT_NEAR(Scrolled(), 300, 15);
    // The pivot sits in the middle of the 400 wide content, hence 200. The sideways 100 of the
    // drag must be dropped entirely.
    EXPECT_EQ(_view->Content()->AnchoredPosition().x, 200);

    _user.Flick(_view, {0, 150});
    const float atRelease = Scrolled();
    _user.Hold(0.5f);
    EXPECT_GT(Scrolled(), atRelease + 100);

    _user.Press(_view);
    EXPECT_EQ(_view->Velocity(), Vector2{});
}

TEST_F(UiScrollView, StretchesPastItsEndAndSpringsBackToRest) {
    _user.Press(_view);
    _user.MoveBy({0, -300}, 0.3f);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-50), testing::Gt(-200)));
    _user.Release();
    _user.Hold(1.5f);

    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    EXPECT_EQ(_view->Velocity(), Vector2{});
}

TEST_F(UiScrollView, TheWheelThePositionAndTheScrollbarAgree) {
    const Ref<Scrollbar> bar = Add<Scrollbar, Graphic>({400, 300, 20, 400});
    const Ref<RectTransform> handle = AddRect({}, bar);
    handle->Stretch();
    bar->SetHandleRect(handle);
    _view->SetScrollbar(Axis::Vertical, bar);

    _user.Wheel(_view, 3);
    EXPECT_EQ(Scrolled(), 0);
    _user.Wheel(_view, -5);
    // Position 1 is the top and 0 the end. Five notches down scrolled 500 of 2000, so 1 - 500 /
    // 2000 = 0.75.
    EXPECT_FLOAT_EQ(_view->VerticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);

    _user.TapAt({410, 301});
    EXPECT_FLOAT_EQ(Scrolled(), 2000);

    // Content of 100 leaves a view of 400 nothing to scroll, so the offset of 2000 has to run back
    // to 0 and the bar is switched off.
    _view->Content()->SetHeight(100);
    _user.Hold(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    EXPECT_FALSE(bar->GetSceneObject()->IsActiveSelf());
}

TEST_F(UiScrollView, LetsGoOfADragThatIsHandedOn) {
    const Ref<ScrollView> inner = AddView();
    // The redirector shares an object with `inner`'s own scroll view, which must drop the drag
    // once the event names another, or both would move.
    inner->GetSceneObject()->AddComponent<Redirector>()->Target = _view;
    _user.Drag(inner, {0, 200});

    EXPECT_NEAR(Scrolled(), 200, 15);
    EXPECT_EQ(inner->Content()->AnchoredPosition().y, 0);
    EXPECT_FALSE(inner->IsDragging());
}

/// A panel of 300 by 200 in the outer view's content, as a row's description or its rewards are: what a drag
/// or the wheel over it does, by how it scrolls and how much it holds.
struct NestedCase {
    const char* Name;
    bool Horizontal;
    bool Vertical;
    float ContentHeight;
    float ContentWidth;
    /// Whether a drag and a turn of the wheel up and down over it move the panel rather than the list.
    bool PanelTakesThem;
};

TEST_F(UiScrollView, APanelInARowHandsOnTheDragsAndTheWheelThatItCannotFollow) {
    constexpr NestedCase CASES[] = {
        {"a description that fits", false, true, 150, 300, false},
        {"a long description", false, true, 900, 300, true},
        {"a row of rewards", true, false, 200, 1200, false},
        {"a row of rewards that fits", true, false, 200, 250, false},
    };
    for (const NestedCase& nested : CASES) {
        SCOPED_TRACE(nested.Name);
        const Ref<ScrollView> outer = AddView();
        // The panel lies at 2000 to 2200 of a content 2400 high, within the 400 on show at the
        // top. Its upper edge is 200 below the top, so after the list moves by 150 the wheel can
        // still reach it.
        const Ref<ScrollView> panel =
            Add<ScrollView, Graphic, RectMask>({50, 2000, 300, 200}, outer->Content());
        const Ref<RectTransform> content = AddRect({0, 0, nested.ContentWidth, 0}, panel);
        // Anchors and pivot meet in the top left corner, so the panel's content rests at exactly
        // {0, 0} and its size delta is its real size.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        content->SetSizeDelta({nested.ContentWidth, nested.ContentHeight});
        panel->SetContent(content);
        panel->SetHorizontal(nested.Horizontal);
        panel->SetVertical(nested.Vertical);
        const auto outerScrolled = [&] { return outer->Content()->AnchoredPosition().y; };
        const auto panelScrolled = [&] { return content->AnchoredPosition(); };

        _user.Drag(panel, {0, 150});
        _user.Hold(0.5f);
        if (nested.PanelTakesThem) {
            EXPECT_NEAR(panelScrolled().y, 150, 15);
            EXPECT_EQ(outerScrolled(), 0);
        } else {
            EXPECT_NEAR(outerScrolled(), 150, 15);
            EXPECT_EQ(panelScrolled().y, 0);
        }
        EXPECT_FALSE(panel->IsDragging());

        const float outerBefore = outerScrolled();
        const Vector2 panelBefore = panelScrolled();
        _user.Wheel(panel, -1);
        if (nested.PanelTakesThem) {
            EXPECT_GT(panelScrolled().y, panelBefore.y);
            EXPECT_EQ(outerScrolled(), outerBefore);
        } else {
            EXPECT_GT(outerScrolled(), outerBefore);
            EXPECT_EQ(panelScrolled(), panelBefore);
        }
        // The next case builds its list on the same rectangle, so this one has to be gone by then.
        outer->GetSceneObject()->Destroy();
        _user.Hold(0.1f);
    }
}

TEST_F(UiScrollView, ARowOfRewardsFollowsADragAlongItself) {
    const Ref<ScrollView> panel = Add<ScrollView, Graphic, RectMask>({50, 2000, 300, 200}, _view->Content());
    const Ref<RectTransform> content = AddRect({0, 0, 1200, 200}, panel);
    panel->SetContent(content);
    panel->SetHorizontal(true);
    panel->SetVertical(false);

    // No anchor or pivot is set on this content, so its resting x need not be 0 and the drag is
    // measured from where it started.
    const float before = content->AnchoredPosition().x;
    _user.Drag(panel, {-200, 10});
    _user.Hold(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().x, before - 200, 15);
    EXPECT_EQ(Scrolled(), 0);
}

}  // namespace

}  // namespace Engine
