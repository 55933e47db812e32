/*
 * Checks the art team's viewing tools: the angle limits and styles by plain calls, and the
 * character loader, the camera orbiter and the feedback picture as components in a scene. The
 * scene tests set a component's fields, step frames so that it reacts, and then read transforms,
 * activity and the log. Input is sent through the shared Input state, with a step after each
 * change so that a frame sees it.
 */
#include "tools/preview/art_tools.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "support/framework/screen_fixture.h"

namespace TechArt {
namespace {

TEST(ArtTools, AnglesComeBackOnceIntoATurnAndThenWithinTheirLimits) {
    struct AngleCase {
        float angle;
        float clamped;
    };
    // One turn is added or taken away before the limits apply: -400 becomes -40 and is held at
    // -20, 400 becomes 40, and -370 becomes -10, which is within the limits. 100 is less than a
    // turn and is held at 80.
    const std::vector<AngleCase> cases = {{-400, -20}, {400, 40}, {50, 50},
                                          {-30, -20},  {100, 80}, {-370, -10}};
    for (const AngleCase& angle : cases) {
        EXPECT_FLOAT_EQ(ObjectOrbiter::ClampAngle(angle.angle, -20, 80), angle.clamped) << angle.angle;
    }
}

TEST(ArtTools, StylesComeInFlavoursOfTextColour) {
    const TechArtGUIStyle styles;
    const TechArtStyle basic = styles.basicButton();
    EXPECT_EQ(basic.Name, "sv_label_2");
    EXPECT_EQ(basic.FontSize, 12);
    EXPECT_TRUE(basic.Bold);
    EXPECT_FALSE(basic.WordWrap);
    EXPECT_EQ(basic.TextColor, Color(0.7f, 0.96f, 0.9f, 1));
    // The first argument picks the text colour, the second sets the width.
    EXPECT_EQ(styles.basicButton(5, 120).FixedWidth, 120);
    EXPECT_EQ(styles.smallButton(0).StylePadding.Left, 3);
    EXPECT_EQ(styles.bigButton(1).FontSize, 16);
    const TechArtStyle box = styles.outBox(7, 300);
    EXPECT_EQ(box.Name, "sv_label_2") << "A box is built on the default big button";
    EXPECT_EQ(box.TextColor, Color(1, 0.84f, 0.97f, 1));
    EXPECT_EQ(box.FixedWidth, 0) << "The width is not fixed";
    EXPECT_EQ(box.Margin.Bottom, 10);
    // Flavour 8 gives a fully transparent colour instead of failing.
    EXPECT_EQ(styles.basicButton(8).TextColor, Color(0, 0, 0, 0));
}

class ArtScenes : public Tessark::ScreenFixture {};

TEST_F(ArtScenes, TheCharacterLoaderOnlyNotesTheCharacterToLoadAndTurnsItsLight) {
    // The loader is handed none of these objects, so it has to find them in the scene by itself;
    // they are made before it for that reason.
    const Ref<SceneObject> environment = SceneObject::Create("Environment");
    const Ref<SceneObject> plane = SceneObject::Create("Plane", environment->GetTransform());
    const Ref<SceneObject> light = SceneObject::Create("DirLightRoot", environment->GetTransform());
    // A start at 350 degrees is close enough to a full circle for a few frames to pass it.
    light->GetTransform()->SetLocalEulerAngles({50, 350, 0});
    const auto loader = SceneObject::Create("Viewer")->AddComponent<CharacterLoader>();
    loader->charString = "u_tall_knight";
    loader->autoRotateLight = true;
    loader->lightRotationSpeed = 300;
    Step();

    // Declared before the hook, whose callback writes into it, so that it is destroyed after the
    // hook.
    std::vector<std::string> logged;
    const LogHook hook{[&](LogSeverity, std::string_view text) { logged.emplace_back(text); }};
    // The call succeeds although no character appears: it only records and logs the path made from
    // charString, so the loader still says that none is loaded.
    EXPECT_TRUE(loader->InstantiateNextCharObject());
    EXPECT_EQ(CharacterLoader::lastLoadedCharName(), "Assets/_Tessark/Bundles/Game/Units/u_tall_knight.xml");
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr(
                            "-------->  Assets/_Tessark/Bundles/Game/Units/u_tall_knight.xml")));
    EXPECT_FALSE(CharacterLoader::isCharLoaded());
    EXPECT_EQ(loader->UnitLabelText(), "UNIT: NONE");

    EXPECT_TRUE(loader->LoadEnv());
    EXPECT_FALSE(plane->IsActiveSelf());
    loader->UnLoadEnv();
    EXPECT_TRUE(plane->IsActiveSelf());

    // The light goes on past a full circle.
    Step(10);
    // From 350 degrees, a yaw between 0 and 340 is reached only by going past 360 and starting
    // over; 110 degrees of turning, for example, would read 100.
    const float yaw = light->GetTransform()->LocalEulerAngles().y;
    EXPECT_GT(yaw, 0);
    EXPECT_LT(yaw, 340);
}

TEST_F(ArtScenes, AnOrbiterWithoutATargetIgnoresTheMouseButGoesBackOnR) {
    const auto orbiter = SceneObject::Create("Camera")->AddComponent<ObjectOrbiter>();
    orbiter->GetTransform()->SetPosition({1, 2, 3});
    // This frame lets the orbiter note where it starts; the move to (7, 7, 7) comes after it, so
    // the two places can be told apart when R is pressed.
    Step();
    orbiter->GetTransform()->SetPosition({7, 7, 7});
    Input::Press(Vector2{100, 100});
    // A drag of 200 to the side, held for two frames, would turn an orbiter that had a target.
    Input::Move(Vector2{300, 100});
    Step(2);
    Input::Release(Vector2{300, 100});
    Step();
    EXPECT_EQ(orbiter->GetTransform()->Position(), (Vector3{7, 7, 7}));
    Input::KeyDown(Key::R);
    // The step between pressing and releasing gives the orbiter a frame in which the key is down.
    Step();
    Input::KeyUp(Key::R);
    Step();
    EXPECT_EQ(orbiter->GetTransform()->Position(), (Vector3{1, 2, 3}));
}

TEST_F(ArtScenes, AnOrbiterCirclesItsTargetAtItsDistance) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    const auto orbiter = SceneObject::Create("Camera")->AddComponent<ObjectOrbiter>();
    orbiter->target = target->GetTransform();
    orbiter->distance = 10;
    Step(2);
    // Neither object was given a position, so the distance of 10 can only come from the orbiter
    // moving its own transform.
    EXPECT_NEAR(Distance(orbiter->GetTransform()->Position(), target->GetTransform()->Position()), 10, 0.01f);
}

TEST_F(ArtScenes, TheFeedbackImageShowsWhileSpaceIsHeldAndKeepsToTheRightEdge) {
    // The screen's size is shared by all tests, so it is kept here and put back at the end. Only
    // EXPECT checks stand between the change and that last line, so a failed one does not skip it.
    const int nativeWidth = Screen::NativeWidth();
    const int nativeHeight = Screen::NativeHeight();
    const auto feedback = SceneObject::Create("Feedback Owner")->AddComponent<VosselOnScreenAnimFeedback>();
    feedback->img = Texture::White();
    Input::KeyDown(Key::Space);
    Step();
    const std::vector<Ref<RawImage>> pictures =
        feedback->GetSceneObject()->GetComponentsInChildren<RawImage>();
    ASSERT_EQ(pictures.size(), 1u);
    const Ref<RawImage> picture = pictures.front();
    EXPECT_TRUE(picture->GetSceneObject()->IsActiveInHierarchy());
    // Asks for the position anew at each call, as it is compared before and after the resize.
    const auto placeOf = [&] {
        return picture->GetSceneObject()->GetComponent<RectTransform>()->AnchoredPosition();
    };
    EXPECT_EQ(placeOf(), (Vector2{static_cast<float>(Screen::Width()) - 260, 23}));

    // A wider window moves the picture along with the right edge.
    Screen::SetNativeSize(nativeHeight * 20 / 9, nativeHeight);
    Step();
    // The same formula with the new width: the picture stays 260 from the right edge, so its x has
    // to grow with the screen.
    EXPECT_EQ(placeOf(), (Vector2{static_cast<float>(Screen::Width()) - 260, 23}));

    Input::KeyUp(Key::Space);
    Step();
    EXPECT_FALSE(picture->GetSceneObject()->IsActiveInHierarchy());
    Screen::SetNativeSize(nativeWidth, nativeHeight);
}

}  // namespace
}  // namespace TechArt
