/*
 * Checks the shared controls one behaviour at a time: a button with confirmation, cooldown and
 * cost, then a switch, a slider, a lock, text links and labels. Controls are built in code on
 * fixed rectangles, and SetField fills by name the fields they need. Input comes from a simulated
 * user or from raw mouse events, and time moves with Wait or, for the cooldown, with a replaced
 * clock. Results are read from callbacks, recorded actions and the state of the labels. The last
 * two tests count allocations, after a warm-up that has drawn all ten digits.
 */
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/button_cooldown.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/lockable_feature.h"
#include "framework/controls/slider_ex.h"
#include "framework/controls/text_link_input_handler.h"
#include "framework/controls/toggle_ex.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/time/chronos.h"
#include "support/allocation_count.h"
#include "support/framework/screen_fixture.h"

namespace Tessark::UI {
namespace {

// Position, then size: it spans 100 to 500 across and 100 to 200 down the other axis, with its
// centre at (300, 150).
constexpr Rect PLACE{100, 100, 400, 100};
// Relative to the parent, so a child placed here covers the whole of a control at PLACE.
constexpr Rect INSIDE{0, 0, 400, 100};

// Takes the parents into account but not the alpha, which is why tests of faded captions check
// Alpha() as well.
bool IsShown(const Ref<Component>& component) {
    return component->GetSceneObject()->IsActiveInHierarchy();
}

/// A cost button that asks for a second press and can cool down.
class GuardedButton : public ScreenFixture {
protected:
    GuardedButton() {
        const Ref<SceneObject> object = _button->GetSceneObject();
        // Kept inactive while components are added and fields are set, so that they first become
        // active with their labels in place. OnFieldsLoaded is called by hand for the same reason:
        // it has to come after SetField.
        object->SetActive(false);
        SetField(_button, "_label", _label);
        SetField(_button, "_costLabel", _cost);
        _confirmation = object->AddComponent<ButtonConfirmation>();
        SetField(_confirmation, "_confirmLabel", _prompt);
        _cooldown = object->AddComponent<ButtonCooldown>();
        SetField(_cooldown, "_timerLabel", _timer);
        _button->OnFieldsLoaded();
        _cooldown->OnFieldsLoaded();

        _button->SetText("Buy");
        // Counts the clicks that get through; a press held back by the confirmation or the
        // cooldown leaves the count as it is.
        _button->Clicked.Add({Unowned, [this] { ++_clicks; }});
        object->SetActive(true);
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // four labels take the button as their parent.
    Ref<CostButton> _button = Add<CostButton, Image>(PLACE);
    Ref<Label> _label = Add<Label>(INSIDE, _button);
    Ref<Label> _cost = Add<Label>(INSIDE, _button);
    Ref<Label> _prompt = Add<Label>(INSIDE, _button);
    Ref<Label> _timer = Add<Label>(INSIDE, _button);
    Ref<ButtonConfirmation> _confirmation;
    Ref<ButtonCooldown> _cooldown;
    int _clicks = 0;
};

// The first press asks and does not click. Left alone for 1 + 5 seconds the question expires,
// once, and the captions return; a second press after one second clicks instead.
TEST_F(GuardedButton, OnlyASecondPressInTimeClicks) {
    int expiries = 0;
    _confirmation->ConfirmationExpired.Add({Unowned, [&] { ++expiries; }});
    _button->DisableCost();

    _user.Tap(_button);
    Wait(1);
    EXPECT_TRUE(IsShown(_prompt) && !IsShown(_label));
    Wait(5);
    EXPECT_EQ(expiries, 1);
    EXPECT_TRUE(!IsShown(_prompt) && IsShown(_label));
    EXPECT_EQ(_label->Alpha(), 1.0f);
    EXPECT_FALSE(IsShown(_cost)) << "a cost of nothing does not come back";

    _user.Tap(_button);
    EXPECT_EQ(_clicks, 0);
    Wait(1);
    _user.Tap(_button);
    EXPECT_EQ(_clicks, 1);

    Wait(1);
    _user.Tap(_button);
    Wait(1);
    // Resetting brings the captions back at full alpha at once, as the check follows without a
    // wait.
    _confirmation->ResetState();
    EXPECT_TRUE(!IsShown(_prompt) && IsShown(_label) && _label->Alpha() == 1.0f);
}

// Turned off while it asks, as a price that the player can no longer pay turns it off, the button shows its
// captions again and lets its next press through; only hidden, it goes on asking, and runs out as ever.
TEST_F(GuardedButton, ThePromptGoesWhenTheConfirmationIsTurnedOffWhileItAsks) {
    _button->DisableCost();
    _user.Tap(_button);
    Wait(1);
    ASSERT_TRUE(IsShown(_prompt));
    // Disabling the component ends the question immediately, unlike hiding the whole object
    // further down, which keeps it.
    _confirmation->SetEnabled(false);
    EXPECT_TRUE(!IsShown(_prompt) && IsShown(_label) && _label->Alpha() == 1.0f);
    _user.Tap(_button);
    EXPECT_EQ(_clicks, 1) << "disabled, it lets the first press through";

    _confirmation->SetEnabled(true);
    EXPECT_FALSE(_confirmation->WaitingForConfirmationPress()) << "turned on again, it asks anew";
    _user.Tap(_button);
    Wait(1);
    ASSERT_TRUE(_confirmation->WaitingForConfirmationPress());
    _button->GetSceneObject()->SetActive(false);
    _button->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(_confirmation->WaitingForConfirmationPress());
    EXPECT_TRUE(IsShown(_prompt));
    Wait(5);
    EXPECT_TRUE(!IsShown(_prompt) && IsShown(_label));
    // Still the one click made while the confirmation was disabled; the question that ran out
    // added none.
    EXPECT_EQ(_clicks, 1);
}

// A double tap is one tap: its second half, a press near the tap that asked and soon after it, does not
// confirm, on whichever button asks; a press elsewhere on the button, or later, does.
TEST_F(GuardedButton, TheSecondHalfOfADoubleTapDoesNotConfirm) {
    _button->DisableCost();
    // The distance within which two taps count as a double tap, worked out from the drag threshold
    // as the input module's constant prescribes, so the cases follow if either value changes.
    const float slop = static_cast<float>(EventSystem::Current()->PixelDragThreshold()) *
                       CustomStandaloneInputModule::DOUBLE_TAP_SLOP_IN_DRAG_THRESHOLDS;
    ASSERT_LT(2 * slop, PLACE.width) << "the button is too narrow to be pressed far from a tap";
    const Vector2 centre = PLACE.Center();
    const float halfWindow = static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S) / 2;
    // GapS is the wait between the two taps, and Clicks is the count expected right after the
    // second one.
    struct Case {
        const char* What;
        float GapS;
        Vector2 Second;
        int Clicks;
    };
    const Case cases[] = {
        {"at once, on the same spot", 0.0f, centre, 0},
        {"0.1 s later, a fingertip away", 0.1f, centre + Vector2{slop / 2, 0}, 0},
        {"within the window", halfWindow, centre, 0},
        {"after the window", static_cast<float>(CustomStandaloneInputModule::DOUBLE_TAP_S) + 0.2f, centre, 1},
        {"0.1 s later, far along the button", 0.1f, centre + Vector2{slop * 1.5f, 0}, 1},
    };
    int asks = 0;
    _confirmation->ConfirmationInitiated.Add({Unowned, [&] { ++asks; }});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        // The cases share one button, and the first tap of each has to ask, not confirm a question
        // left by the case before.
        _confirmation->ResetState();
        _clicks = 0;
        asks = 0;
        _user.TapAt(centre);
        // A gap of zero skips the wait altogether, so both taps fall in the same moment.
        if (each.GapS > 0) {
            Wait(each.GapS);
        }
        _user.TapAt(each.Second);
        // The second tap may confirm or be ignored, but it does not ask anew.
        EXPECT_EQ(asks, 1);
        EXPECT_EQ(_clicks, each.Clicks);
        EXPECT_EQ(_confirmation->WaitingForConfirmationPress(), each.Clicks == 0)
            << "a press that does not confirm leaves the button asking";
        if (each.Clicks == 0) {
            // An ignored tap leaves the question open: one second later a tap on the same spot
            // confirms it, with still a single ask counted.
            Wait(1);
            _user.TapAt(centre);
            EXPECT_EQ(_clicks, 1) << "a tap after the double tap confirms";
            EXPECT_EQ(asks, 1);
        }
    }
}

// A desktop mouse taps as its window tells of it: a motion, then a press and a release that bear no position
// of their own. The second tap comes with the mouse still, onto the prompt that the first put under it.
TEST_F(GuardedButton, AStillMouseConfirmsWithItsSecondTap) {
    _button->DisableCost();
    // Both gaps are longer than a double tap and shorter than the time the question stays open.
    for (const float gapS : {1.0f, 3.0f}) {
        SCOPED_TRACE(gapS);
        _confirmation->ResetState();
        _clicks = 0;
        // The pointer moves once per round. The presses below carry no position, so both act where
        // this motion left it.
        Input::Move(PLACE.Center());
        Wait(0.1f);
        Input::Press(MouseButton::Left);
        Input::Release(MouseButton::Left);
        Wait(gapS);
        EXPECT_TRUE(_confirmation->WaitingForConfirmationPress());
        Input::Press(MouseButton::Left);
        Input::Release(MouseButton::Left);
        Wait(0.1f);
        EXPECT_EQ(_clicks, 1);
        EXPECT_FALSE(_confirmation->WaitingForConfirmationPress());
    }
}

TEST_F(GuardedButton, ACooldownKeepsClicksBackUntilItHasRunOut) {
    int early = 0;
    // With the confirmation off, a single tap is enough to click, and the cooldown alone decides.
    _confirmation->SetEnabled(false);
    _cooldown->Initialize(Dependencies());
    // Takes the taps made during the cooldown in place of Clicked: after one early tap and one
    // late tap, _clicks is 1.
    _cooldown->ClickedOnCooldown = {Unowned, [&] { ++early; }};
    Chronos::SetTimeSync(TimeSync(1000));
    _cooldown->TickUpdate();
    // The clock stands at 1000, so 90 seconds remain, a minute and a half, and the timer begins
    // with "1". The cooldown is ticked by hand after a change of clock or end time, to bring it up
    // to date before the tap.
    _cooldown->SetCooldownElapsedTime(DateTime::FromUnixSeconds(1090));
    _cooldown->TickUpdate();

    _user.Tap(_button);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(IsShown(_timer) && !IsShown(_label));
    EXPECT_THAT(_timer->Text(), testing::StartsWith("1"));

    // One second past the end at 1090.
    Chronos::SetTimeSync(TimeSync(1091));
    _cooldown->TickUpdate();
    _user.Tap(_button);
    EXPECT_EQ(_clicks, 1);
    EXPECT_TRUE(!IsShown(_timer) && IsShown(_label));
}

// A disabled button drops its clicks until _allowInputOnDisable is set; then the same tap clicks
// though the button is still disabled. Enabling it again turns the label back to white.
TEST_F(GuardedButton, DisabledItIsGreyAndClicksOnlyWhenAllowedTo) {
    _confirmation->SetEnabled(false);
    _button->SetInteractable(false);
    _user.TapAt(PLACE.Center());
    EXPECT_EQ(_cost->GetColor(), DISABLED_LABEL_COLOR);
    EXPECT_EQ(_clicks, 0);

    SetField(_button, "_allowInputOnDisable", true);
    _user.TapAt(PLACE.Center());
    EXPECT_EQ(_clicks, 1);
    _button->SetInteractable(true);
    EXPECT_EQ(_label->GetColor(), Color::White());
}

class ButtonIcon : public ScreenFixture {};

// A button's icon dims with its face while the button cannot be used, and keeps the alpha it is faded to.
TEST_F(ButtonIcon, DimsWithItsButtonWhileItCannotBeUsed) {
    const Ref<InteractableOverrideButton> button = Add<InteractableOverrideButton, Image>(PLACE);
    const Ref<Image> icon = Add<Image>(INSIDE, button);
    button->GetSceneObject()->SetActive(false);
    SetField(button, "_icon", icon);
    button->OnFieldsLoaded();
    button->GetSceneObject()->SetActive(true);
    const Color dimmed = button->Colors().DisabledColor;

    button->SetInteractable(false);
    // The tint fades to its new colour, so the checks wait until it has arrived.
    Wait(1);
    // The icon takes the colour of the disabled face but keeps its own alpha of 1, while the face
    // takes the disabled colour whole.
    EXPECT_EQ(icon->Tint(), dimmed.WithAlpha(1.0f));
    EXPECT_EQ(button->TargetGraphic()->Tint(), dimmed);

    // Changed while the button is disabled, this alpha must survive the return to white.
    icon->SetTintAlpha(0.5f);
    button->SetInteractable(true);
    Wait(1);
    EXPECT_EQ(icon->Tint(), Color::White().WithAlpha(0.5f));
}

// The label keeps 40 units free at either side: from 140 to 460 on a button from 100 to 500, thus
// 320 wide. A cost takes its preferred width off the right end and leaves the left edge where it
// is; a cost of 0 gives the full width back.
TEST_F(GuardedButton, TheLabelMakesRoomForACost) {
    _button->SetCost(250, 7);
    EXPECT_EQ(_cost->Text(), "250");
    EXPECT_TRUE(LiesAt(_label, {140, 100, 320 - _cost->PreferredWidth(), 100}));

    _button->SetCost(0, 7);
    EXPECT_TRUE(LiesAt(_label, {140, 100, 320, 100}));
    EXPECT_EQ(_label->GetAlignment(), Alignment::MiddleCenter);
}

using Controls = ScreenFixture;

TEST_F(Controls, ASwitchReportsOnlyWhatItIsAskedTo) {
    // Set before Initialize, which looks up the caption of the off label.
    SetTexts("SETTINGS_TOGGLE_ON|On\nSETTINGS_TOGGLE_OFF|Off");
    const auto toggle = Add<ToggleEx, Image, Toggle>(PLACE);
    const auto off = Add<Label>(INSIDE, toggle);
    // One label serves as both the off graphic and its caption, so its tint alpha tells which side
    // is showing: 0 when on, 1 when off.
    SetField(toggle, "_offGraphic", off);
    SetField(toggle, "_offLabel", off);
    std::vector<bool> changes;
    toggle->Initialize(true, {Unowned, [&](bool isOn) { changes.push_back(isOn); }},
                       Dependencies()->LocManager());
    EXPECT_EQ(off->Text(), "Off");
    EXPECT_EQ(off->TintAlpha(), 0.0f);

    _user.Tap(toggle);
    // The second argument asks for no report. The two values expected are the tap, which switches
    // off, and the loss of interactability, which switches off again and does report.
    toggle->SetToggleIsOn(true, false);
    toggle->SetToggleInteractable(false);
    Wait(0.2f);
    EXPECT_THAT(changes, testing::ElementsAre(false, false));
    EXPECT_EQ(off->TintAlpha(), 1.0f);
}

TEST_F(Controls, ASliderStepsBetweenItsLimits) {
    const auto slider = Add<SliderEx, Slider>(PLACE);
    const auto value = Add<Label>(INSIDE, slider);
    const auto minimum = Add<Label>(INSIDE, slider);
    const auto less = Add<Button, Image>({600, 100, 100, 100});
    SetField(slider, "_valueLabel", value);
    SetField(slider, "_minValueLabel", minimum);
    SetField(slider, "_decrementButton", less);
    slider->Initialize(Dependencies());
    slider->SetMaxValue(10);
    std::vector<float> changes;
    // Set after the maximum, so the list starts with the first SetValue.
    slider->SetValueChangedCallback({Unowned, [&](float changed) { changes.push_back(changed); }});

    slider->SetValue(1.5f);
    // Setting the same value again is reported again, which accounts for the second 1.5 in the
    // list.
    slider->SetValue(1.5f);
    EXPECT_EQ(value->Text(), "1");
    EXPECT_TRUE(IsShown(minimum));
    // The first tap goes from 1.5 to 0.5; the second stops at 0 instead of -0.5. At that limit the
    // button is disabled and the minimum label hides.
    _user.Tap(less);
    _user.Tap(less);
    EXPECT_THAT(changes, testing::ElementsAre(1.5f, 1.5f, 0.5f, 0.0f));
    EXPECT_FALSE(less->Interactable() || IsShown(minimum));
}

TEST_F(Controls, ALockFadesAwayWhenItsAnimationIsPlayed) {
    const auto lock = Add<LockableFeature>(PLACE);
    const auto cover = Add<CanvasGroup>(INSIDE, lock);
    SetField(lock, "_lockedContainer", cover->GetSceneObject());
    SetField(lock, "_animationType", LockableFeature::AnimationType::LockAndScrim);
    // Queueing alone changes nothing: a second later the cover is still opaque, and the fade
    // starts with PlayUnlockAnimation.
    lock->QueueUnlockAnimation();
    Wait(1);
    EXPECT_EQ(cover->Alpha(), 1.0f);

    lock->PlayUnlockAnimation();
    // The cover is more than half faded after 0.3 seconds and hidden after 0.6, so these waits are
    // tied to the length of the animation.
    Wait(0.3f);
    EXPECT_TRUE(IsShown(cover) && cover->Alpha() < 0.5f);
    Wait(0.3f);
    EXPECT_FALSE(IsShown(cover));
}

TEST_F(Controls, AClickOnALinkIsReported) {
    const auto label = Add<Label>(PLACE);
    label->SetText("<link=terms>Terms</link>");
    label->GetSceneObject()->AddComponent<TextLinkInputHandler>()->Initialize(Dependencies());
    const auto links = Record<DTextLinkInputAction>();

    // At (105, 105), inside the label but off its text, so nothing is reported; the tap at the
    // centre hits the link.
    _user.TapAt(PLACE.Min() + Vector2{5, 5});
    _user.TapAt(PLACE.Center());
    ASSERT_EQ(links->Actions.size(), 1u);
    // The action carries an index into the label's LinkIds, not the id itself.
    EXPECT_EQ(At(label->LinkIds(), links->Actions[0].LinkId), "terms");
}

TEST_F(Controls, ALabelThatShowsOneNumberAfterAnotherShapesItInTheRoomOfTheLast) {
    const auto label = Add<Label>(PLACE);
    DrawList list;
    const auto show = [&](int number) {
        label->SetText(std::to_string(number));
        list.Clear();
        label->Draw(list, Matrix4::Identity(), Color::White());
    };
    // The warm-up from 100 to 109 draws all ten digits at the length used later, so the numbers
    // from 110 to 129 need no new glyphs and no longer text.
    for (int number = 100; number < 110; ++number) {
        show(number);
    }
    const std::int64_t before = AllocationCount();
    for (int number = 110; number < 130; ++number) {
        show(number);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(label->PlainText(), "129");
}

TEST_F(Controls, ALabelThatRemembersNoTextsReusesTheRoomOfItsFirstNumber) {
    const auto label = Add<Label>(PLACE);
    const auto remembering = Add<Label>(PLACE);
    label->SetRemembersTexts(false);
    DrawList list;
    const auto show = [&](int number) {
        label->SetText(std::to_string(number));
        list.Clear();
        label->Draw(list, Matrix4::Identity(), Color::White());
    };
    // Its first number, and each digit's first drawing, may allocate.
    for (const int number : {98, 76, 54, 32, 10}) {
        show(number);
    }
    const std::int64_t before = AllocationCount();
    for (int number = 12; number < 30; ++number) {
        show(number);
    }
    EXPECT_EQ(AllocationCount() - before, 0);

    // It shows each number as a label that remembers does.
    remembering->SetText("29");
    EXPECT_EQ(label->PlainText(), "29");
    // Both labels share the same rectangle, so equal text must give equal bounds.
    EXPECT_EQ(label->TextBounds(), remembering->TextBounds());
}

}  // namespace
}  // namespace Tessark::UI
