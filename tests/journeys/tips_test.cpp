#include <cmath>
#include <set>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/tutorial/point_at_sight.h"
#include "app/model/deep_link_actions.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text_graphic.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/states/game_state.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "home/model/hud_config.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/seeker_view.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sandbox/pve/campaign_content.h"
#include "support/action_log.h"
#include "support/guidance_looks.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;

constexpr uint64_t TOP_BAR_TIP = 19001;

class Tips : public Journey {
protected:
    void PushTip(bool isAutoCompleted = false) {
        serverproto::ContextualMessageUnlockedMessage push;
        isAutoCompleted ? push.add_auto_completed_existing_message_group_ids(TOP_BAR_TIP)
                        : push.add_unlocked_message_group_ids(TOP_BAR_TIP);
        Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
        Settle();
    }
    void StartAtThePointer() {
        StartAtHome();
        DHudConfig config = DHudConfig::Default();
        config.RightButton = HudRightButton::Settings;
        Dispatch(DHudShowAction{config});
        PushTip();
        WaitForText(Localize("TIP_TOP_BAR_INTRO"));
        Wait(1);
        Screenshot("tip_bubble");
        Tap("TutorialMessageBubbleView.ContinueButton");
        WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
        Screenshot("tip_pointer");
    }
    bool IsTipShowing() { return Get<ContextualMessageController>()->IsCurrentMessageShowing(); }
    /// The level at which every tip of the game is unlocked.
    static constexpr int EVERY_TIP_LEVEL = 7;
};

TEST_F(Tips, APushedTipPointsAtAButtonAndTakesTheTapsUntilItIsDismissed) {
    StartAtThePointer();
    const auto taps = New<ActionLog<DHudViewAction>>();
    Get<DispatchSystem>()->Register(&*taps);
    EXPECT_THROW(User().Tap(Find("HudView.BackButton")), std::exception);
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_EQ(taps->Names(), "");
    EXPECT_THAT(Server().Calls(), Contains("dismiss_contextual_message"));
    EXPECT_FALSE(IsTipShowing());

    Tap("HudView.BackButton");
    EXPECT_EQ(taps->Names(), "DHudViewAction");
}

// A tip's Continue follows the tip's link only where it leads somewhere: a link to a unit that the game data
// does not hold is passed over, and the tip goes on to its next step.
TEST_F(Tips, ATipsContinuePassesOverALinkToWhatIsNotThere) {
    StartAtHome();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        R"({contextual_message_group: [{id: 19001, messages: [)"
        R"({type: "SimpleMessage", view_triggers: ["HudView", "HomeView"], body_text: "TIP_TOP_BAR_INTRO", )"
        R"(deep_link_location: "UnitDetails", deep_link_sublocation: "987654"}, )"
        R"({type: "PointAt", view_triggers: ["HudView"], point_at_id: "SettingsButton", )"
        R"(body_text: "TIP_TOP_BAR_SETTINGS", point_at_tap_anywhere: true}]}]})"));
    DHudConfig config = DHudConfig::Default();
    config.RightButton = HudRightButton::Settings;
    Dispatch(DHudShowAction{config});
    const auto links = New<ActionLog<DDeepLinkAction>>();
    Get<DispatchSystem>()->Register(&*links);
    PushTip();
    WaitForText(Localize("TIP_TOP_BAR_INTRO"));
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
    EXPECT_EQ(links->Names(), "");
    Get<DispatchSystem>()->Unregister(&*links);
}

TEST_F(Tips, ADoubleTapOnTheLastPointerDismissesItsTipOnceAndPlaysNothingAgain) {
    StartAtThePointer();
    constexpr float TAP_GAP_S = 0.1f;
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(1)));
    const auto taps = New<ActionLog<DHudViewAction>>();
    Get<DispatchSystem>()->Register(&*taps);
    const Vector2 at = UiDriver::PointOn(Find("TutorialPointAtView.FullScreenClickCatcher"));
    User().TapAt(at);
    Wait(TAP_GAP_S);
    User().TapAt(at);
    Wait(2);
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
    EXPECT_FALSE(IsTipShowing());
    EXPECT_EQ(taps->Names(), "");
    EXPECT_FALSE(Get<ContextualMessageController>()->ActiveMessageGroupId());

    // The next screen shown brings no tip back.
    Tap("HudView.BackButton");
    Settle();
    EXPECT_FALSE(IsTipShowing());
    Get<DispatchSystem>()->Unregister(&*taps);
}

TEST_F(Tips, AFailedDismissalOrTheServersOwnEndFreesTheInput) {
    StartAtThePointer();
    Server().Inject("dismiss_contextual_message", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to dismiss contextual message 19001");
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_FALSE(IsTipShowing());

    PushTip();
    EXPECT_TRUE(IsTipShowing());
    PushTip(true);
    EXPECT_FALSE(IsTipShowing());
    Tap("HudView.BackButton");
}

// A tip that comes while a level-up still waits to show, as home's first tips do when a new player leaves the
// first battle's results before its level-up has shown, waits for the level-up and shows once it has closed.
TEST_F(Tips, ATipHeldBackByALevelUpShowsOnceTheLevelUpHasClosed) {
    StartAtHome();
    const auto levelUp = NewMessage<Serverproto::PlayerLevelUp>();
    levelUp->set_player_level(2);
    Get<PlayerDomainController>()->SetPendingPlayerLevelUp(levelUp);
    PushTip();
    EXPECT_FALSE(IsTipShowing());
    OpenPopup<PlayerLevelUpController>();
    WaitForView("PlayerLevelUpView");
    Settle();
    EXPECT_FALSE(IsTipShowing());
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    WaitForText(Localize("TIP_TOP_BAR_INTRO"));
    EXPECT_TRUE(IsTipShowing());
}

// A dialog whose cancel ends its tip goes at the tap, while the server's answer is still on its way: it does
// not stay up taking taps that do nothing, and a second tap there sends nothing more.
TEST_F(Tips, ATipsDialogCancelledOnASlowNetworkGoesAtTheTap) {
    StartAtHome();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(R"({contextual_message_group: [{id: 19001,
        messages: [{type: DialogTwoButton, view_triggers: ["HomeView"], title_text: "TIP_TOP_BAR_INTRO",
                    body_text: "TIP_TOP_BAR_SETTINGS"}]}]})"));
    PushTip();
    WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
    constexpr float LATE_S = 3;
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    const size_t dismissals = CallsOf("dismiss_contextual_message");

    const Vector2 cancel = UiDriver::PointOn(Find("TutorialDialogView.CancelButton"));
    User().TapAt(cancel);
    Wait(0.5f);
    const auto tips = Get<ContextualMessageController>();
    ASSERT_EQ(tips->ActiveMessageGroupId(), TOP_BAR_TIP) << "the answer came first";
    EXPECT_FALSE(IsTipShowing());
    EXPECT_FALSE(View("TutorialDialogView"));
    User().TapAt(cancel);
    Wait(LATE_S);
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), dismissals + 1);
    EXPECT_EQ(tips->ActiveMessageGroupId(), 0u);
    EXPECT_FALSE(IsTipShowing());
}

// A dialog that shows while the tip's end is on its way, as one that the tip's last tap opens, takes the
// player's answer before the server's: the tip's scrim does not stand over it.
TEST_F(Tips, ADialogThatShowsWhileTheTipsEndIsOnItsWayTakesATap) {
    StartAtThePointer();
    constexpr float LATE_S = 3;
    Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(LATE_S)));
    User().Tap(Find("TutorialPointAtView.FullScreenClickCatcher"));
    Wait(0.2f);
    const auto answered = New<ActionLog<DHudViewAction>>();
    bool isAcknowledged = false;
    const Ref<DialogManager> dialogs = Get<DialogManager>();
    dialogs->LoadAssets({answered.Get(), [&, dialogs] {
                             dialogs->Alert(Localize("TIP_TOP_BAR_SETTINGS"),
                                            {answered.Get(), [&isAcknowledged] { isAcknowledged = true; }});
                         }});
    WaitUntil([this] { return IsShowing("DialogView.ButtonOne"); }, "the dialog");
    Wait(0.5f);
    ASSERT_EQ(Get<ContextualMessageController>()->ActiveMessageGroupId(), TOP_BAR_TIP)
        << "the answer came first";
    User().Tap(Find("DialogView.ButtonOne"));
    Settle();
    EXPECT_TRUE(isAcknowledged);
    Wait(LATE_S);
    EXPECT_EQ(Get<ContextualMessageController>()->ActiveMessageGroupId(), 0u);
}

/// A screen with nothing to load: its start ends as it is entered.
class QuietState final : public AGameState {
    void Entering(const Ref<ITransitionContext>&) override { UncoverWithoutAController(); }
};
REGISTER_TYPE(QuietState);

/// The guide's view, showing or not.
Ref<SeekerView> Guide(const Ref<ViewController>& views) {
    for (const Ref<AView>& view : views->Views()) {
        if (const auto seeker = Cast<SeekerView>(view)) {
            return seeker;
        }
    }
    return nullptr;
}

TEST_F(Tips, TheGuideGrowsInBesideTheTipJumpsAndIsLetGoFiveScreensAfterItWent) {
    StartAtHome();
    PushTip();
    WaitForText(Localize("TIP_TOP_BAR_INTRO"));
    const Ref<SeekerView> guide = Guide(Get<ViewController>());
    ASSERT_TRUE(guide);
    const auto& fields = guide->Fields();
    EXPECT_TRUE(guide->IsShowing());
    WaitUntil([&] { return fields.SeekerImageRootCanvasGroup->Alpha() == 1.0f; }, "the guide's figure");
    EXPECT_TRUE(fields.WorldCamera->IsEnabled());
    EXPECT_TRUE(fields.SeekerRawImage->GetTexture());
    EXPECT_FALSE(fields.AppearParticles->PlayOnWake);
    EXPECT_FALSE(fields.DisappearParticles->PlayOnWake);
    Wait(1);
    EXPECT_EQ(fields.SeekerImageRoot->LocalScale(), Vector3::One());
    // The bubble keeps clear of home as home is laid out anew at each shape, for a moment after each change.
    PhotographAtEveryShape("tip_guide", 1080, 0.8f);

    // Placed again while it shows, it puffs where it stood and grows in anew.
    const Vector3 oldPlace = fields.AppearParticles->GetTransform()->Position();
    guide->Configure(OrEmpty(Get<GamedataDomainController>()->Constants().CampaignInfoSeekerData()), nullptr);
    EXPECT_TRUE(fields.DisappearParticles->IsPlaying());
    // Set in the world from where it stood on the screen: to within a rounding.
    EXPECT_LT((fields.DisappearParticles->GetTransform()->Position() - oldPlace).Length(), 0.01f);
    EXPECT_LT(fields.SeekerImageRoot->LocalScale().x, 1.0f);

    // The next step of the tip has no guide: it goes, and its view hides once the puff is over.
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
    EXPECT_FALSE(fields.SeekerImageRoot->GetSceneObject()->IsActiveSelf());
    Wait(fields.DisappearHideDelayS + 0.5f);
    EXPECT_FALSE(guide->IsShowing());
    Tap("TutorialPointAtView.FullScreenClickCatcher");

    for (int exit = 1; exit < SeekerView::NUM_STATE_TRANSITIONS_BEFORE_CLEANUP; ++exit) {
        Enter<QuietState>();
    }
    EXPECT_TRUE(fields.WorldCamera->IsEnabled()) << "four screens keep the figure";
    Enter<QuietState>();
    EXPECT_FALSE(fields.WorldCamera->IsEnabled());
    EXPECT_FALSE(fields.SeekerRawImage->GetTexture());
    EXPECT_EQ(fields.SeekerImageRootCanvasGroup->Alpha(), 0.0f);
}

// The guide stands at a corner of its bubble and the pointer's text beside the pointer, and neither hides a
// word of the screen: the guide once stood over the season banner's "opens at level 6", and home's texts
// across the screen from the hand that pointed at their buttons; the bubble, in the middle of the screen,
// cut through the words beside it. Put back there, each is named.
TEST_F(Tips, TheGuideAndAHintsTextStandBesideWhatTheyTellAboutAndAreNamedElsewhere) {
    StartAtHome();
    DHudConfig config = DHudConfig::Default();
    config.RightButton = HudRightButton::Settings;
    Dispatch(DHudShowAction{config});
    PushTip();
    WaitForText(Localize("TIP_TOP_BAR_INTRO"));
    const Ref<SeekerView> guide = Guide(Get<ViewController>());
    ASSERT_TRUE(guide);
    WaitUntil([&] { return guide->Fields().SeekerImageRootCanvasGroup->Alpha() == 1.0f; },
              "the guide's figure");
    Wait(1);
    const auto kinds = [this] {
        std::vector<std::string> found;
        for (const GuidanceLooks::Finding& each :
             GuidanceLooks(*Get<ViewController>(), *Get<InputSystem>()->InputModule()).Judge()) {
            if (each.Kind.starts_with("Hint") || each.Kind.starts_with("Guide") ||
                each.Kind.starts_with("Bubble")) {
                found.push_back(each.Kind + ": " + each.Other);
            }
        }
        return found;
    };
    EXPECT_THAT(kinds(), testing::IsEmpty());
    const Rect bubble = OnScreen("TutorialMessageBubbleView.TweenRoot");
    const Ref<RectTransform> figure = guide->Fields().SeekerImageRoot;
    EXPECT_TRUE(figure->ScreenBounds().Overlaps(bubble)) << "the guide stands apart from its bubble";

    // Over one of the top bar's counts.
    RectTransform& place = *guide->Fields().SeekerPositionerRoot;
    const Vector3 stood = place.Position();
    Ref<TextGraphic> count;
    for (const Ref<TextGraphic>& text : FindAll<TextGraphic>("HudView")) {
        if (!count && text->IsActiveAndEnabled() &&
            text->PlainText().find_first_of("0123456789") != std::string::npos) {
            count = text;
        }
    }
    ASSERT_TRUE(count) << "the top bar shows no count";
    const Vector2 gold = count->GetRectTransform()->ScreenBounds().Center();
    place.SetPosition(place.Position() + Vector3{gold.x, gold.y, 0} - figure->Position());
    EXPECT_THAT(kinds(), Contains(testing::StartsWith("Guide over a text")));
    place.SetPosition(stood);
    // The bubble, with its edge through that count's figures; and with its own place given by its owner,
    // where it stands though it cuts them.
    RectTransform& bubbleRoot =
        *Cast<RectTransform>(Find("TutorialMessageBubbleView.TweenRoot")->GetTransform());
    const Vector3 bubbleStood = bubbleRoot.Position();
    bubbleRoot.SetPosition(bubbleRoot.Position() + Vector3{gold.x, gold.y, 0} -
                           Vector3{bubble.XMax(), bubble.y, 0});
    EXPECT_THAT(kinds(), Contains(testing::StartsWith("Bubble cuts a text")));
    bubbleRoot.SetPosition(bubbleStood);
    EXPECT_THAT(kinds(), testing::IsEmpty());

    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_TOP_BAR_SETTINGS"));
    Wait(1);
    EXPECT_THAT(kinds(), testing::IsEmpty());
    RectTransform& box = *Cast<RectTransform>(Find("TutorialPointAtView.MessageRoot")->GetTransform());
    // Across the screen, where it hides nothing.
    const Vector3 beside = box.Position();
    box.SetPosition({Screen::Size().x * 0.25f, Screen::Size().y * 0.2f, 0});
    EXPECT_THAT(kinds(), Contains(testing::StartsWith("Hint far from its pointer")));
    // With its corner in that count's figures.
    box.SetPosition(box.Position() + Vector3{gold.x, gold.y, 0} -
                    Vector3{box.ScreenBounds().x, box.ScreenBounds().y, 0});
    EXPECT_THAT(kinds(), Contains(testing::StartsWith("Hint cuts a text")));
    // With its corner in one of home's icons, as a lock on a sign.
    Ref<Image> icon;
    for (const Ref<Image>& each : FindAll<Image>("HomeView")) {
        const Rect bounds = each->GetRectTransform()->ScreenBounds();
        if (!icon && each->PreservesAspect() && each->IsActiveAndEnabled() && bounds.width > 20 &&
            bounds.width < box.ScreenBounds().width / 2 && bounds.height < box.ScreenBounds().height / 2) {
            icon = each;
        }
    }
    ASSERT_TRUE(icon) << "home shows no icon";
    const Vector2 middle = icon->GetRectTransform()->ScreenBounds().Center();
    box.SetPosition(box.Position() + Vector3{middle.x, middle.y, 0} -
                    Vector3{box.ScreenBounds().x, box.ScreenBounds().y, 0});
    EXPECT_THAT(kinds(), Contains(testing::StartsWith("Hint cuts an icon")));
    box.SetPosition(beside);
}

// On a desktop's window much wider than high, the settings arrow, turned from the middle of the screen, stood
// out over the screen's top at its tip: it turns as far as it must to stay whole on the screen, and still
// points into the corner. Turned back from the middle, or its text put half off the screen, each is named.
TEST_F(Tips, TheSettingsArrowStaysWholeOnAWideWindowAndIsNamedOffIt) {
    StartAtThePointer();
    const auto offTheScreen = [this] {
        std::vector<std::string> found;
        for (const GuidanceLooks::Finding& each :
             GuidanceLooks(*Get<ViewController>(), *Get<InputSystem>()->InputModule()).Judge()) {
            if (each.Kind.ends_with("off the screen")) {
                found.push_back(each.Kind + ": " + each.Element);
            }
        }
        return found;
    };
    const Vector2 before = Screen::Size();
    for (const Vector2 window : {Vector2{2560, 1080}, Vector2{3840, 1080}, Vector2{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        Screen::SetNativeSize(static_cast<int>(window.x), static_cast<int>(window.y));
        // Through a whole beat of the bounce.
        for (int beat = 0; beat < 8; ++beat) {
            Wait(0.2f);
            EXPECT_THAT(offTheScreen(), testing::IsEmpty());
        }
    }
    Screen::SetNativeSize(2560, 1080);
    Wait(0.5f);
    Transform& place = *Find("TutorialPointAtView.PointerPosition")->GetTransform();
    const Vector3 local = place.LocalPosition();
    const Vector3 turned = place.LocalEulerAngles();
    place.SetLocalEulerAngles({0, 0, std::atan2(local.y, local.x) * 57.29578f});
    EXPECT_THAT(offTheScreen(), Contains(testing::StartsWith("Pointer off the screen")));
    place.SetLocalEulerAngles(turned);
    RectTransform& box = *Cast<RectTransform>(Find("TutorialPointAtView.MessageRoot")->GetTransform());
    const Vector3 beside = box.Position();
    box.SetPosition(beside + Vector3{0, Screen::Size().y - box.ScreenBounds().YMax() + 10, 0});
    EXPECT_THAT(offTheScreen(), Contains(testing::StartsWith("Hint off the screen")));
    box.SetPosition(beside);
    Screen::SetNativeSize(static_cast<int>(before.x), static_cast<int>(before.y));
    Tap("TutorialPointAtView.FullScreenClickCatcher");
    EXPECT_FALSE(IsTipShowing());
}

// The hand at home's Battle button stands clear of the "Bonus Loot!" timer above the button, inside the
// button's spotlight, at every shape: it once came at the button from the middle of the screen and lay over
// the timer. Turned back that way, it is named.
TEST_F(Tips, TheHandAtBattleLiesOverNoWordButTheOneItPointsAt) {
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(19002);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    WaitForText(Localize("TIP_HOME_BATTLE_INTRO"));
    Wait(1);
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitForText(Localize("TIP_HOME_BATTLE"));
    ASSERT_TRUE(Shows(Localize("HOME_BONUS_LOOT")));
    const auto overWords = [this] {
        std::vector<std::string> found;
        for (const GuidanceLooks::Finding& each :
             GuidanceLooks(*Get<ViewController>(), *Get<InputSystem>()->InputModule()).Judge()) {
            if (each.Kind.starts_with("Pointer")) {
                found.push_back(each.Kind + ": " + each.Other);
            }
        }
        return found;
    };
    AtEveryShape([&](const std::string& shape) {
        Wait(1);
        Screenshot("tip_battle_hand_" + shape);
        // Through a whole beat of the tap.
        for (int beat = 0; beat < 4; ++beat) {
            Wait(0.2f);
            EXPECT_THAT(overWords(), testing::IsEmpty());
        }
    });
    Transform& place = *Find("TutorialPointAtView.PointerPosition")->GetTransform();
    const Vector3 local = place.LocalPosition();
    const Vector3 turned = place.LocalEulerAngles();
    place.SetLocalEulerAngles({0, 0, std::atan2(local.y, local.x) * 57.29578f});
    EXPECT_THAT(overWords(), Contains(testing::StartsWith("Pointer over a text")));
    place.SetLocalEulerAngles(turned);
    Tap("HomeView.BattleButton");
    EXPECT_FALSE(IsTipShowing());
}

// Every tip that points at a control, on home, its top bar and the screens away from home: a player taps the
// control's middle, as the pointer shows, and the control does what it does as well as ending the tip. With
// the hand, the control alone takes the tap; with the arrow, a tap anywhere ends the tip, and one on the
// control reaches it too.
enum class TipScreen { Home, CampaignList, CampaignMap, SquadScreen, ArenaHub };

struct PointedControl {
    const char* Name;
    uint64_t Group;
    const char* View;
    const char* PointAtId;
    /// The screen the tip shows on, reached from home by taps.
    TipScreen Screen = TipScreen::Home;
    /// Whether the tip's end is slow to come back: the control acts at the tap all the same.
    bool IsDismissalLate = false;
};

void PrintTo(const PointedControl& control, std::ostream* out) {
    *out << control.Name;
}

class TipsPointedControl : public Tips, public testing::WithParamInterface<PointedControl> {
protected:
    static constexpr uint64_t HERO_CAMPAIGN = 10001;

    void GoTo(TipScreen screen) {
        if (screen == TipScreen::Home) {
            return;
        }
        OpenCampaignFromHome(HERO_CAMPAIGN);
        if (screen == TipScreen::SquadScreen) {
            WaitForView("CampaignNodeDetailsView");
            Wait(1);
            Tap("CampaignNodeDetailsView.SelectHeroesButton");
            WaitForState<SquadSelectGameState>();
            WaitForView("SquadSelectView");
        }
    }
};

TEST_P(TipsPointedControl, ATapOnWhatATipPointsAtEndsTheTipAndDoesWhatTheControlDoes) {
    const PointedControl& control = GetParam();
    SetLevel(EVERY_TIP_LEVEL);
    // Three stars on the campaign's first battle, which can then be won instantly.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::ProgressAt(world, DCampaignAddress{HERO_CAMPAIGN, 0, 0, 0}.ToProto()).set_star_level(3);
    });
    StartAtHome();
    DHudConfig config = DHudConfig::Default();
    config.RightButton = HudRightButton::Settings;
    Dispatch(DHudShowAction{config});
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(control.Group);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    Settle();
    GoTo(control.Screen);
    const auto tips = Get<ContextualMessageController>();
    WaitUntil([&] { return tips->ActiveMessageGroupId() == control.Group; }, "the tip");
    if (View("TutorialMessageBubbleView")) {
        Wait(1);
        Tap("TutorialMessageBubbleView.ContinueButton");
    }
    const auto isPointing = [this] { return View("TutorialPointAtView") != nullptr; };
    WaitUntil(isPointing, "the pointer");
    Wait(1);
    const Ref<AView> owner = View(control.View);
    ASSERT_TRUE(owner);
    const Ref<RectTransform> target = owner->GetPointAtObject(control.PointAtId);
    ASSERT_TRUE(target);
    // At every shape the pointer and its text stand whole on the screen beside what they point at, hiding
    // no word of it, and every control that the tip leaves unusable looks so.
    if (!control.IsDismissalLate) {
        AtEveryShape([&](const std::string& shape) {
            Wait(1);
            Screenshot(std::string("tip_") + control.Name + "_" + shape);
            std::vector<std::string> found;
            for (const GuidanceLooks::Finding& each :
                 GuidanceLooks(*Get<ViewController>(), *Get<InputSystem>()->InputModule()).Judge()) {
                found.push_back(each.Kind + ": " + each.Element + " / " + each.Other);
            }
            EXPECT_THAT(found, testing::IsEmpty());
        });
        Wait(1);
    }
    const auto clicks = New<ActionLog<DHudViewAction, DCampaignWorldBattleNodeAction>>();
    Get<DispatchSystem>()->Register(&*clicks);
    const auto showing = [this] {
        std::vector<std::string> names;
        for (const Ref<AView>& each : Get<ViewController>()->Views()) {
            if (each->IsShowing() && !each->TypeName().starts_with("Tutorial") &&
                each->TypeName() != "SeekerView") {
                names.push_back(each->TypeName());
            }
        }
        return names;
    };
    const std::vector<std::string> before = showing();
    if (control.IsDismissalLate) {
        Server().Inject("dismiss_contextual_message", Fault::Delay(TimeSpan::FromSeconds(3)));
    }
    // The control's middle, where the player taps: the arrow's catcher lies over it, the hand's does not. A
    // tile of the map is seen through the map's camera.
    const Vector3 middle =
        PointAtSight::ScreenPoint(target, owner->GetPointAtObjectWorldCamera(control.PointAtId));
    User().TapAt({middle.x, middle.y});
    Wait(1);
    EXPECT_FALSE(IsTipShowing());
    EXPECT_TRUE(showing() != before || !clicks->Names().empty())
        << control.PointAtId << " did nothing; still showing " << testing::PrintToString(before);
    Wait(3);
    EXPECT_EQ(tips->ActiveMessageGroupId(), 0u);
    EXPECT_EQ(CallsOf("dismiss_contextual_message"), 1u);
    Get<DispatchSystem>()->Unregister(&*clicks);
}

const PointedControl POINTED_CONTROLS[] = {
    {"Settings", 19001, "HudView", "SettingsButton"},
    {"Battle", 19002, "HomeView", "BattleButton"},
    {"Store", 19003, "HomeView", "StoreButton"},
    {"Inbox", 19004, "HomeView", "InboxButton"},
    {"DailyEvents", 19005, "HomeView", "DailyEventsButton"},
    {"Shipments", 19006, "HomeView", "ShipmentsButton"},
    {"Clubs", 19007, "HomeView", "SocialButton"},
    {"InstantWin", 19009, "CampaignView", "*furthest_instant_win_normal:_button", TipScreen::CampaignMap},
    {"SavedSquads", 19010, "SquadSelectView", "SavedSquadsButton", TipScreen::SquadScreen},
    {"StoreOnASlowNetwork", 19003, "HomeView", "StoreButton", TipScreen::Home, true},
    {"BattleOnASlowNetwork", 19002, "HomeView", "BattleButton", TipScreen::Home, true},
    {"InstantWinOnASlowNetwork", 19009, "CampaignView", "*furthest_instant_win_normal:_button",
     TipScreen::CampaignMap, true},
    {"SavedSquadsOnASlowNetwork", 19010, "SquadSelectView", "SavedSquadsButton", TipScreen::SquadScreen,
     true},
};

INSTANTIATE_TEST_SUITE_P(Each, TipsPointedControl, testing::ValuesIn(POINTED_CONTROLS),
                         [](const testing::TestParamInfo<PointedControl>& info) { return info.param.Name; });

// Every tip that speaks by a bubble with the guide beside it, on home and away from it: at every shape the
// bubble cuts no word or icon of its screen and the guide hides no word; its Continue takes the player on.
struct BubbleTip {
    const char* Name;
    uint64_t Group;
    /// The bubble's text.
    const char* Key;
    TipScreen Screen;
};

void PrintTo(const BubbleTip& tip, std::ostream* out) {
    *out << tip.Name;
}

const BubbleTip BUBBLE_TIPS[] = {
    {"TopBar", 19001, "TIP_TOP_BAR_INTRO", TipScreen::Home},
    {"HomeBattle", 19002, "TIP_HOME_BATTLE_INTRO", TipScreen::Home},
    {"VillainCampaign", 19008, "TIP_VILLAIN_CAMPAIGN_INTRO", TipScreen::CampaignList},
    {"Arena", 19011, "TIP_PVP_INTRO", TipScreen::ArenaHub},
};

class TipsBubble : public Tips, public testing::WithParamInterface<BubbleTip> {};

TEST_P(TipsBubble, ABubbleTipStandsClearOfItsScreenAtEveryShapeAndGoesOnAtContinue) {
    const BubbleTip& tip = GetParam();
    SetLevel(EVERY_TIP_LEVEL);
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(tip.Group);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    Settle();
    if (tip.Screen == TipScreen::CampaignList) {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForView("CampaignSelectorView");
    } else if (tip.Screen == TipScreen::ArenaHub) {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
    }
    WaitForText(Localize(tip.Key));
    ASSERT_TRUE(View("TutorialMessageBubbleView"));
    const Ref<SeekerView> guide = Guide(Get<ViewController>());
    AtEveryShape([&](const std::string& shape) {
        Wait(1);
        Screenshot(std::string("tip_bubble_") + tip.Name + "_" + shape);
        if (guide) {
            EXPECT_TRUE(guide->IsShowing()) << "the guide stands beside the bubble";
        }
        std::vector<std::string> found;
        for (const GuidanceLooks::Finding& each :
             GuidanceLooks(*Get<ViewController>(), *Get<InputSystem>()->InputModule()).Judge()) {
            found.push_back(each.Kind + ": " + each.Element + " / " + each.Other);
        }
        EXPECT_THAT(found, testing::IsEmpty());
    });
    Wait(1);
    const auto tips = Get<ContextualMessageController>();
    Tap("TutorialMessageBubbleView.ContinueButton");
    WaitUntil(
        [&] {
            return !View("TutorialMessageBubbleView") ||
                   Text("TutorialMessageBubbleView.MessageLabel") != Localize(tip.Key);
        },
        "the bubble's end");
    // The bubble was the tip's last step, or the next step shows.
    if (!tips->IsCurrentMessageShowing()) {
        Wait(1);
        EXPECT_EQ(tips->ActiveMessageGroupId(), 0u);
        EXPECT_THAT(Server().Calls(), Contains("dismiss_contextual_message"));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, TipsBubble, testing::ValuesIn(BUBBLE_TIPS),
                         [](const testing::TestParamInfo<BubbleTip>& info) { return info.param.Name; });

// The table holds every tip of the game's data that points at a control, on the view that it shows on: a
// pointer added to the data without its case there is named.
TEST(TipsPointedControlTable, HoldsEveryTipThatPointsAtAControl) {
    std::set<std::string> tabled;
    for (const PointedControl& control : POINTED_CONTROLS) {
        tabled.insert(std::to_string(control.Group) + " " + control.View + " " + control.PointAtId);
    }
    std::vector<std::string> untabled;
    size_t pointers = 0;
    for (const Gamedata::ContextualMessageGroup* group : List(SampleGamedata()->ContextualMessageGroup())) {
        for (const Gamedata::ContextualMessage* message : List(group->Messages())) {
            if (message->Type() != Gamedata::ContextualMessageType::PointAt) {
                continue;
            }
            ++pointers;
            for (const std::string_view view : List(message->ViewTriggers())) {
                const std::string name = std::to_string(group->Id()) + " " + std::string(view) + " " +
                                         std::string(Str(message->PointAtId()));
                if (!tabled.contains(name)) {
                    untabled.push_back(name);
                }
            }
        }
    }
    EXPECT_GT(pointers, 0u);
    EXPECT_THAT(untabled, testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

// A player some levels in opens a squad screen and the saved squads' tip points at once at its button with
// its arrow: its catcher lies over the whole screen, so that a tap on Battle while it points ends the tip and
// starts nothing, as a new player found 3 s after the screen opened; the next tap on Battle starts the
// battle.
TEST_F(TipsPointedControl, ATapOnTheSquadScreensBattleWhileTheSavedSquadsTipPointsEndsTheTipFirst) {
    SetLevel(EVERY_TIP_LEVEL);
    StartAtHome();
    serverproto::ContextualMessageUnlockedMessage push;
    push.add_unlocked_message_group_ids(19010);
    Server().Push(serverproto::CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, push);
    Settle();
    GoTo(TipScreen::SquadScreen);
    EXPECT_TRUE(IsTipShowing()) << "the tip points as the screen opens";
    Wait(3);
    ASSERT_TRUE(IsShowing("TutorialPointAtView.FullScreenClickCatcher"));
    const Vector3 battle = PointAtSight::ScreenPoint(
        Cast<RectTransform>(Find("SquadSelectView.BattleButton")->GetTransform()), nullptr);
    User().TapAt({battle.x, battle.y});
    Wait(1);
    EXPECT_FALSE(IsTipShowing());
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("pve_battle_start")));
    Tap("SquadSelectView.BattleButton");
    EXPECT_THAT(Server().Calls(), Contains("pve_battle_start"));
}

}  // namespace
}  // namespace Taviolo
