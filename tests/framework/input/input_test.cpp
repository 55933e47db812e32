#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "framework/controls/drag_handler.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_squish.h"
#include "support/framework/screen_fixture.h"

namespace Tessark {
namespace {

using UI::DragHandler;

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

}  // namespace
}  // namespace Tessark
