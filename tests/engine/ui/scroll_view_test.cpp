#include "engine/ui/scroll_view.h"

#include "engine/ui/rect_mask.h"
#include "engine/ui/scrollbar.h"
#include "support/engine/ui_fixture.h"

namespace Engine {
namespace {

/// Hands every drag that begins on its object to another scroll view.
class Redirector : public Component, public IDragHandler {
public:
    void OnBeginDrag(PointerEvent& event) override {
        event.PointerDrag = Target->GetSceneObject();
        Target->OnBeginDrag(event);
    }

    Ref<ScrollView> Target;
};

/// A view of 400 over a content of 2400, at its top.
class UiScrollView : public UiFixture {
protected:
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
    EXPECT_FLOAT_EQ(_view->VerticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);

    _user.TapAt({410, 301});
    EXPECT_FLOAT_EQ(Scrolled(), 2000);

    _view->Content()->SetHeight(100);
    _user.Hold(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1f);
    EXPECT_FALSE(bar->GetSceneObject()->IsActiveSelf());
}

TEST_F(UiScrollView, LetsGoOfADragThatIsHandedOn) {
    const Ref<ScrollView> inner = AddView();
    inner->GetSceneObject()->AddComponent<Redirector>()->Target = _view;
    _user.Drag(inner, {0, 200});

    EXPECT_NEAR(Scrolled(), 200, 15);
    EXPECT_EQ(inner->Content()->AnchoredPosition().y, 0);
    EXPECT_FALSE(inner->IsDragging());
}

}  // namespace

}  // namespace Engine
