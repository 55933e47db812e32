// The window may take another shape at any time, and what shows is laid out again for it.

#include "battle/hud/battle_ability_card_widget.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

constexpr float TOLERANCE = 1.0f;

struct Shape {
    int width;
    int height;
    std::string_view name;
};

class WindowShapes : public BattleJourney {
protected:
    void Reshape(const Shape& shape) {
        Screen::SetNativeSize(shape.width, shape.height);
        Wait(0.5f);
        Screenshot(std::string("window_") + std::string(shape.name));
    }

    /// Every control that a player can reach lies wholly on the screen, and clear of the others unless they
    /// are stacked by design, and no text that shows in the view is cut short or off the screen.
    void ExpectFits(std::string_view viewName, std::string_view shape, bool mayStack = false) {
        const Rect screen{-TOLERANCE, -TOLERANCE, Screen::Size().x + 2 * TOLERANCE,
                          Screen::Size().y + 2 * TOLERANCE};
        const auto isOnScreen = [&](const Rect& bounds) {
            return screen.Contains(bounds.Min()) && screen.Contains(bounds.Max());
        };
        std::vector<Ref<Selectable>> reached;
        for (const Ref<Selectable>& control : FindAll<Selectable>(viewName)) {
            if (!UiDriver::CanReach(control)) {
                continue;
            }
            const Rect bounds = control->GetRectTransform()->ScreenBounds();
            EXPECT_TRUE(isOnScreen(bounds)) << control->GetSceneObject()->Path() << " at " << shape;
            for (const Ref<Selectable>& other : reached) {
                const Rect shared = bounds.Intersection(other->GetRectTransform()->ScreenBounds());
                const bool isNested = control->GetTransform()->IsChildOf(*other->GetTransform()) ||
                                      other->GetTransform()->IsChildOf(*control->GetTransform());
                EXPECT_TRUE(mayStack || isNested || shared.width <= TOLERANCE || shared.height <= TOLERANCE)
                    << control->GetSceneObject()->Path() << " covers " << other->GetSceneObject()->Path()
                    << " at " << shape;
            }
            reached.push_back(control);
        }
        for (const Ref<TextGraphic>& text : FindAll<TextGraphic>(viewName)) {
            if (text->PlainText().empty() || text->GetColor().a <= 0) {
                continue;
            }
            EXPECT_FALSE(text->CurrentLayout().IsOverflowing())
                << "\"" << text->PlainText() << "\" is cut short at " << shape;
            EXPECT_TRUE(isOnScreen(text->GetRectTransform()->ScreenBounds()))
                << "\"" << text->PlainText() << "\" leaves the screen at " << shape;
        }
    }
};

TEST_F(WindowShapes, TheBattleIsLaidOutAgainForEveryShapeOfTheWindow) {
    StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005}, .Spells = {3001, 3002}});
    ASSERT_TRUE(WaitForTurn());
    const int width = Screen::NativeWidth();
    const int height = Screen::NativeHeight();
    const size_t cards = Cards().size();
    for (const Shape& shape :
         {Shape{1440, 1080, "4x3"}, Shape{2400, 1080, "20x9"}, Shape{1280, 720, "16x9"}}) {
        Reshape(shape);
        ExpectFits("BattlePlayerHandView", shape.name);
        ExpectFits("BattleAutoBattleView", shape.name);
        // The units to come lie over one another until the turn order opens.
        ExpectFits("BattleTurnOrderView", shape.name, true);
        EXPECT_EQ(Cards().size(), cards) << shape.name;
    }
    // The hand still takes taps in its new place.
    PlayCard(0);
    Screen::SetNativeSize(width, height);
    ASSERT_TRUE(WaitForTurn());
}

// The app started again on the same device finds its window at the shape that it had, and lays home out for
// it: a case that restarts the app part way, as a tour that could not press back home, goes on at its shape.
TEST_F(WindowShapes, TheAppStartedAgainKeepsTheWindowsShape) {
    for (const Shape& shape : {Shape{1600, 720, "20x9"}, Shape{960, 720, "4x3"}}) {
        Screen::SetNativeSize(shape.width, shape.height);
        Restart();
        EXPECT_EQ(Screen::NativeWidth(), shape.width) << shape.name;
        EXPECT_EQ(Screen::NativeHeight(), shape.height) << shape.name;
        ExpectFits("HomeView", shape.name);
    }
}

}  // namespace
}  // namespace Taviolo
