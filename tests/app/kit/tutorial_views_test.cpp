#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/kit/tutorial/tutorial_views.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/views/view_controller.h"
#include "kit_fixture.h"

namespace Taviolo {
namespace {

class TutorialPointAtTest : public KitFixture {
protected:
    TutorialPointAtTest() {
        Get<UI::ViewController>()->Load<TutorialPointAtView>(
            {Unowned, [this](Ref<TutorialPointAtView> view) { _view = view; }});
        Settle();
        _view->Show(true);
        Settle();
    }

    // The bounce, which loops for ever, holds the view until the view controller lets it go.
    ~TutorialPointAtTest() override {
        Get<UI::ViewController>()->Release(_view);
        Settle();
    }

    TutorialPointAtView::SerializedFields& Fields() const { return _view->Fields(); }
    Vector2 CanvasSize() const { return Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size(); }

    /// Points at a place given from the middle of the canvas, in shares of its size.
    void PointAt(Vector2 share) {
        const Vector2 local = share * CanvasSize();
        const Vector2 screen = Screen::Size() * 0.5f + local * Fields().MainCanvas->ScaleFactor();
        _view->SetPosition({screen.x, screen.y, 0}, true);
        _view->SetMessageText("Tap here to go on.");
        _view->SetPosition({screen.x, screen.y, 0}, false);
    }

    Ref<TutorialPointAtView> _view;
};

// With nothing on the screen for it to hide, the text box stands from the pointer towards the middle of the
// screen, its pivot and anchors chosen by the share of the canvas at which the pointer stands.
TEST_F(TutorialPointAtTest, TheTextStandsFromThePointerTowardsTheMiddle) {
    struct Case {
        Vector2 share;
        Vector2 pivot;
        Vector2 anchor;
    };
    const Case cases[] = {
        {{0.3f, 0.0f}, {1.0f, 0.5f}, {0.8f, 0.5f}},
        // Exactly 0.4 of the way leans to its own side, and 0.6 to the other.
        {{-0.1f, -0.3f}, {0.0f, 0.0f}, {0.4f, 0.2f}},
        {{0.1f, 0.3f}, {1.0f, 1.0f}, {0.6f, 0.8f}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.share.x << "," << each.share.y);
        PointAt(each.share);
        // The pointer's x axis points from the middle of the canvas to the spot.
        const Vector2 local = each.share * CanvasSize();
        const float degrees = std::atan2(local.y, local.x) * 180.0f / std::numbers::pi_v<float>;
        const float turned = Fields().PointerPosition->LocalEulerAngles().z;
        EXPECT_NEAR(std::remainder(turned - degrees, 360.0f), 0.0f, 0.01f);
        const RectTransform& box = *Fields().MessageRoot;
        EXPECT_TRUE(box.GetSceneObject()->IsActiveSelf());
        EXPECT_EQ(box.Pivot(), each.pivot);
        EXPECT_NEAR(box.AnchorMin().x, each.anchor.x, 1e-4f);
        EXPECT_NEAR(box.AnchorMin().y, each.anchor.y, 1e-4f);
        EXPECT_EQ(box.AnchorMin(), box.AnchorMax());
        // Off the pointer towards the middle by its length, its bounce and half its breadth.
        const Vector2 toTheMiddle = -local.Normalized();
        const float standOff = Fields().Pointer->Size().x + TutorialPointAtView::ARROW_BOUNCE_DISTANCE +
                               Fields().Pointer->Size().y / 2;
        EXPECT_NEAR(box.AnchoredPosition().x, toTheMiddle.x * standOff, 0.5f);
        EXPECT_NEAR(box.AnchoredPosition().y, toTheMiddle.y * standOff, 0.5f);
    }
}

// At the middle of the screen, the box would stand with its corner on the spot pointed at: it stands beside
// it instead, and the veil leaves the spot alone out of the dim.
TEST_F(TutorialPointAtTest, AtTheMiddleTheTextLeavesTheSpotAndTheVeilFramesIt) {
    PointAt({0.0f, 0.0f});
    const Rect spot = _view->Spotlight();
    EXPECT_TRUE(spot.Contains(Screen::Size() * 0.5f));
    Canvas::ForceUpdate();
    EXPECT_FALSE(Fields().MessageRoot->ScreenBounds().Overlaps(spot));
    for (const Ref<RectTransform>& strip : Fields().VeilParts) {
        EXPECT_FALSE(strip->ScreenBounds().Overlaps(spot)) << strip->GetSceneObject()->Path();
    }
    // The strips and the light that fades into them, round about a spot, cover the screen between them; the
    // light holds the hole, and the edge for a target's rectangle is put away.
    ASSERT_TRUE(Fields().VeilSpot->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FALSE(Fields().VeilEdge->GetSceneObject()->IsActiveInHierarchy());
    const Rect light = Fields().VeilSpot->ScreenBounds();
    EXPECT_TRUE(light.Contains(spot.Min()) && light.Contains(spot.Max()));
    EXPECT_GT(light.width, spot.width);
    float covered = light.width * light.height;
    for (const Ref<RectTransform>& strip : Fields().VeilParts) {
        EXPECT_FALSE(strip->ScreenBounds().Overlaps(light)) << strip->GetSceneObject()->Path();
        covered += strip->ScreenBounds().width * strip->ScreenBounds().height;
    }
    EXPECT_NEAR(covered, Screen::Size().x * Screen::Size().y, Screen::Size().x * 2);
}

// About a target's rectangle the light is the edge's rim, which leaves the hole undrawn and fades into the
// strips about it, where a hard edge read as a pale box laid behind the target; the round light of a spot is
// put away.
TEST_F(TutorialPointAtTest, AboutATargetsRectangleTheLightFadesIntoTheStripsAndLeavesItClear) {
    _view->SetFollowTarget(Fields().Pointer);
    Settle();
    ASSERT_TRUE(Fields().VeilEdge->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FALSE(Fields().VeilSpot->GetSceneObject()->IsActiveInHierarchy());
    const Rect spot = _view->Spotlight();
    const Rect light = Fields().VeilEdge->ScreenBounds();
    EXPECT_TRUE(light.Contains(spot.Min()) && light.Contains(spot.Max()));
    EXPECT_GT(light.width, spot.width);
    EXPECT_GT(light.height, spot.height);
    const Ref<Image> edge = Fields().VeilEdge->GetSceneObject()->GetComponent<Image>();
    ASSERT_TRUE(edge);
    EXPECT_FALSE(edge->FillsCenter());
    for (const Ref<RectTransform>& strip : Fields().VeilParts) {
        EXPECT_FALSE(strip->ScreenBounds().Overlaps(light)) << strip->GetSceneObject()->Path();
    }
}

// A button in a corner of a screen much wider than high, as the top bar's settings of a desktop's window: the
// arrow turned from the middle would stand out over the screen's top at its tip. It turns no more than it
// must to stay whole on the screen through every beat of its bounce, and the hand of a tap on the button too.
TEST_F(TutorialPointAtTest, APointerInACornerTurnsToStayOnTheScreenThroughItsBounce) {
    struct Case {
        Vector2 window;
        /// From the top right corner, in pixels.
        Vector2 fromTheCorner;
        bool isAnywhere;
        /// Whether it leaves the screen turned from the middle.
        bool mustTurn;
    };
    const Case cases[] = {
        {{2560, 1080}, {60, 45}, true, true},    {{2560, 1080}, {60, 45}, false, true},
        {{3840, 1080}, {60, 45}, true, true},    {{1280, 1024}, {45, 25}, true, true},
        {{1920, 1080}, {45, 200}, false, false},
    };
    const Vector2 before = Screen::Size();
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message()
                     << each.window.x << "x" << each.window.y << " " << (each.isAnywhere ? "arrow" : "hand"));
        Screen::SetNativeSize(static_cast<int>(each.window.x), static_cast<int>(each.window.y));
        Settle();
        const Vector2 spot = each.window - each.fromTheCorner;
        _view->SetPosition({spot.x, spot.y, 0}, true);
        _view->ShowTapAnywhere(each.isAnywhere);
        _view->SetMessageText("Sound, language and your account are in here.");
        float leastOn = each.window.y;
        for (int beat = 0; beat < 12; ++beat) {
            Wait(0.125f);
            _view->SetPosition({spot.x, spot.y, 0}, false);
            for (const Vector3& corner : Fields().Pointer->WorldCorners()) {
                leastOn = std::min(
                    {leastOn, corner.x, corner.y, each.window.x - corner.x, each.window.y - corner.y});
            }
        }
        EXPECT_GE(leastOn, -0.5f);
        // Still it points into the corner, not along an edge of the screen.
        const Vector3 local = Fields().PointerPosition->LocalPosition();
        const float away = std::atan2(local.y, local.x) * 180.0f / std::numbers::pi_v<float>;
        const float turned = Fields().PointerPosition->LocalEulerAngles().z;
        EXPECT_EQ(std::abs(std::remainder(turned - away, 360.0f)) > 0.5f, each.mustTurn);
        EXPECT_LT(std::abs(std::remainder(turned - away, 360.0f)), 60.0f);
    }
    Screen::SetNativeSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

TEST_F(TutorialPointAtTest, AnEmptyTextHidesTheBoxAndANewTargetForgetsTheLast) {
    PointAt({0.3f, 0.0f});
    _view->ShowTapAnywhere(true);
    EXPECT_TRUE(Fields().MessageRoot->GetSceneObject()->IsActiveSelf());
    _view->SetMessageText("");
    EXPECT_FALSE(Fields().MessageRoot->GetSceneObject()->IsActiveSelf());
    _view->SetFollowTarget(Fields().Pointer);
    EXPECT_FALSE(Fields().ArrowPointAt->IsActiveSelf());
    EXPECT_TRUE(Fields().HandTapAt->IsActiveSelf());
}

// With nothing beneath it to cut, the bubble stands where its template puts it; at a place that its owner
// gives, it stands there and stays, whatever it covers.
TEST_F(KitFixture, TheBubbleStandsAtItsTemplatesPlaceOrWhereItsOwnerPutsIt) {
    Ref<TutorialMessageBubbleView> bubble;
    Get<UI::ViewController>()->Load<TutorialMessageBubbleView>(
        {Unowned, [&](Ref<TutorialMessageBubbleView> view) { bubble = view; }});
    Settle();
    ASSERT_TRUE(bubble);
    RectTransform& root = *Cast<RectTransform>(bubble->Fields().TweenRoot->GetTransform());
    const Vector2 own = root.AnchoredPosition();
    const float width = root.Size().x;
    bubble->Configure("DIALOG_OK", "DIALOG_OK");
    bubble->Show(true);
    Wait(1.0f);
    EXPECT_EQ(root.AnchoredPosition(), own);
    EXPECT_EQ(root.Size().x, width);

    bubble->Configure("DIALOG_OK", "DIALOG_OK", Vector2{120, -80});
    Wait(1.0f);
    EXPECT_EQ(root.AnchoredPosition(), (Vector2{120, -80}));
    EXPECT_EQ(root.Size().x, width);
    Get<UI::ViewController>()->Release(bubble);
    Settle();
}

}  // namespace
}  // namespace Taviolo
