/*
 * Checks small scene components by their effect on the scene: a test builds an object, from
 * template text or in code, steps the runtime, then reads render settings, materials, shader
 * globals, transforms or logged errors. State that a component needs when it begins is set before
 * the first step, or while its object is still inactive. Scene lighting is shared, so the fixture
 * puts it back after each test. Several types are created, filled or called by name through
 * reflection, the way content reaches them.
 */
#include "app/kit/components/lighting_components.h"
#include "app/services/graphics_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/methods.h"
#include "engine/scene/scene_object.h"
#include "framework/prefs/shared_prefs.h"
#include "kit_fixture.h"
#include "support/engine/test_content.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::IsEmpty;

/// The small components that templates put on scene objects, each built from a template as content does.
class KitComponentTest : public KitFixture {
protected:
    // Current() is shared between tests, so fog or ambient light changed by one would otherwise
    // leak into the next.
    ~KitComponentTest() override { RenderSettings::Current() = _sceneLighting; }

    static Ref<SceneObject> Build(std::string_view xml) {
        const Ref<SceneObject> root = Engine::Testing::Instantiate(xml);
        return root;
    }

    // The object must have a Renderer, since the lookup is not checked.
    static Ref<Material> MaterialOf(const Ref<SceneObject>& object) {
        return object->GetComponent<Renderer>()->OwnMaterial();
    }

    // Copied while the fixture is constructed, before a test body can touch the settings.
    RenderSettings _sceneLighting = RenderSettings::Current();
};

TEST_F(KitComponentTest, ALightingOverrideGivesTheSceneItsOwnLightAndExactlyBackAgain) {
    // A reference, so it follows what the override does, while the copy named before keeps the
    // values to compare with. Fog is off and its start is 11, so that the override's true and 2
    // both show as changes.
    RenderSettings& scene = RenderSettings::Current();
    scene.Fog = false;
    scene.FogStart = 11;
    scene.AmbientSkyColor = Color(0.2f, 0.3f, 0.4f);
    const RenderSettings before = scene;

    // An override that was never enabled has saved nothing, so destroying it must not write to the
    // scene either.
    const Ref<SceneObject> dormant =
        Build(R"(<Object with="LightingOverride" active="false" data.Fog="true" data.FogStart="2"/>)");
    Step();
    dormant->Destroy();
    Step();
    EXPECT_FALSE(scene.Fog) << "never enabled, it changes nothing";

    const Ref<SceneObject> override = Build(
        R"(<Object with="LightingOverride" data.Fog="true" data.FogStart="2" data.FogEnd="9"
                   data.FogMode="Exponential" data.FogDensity="0.5" data.AmbientMode="Flat"
                   data.AmbientSkyColor="#ff0000"/>)");
    Step();
    EXPECT_TRUE(scene.Fog);
    EXPECT_EQ(scene.FogStart, 2);
    EXPECT_EQ(scene.FogMode, RenderSettings::FogKind::Exponential);
    EXPECT_EQ(scene.AmbientSkyColor, Color(1, 0, 0));
    // The second round shows that the override can be applied again after giving the scene back,
    // and that what it restores is still the scene's own lighting and not its own values.
    for (int time = 0; time < 2; ++time) {
        override->SetActive(false);
        Step();
        EXPECT_EQ(scene.Fog, before.Fog);
        EXPECT_EQ(scene.FogStart, before.FogStart);
        EXPECT_EQ(scene.FogEnd, before.FogEnd);
        EXPECT_EQ(scene.FogDensity, before.FogDensity);
        EXPECT_EQ(scene.FogMode, before.FogMode);
        EXPECT_EQ(scene.AmbientMode, before.AmbientMode);
        EXPECT_EQ(scene.AmbientSkyColor, before.AmbientSkyColor);
        override->SetActive(true);
        Step();
        EXPECT_TRUE(scene.Fog);
    }
}

TEST_F(KitComponentTest, AScrollingTextureWithNoSuchMaterialSaysSoAndStops) {
    // The model names a single material, so index 1 is past the end.
    Build(
        R"(<Object><Model name="Water" mesh="quad" material="unlit" with="ScrollingUVs" material-index="1"/></Object>)");
    Step(3);
    // Two errors after three steps: the component reports the bad index and the missing material
    // once, not again at each frame.
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("ScrollingUV index out of range of renderer material array for Water"));
    EXPECT_THAT(errors[1], HasSubstr("ScrollingUV material is null for Water"));

    const Ref<SceneObject> flowing = Build(
        R"(<Model name="River" mesh="quad" material="unlit" with="ScrollingUVs" uv-animation-rate="2 -1"/>)");
    // At a rate of 2 and -1 per second, half a second moves the offset to about (1, -0.5). The
    // second check compares y with x instead of with the clock, so it holds whatever the exact
    // time stepped.
    Wait(0.5f);
    const Vector2 offset = MaterialOf(flowing)->GetTextureOffset("_MainTex");
    EXPECT_GT(offset.x, 0.9f) << "it grows without wrapping";
    EXPECT_NEAR(offset.y, -offset.x / 2, 0.001f);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(KitComponentTest, AnOffsetScrollerWrapsEachWayByTheSenseOfItsSpeed) {
    struct Case {
        float Speed;
        float Start;
        float Shown;
    };
    // One step of 0.1 s moves the offset by speed * 0.1. Going up, 0.95 + 0.1 = 1.05 wraps to
    // 0.05; going down, 0.05 - 0.1 = -0.05 wraps to 0.95; 0.5 reaches 0.6 with no wrap. At speed 0
    // there is no sense to wrap by, so 1.5 stays although it is above 1.
    for (const Case& test :
         {Case{1, 0.95f, 0.05f}, Case{-1, 0.05f, 0.95f}, Case{0, 1.5f, 1.5f}, Case{1, 0.5f, 0.6f}}) {
        SCOPED_TRACE(test.Speed);
        // Built inactive, so that the starting offset is in place before the scroller first runs.
        const Ref<SceneObject> object = Build(Format(
            R"(<Model mesh="quad" material="unlit" with="TextureOffsetScroller" x-scroll-speed="{0}" active="false"/>)",
            test.Speed));
        MaterialOf(object)->SetTextureOffset(Material::MAIN_TEXTURE, {test.Start, 0});
        object->SetActive(true);
        _runtime.Step(0.1f);
        EXPECT_NEAR(MaterialOf(object)->GetTextureOffset(Material::MAIN_TEXTURE).x, test.Shown, 0.0001f);
        object->Destroy();
    }
}

TEST_F(KitComponentTest, ARimLightLendsItsColourToAllUnitsAndTakesItBackWhenDisabled) {
    const PropertyId rimColor = Shader::PropertyToId("_GlobalUnitRimColor");
    const Ref<SceneObject> object =
        Build(R"(<Light color="#00ff00" rotation="0 90 0" with="GlobalRimLight"/>)");
    Step();
    // The light serves as a source of colour and direction for the shader, and must not light the
    // scene itself.
    EXPECT_FALSE(object->GetComponent<Light>()->IsEnabled());
    EXPECT_EQ(Shader::GetGlobalColor(rimColor), Color(0, 1, 0));
    object->SetActive(false);
    Step();
    EXPECT_EQ(Shader::GetGlobalColor(rimColor), Color::Clear());

    const Ref<SceneObject> lightless = Build(R"(<Object with="GlobalRimLight"/>)");
    // White is put there first, so that finding the colour clear proves that the component without
    // a light wrote it.
    Shader::SetGlobalColor(rimColor, Color::White());
    Step();
    EXPECT_EQ(Shader::GetGlobalColor(rimColor), Color::Clear());
}

TEST_F(KitComponentTest, AGridFadesFromFineToCoarseLinesAsTheCameraRises) {
    struct Case {
        float Height;
        float Fine;
        float Coarse;
        float Width;
    };
    const Ref<SceneObject> grid = Build(R"(<Model mesh="quad" material="grid" with="GridDrawer"/>)");
    Step();
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    // The line width is 0.006 times the distance in height: 13 gives 0.078 and 200 gives 1.2. The
    // -4 case puts the grid above the camera and still gives 0.024, so the sign is ignored. At 13
    // the fine and coarse lines are both at half strength; at 90 the fine ones are gone, and at
    // 200 both are.
    for (const Case& test : {Case{13, 0.5f, 0.5f, 0.078f}, Case{90, 0, 0.5f, 0.54f}, Case{-4, 1, 0, 0.024f},
                             Case{200, 0, 0, 1.2f}}) {
        SCOPED_TRACE(test.Height);
        // The grid is moved instead of the camera, to test.Height below wherever the camera
        // stands.
        grid->GetTransform()->SetPosition({3, camera->GetTransform()->Position().y - test.Height, -5});
        Step();
        const Ref<Material> material = MaterialOf(grid);
        EXPECT_THAT((std::vector{material->GetFloat("_SmallGridAlpha"), material->GetFloat("_LargeGridAlpha"),
                                 material->GetFloat("_GridLineWidth")}),
                    ElementsAre(FloatNear(test.Fine, 0.0001f), FloatNear(test.Coarse, 0.0001f),
                                FloatNear(test.Width, 0.0001f)));
    }
}

// The line wobbles between two ends that others move; it must neither creep from them nor lose its points.
TEST_F(KitComponentTest, AWobblingLineKeepsToItsEndsAndCirclesBesideThem) {
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single);
        const Ref<SceneObject> root = Build(Format(
            R"(<Object rotation="0 90 0"><LineRenderer name="Line" with="Linez" section-count="{0}"
                       strength="0.5" single-influence="{1}"/></Object>)",
            single ? 0 : 12, single ? "true" : "false"));
        // The first step lets the component lay out its points and create its magnets; before that
        // there may be no front or back to set.
        const Ref<LineRenderer> line = root->GetComponentInChildren<LineRenderer>();
        Step();
        EXPECT_TRUE(root->GetTransform()->FindDescendant("magnetA"));
        // The second magnet exists only when the line has two influences.
        EXPECT_EQ(static_cast<bool>(root->GetTransform()->FindDescendant("magnetB")), !single);
        line->Positions.front() = {0, 0, 0};
        line->Positions.back() = {0, 0, 10};
        Wait(1.0f);
        // With a section count of 0 the line still keeps its two ends; otherwise it has as many
        // points as sections asked for.
        ASSERT_EQ(line->Positions.size(), single ? 2u : 12u);
        EXPECT_EQ(line->Positions.front(), Vector3(0, 0, 0));
        EXPECT_EQ(line->Positions.back(), Vector3(0, 0, 10));
        if (!single) {
            // The control points circle about their own z axes, which are those of the turned parent: the
            // line bends up and down and along itself, never sideways.
            float highest = 0.0f;
            for (const Vector3& point : line->Positions) {
                EXPECT_NEAR(point.x, 0.0f, 0.001f);
                highest = std::max(highest, std::abs(point.y));
            }
            // The line must bend visibly, yet stay within the strength of 0.5 given in the
            // template.
            EXPECT_GT(highest, 0.01f);
            EXPECT_LT(highest, 0.5f);
        }
        root->Destroy();
    }
}

// The behaviours of a state draw afresh each time it is entered, within their bounds, both ends included.
TEST_F(KitComponentTest, StateBehavioursDrawWithinTheirBoundsAtEachEntry) {
    // Makes a behaviour by its type name and sets its fields from text, so private fields can be
    // filled without a setter.
    const auto behaviour = [](const char* type,
                              std::initializer_list<std::pair<const char*, const char*>> fields) {
        const Ref<StateBehaviour> made = Cast<StateBehaviour>(Type::Find(type).Create());
        for (const auto& [name, text] : fields) {
            EXPECT_TRUE(FindField(*made, name)->value.Parse(text)) << name;
        }
        return made;
    };
    // The movement does not matter here; the last key gives the clip its length, so clip(8) lasts
    // 8 seconds.
    const auto clip = [](float seconds) {
        const Ref<AnimationClip> made = New<AnimationClip>();
        AnimatedProperty property;
        EXPECT_TRUE(ParseValue("position.y", property));
        made->Tracks.push_back({.Property = property, .Keys = Curve(Format("0:0 {0}:1", seconds))});
        return made;
    };
    // The fidget lasts 0.1 s and passes to the idle without a fade, so the 0.2 s wait in the loop
    // ends inside the 8 s idle. The pace has equal bounds, which leaves -1 as its only possible
    // value.
    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->States = {
        {.Name = "idle", .Clip = clip(8)},
        {.Name = "fidget",
         .Clip = clip(0.1f),
         .Fade = 0,
         .Next = "idle",
         .Behaviours =
             std::vector<Ref<StateBehaviour>>{
                 behaviour("RandomAnimationSelector", {{"_parameterName", "pick"}, {"_maxOptions", "3"}}),
                 behaviour("RandomizeFloatParameter",
                           {{"_parameterName", "pace"}, {"_minRange", "-1"}, {"_maxRange", "-1"}}),
                 behaviour("RandomAnimationStartTimeOnExit", {{"_stateName", "idle"}})}},
    };
    const Ref<Animator> animator = SceneObject::Create("Crowd")->AddComponent<Animator>();
    animator->Controller = controller;
    std::set<int> picks;
    std::set<int> starts;
    // Sixty entries make a false failure very unlikely: with even, independent draws, one of three
    // values stays unseen with a chance of about 3 * (2/3)^60, near 1 in 10 billion.
    for (int entry = 0; entry < 60; ++entry) {
        animator->Play("fidget");
        Step();
        picks.insert(animator->GetInteger("pick"));
        EXPECT_EQ(animator->GetFloat("pace"), -1);
        Wait(0.2f);
        ASSERT_TRUE(animator->CurrentState().Is("idle"));
        // Rounded to hundredths, so that tiny timing differences do not count as different starts.
        // Without a random start each idle would be about 0.1 s into its 8 s here, and the set
        // would hold one or two values.
        starts.insert(Math::RoundToInt(animator->CurrentState().NormalizedTime * 100));
    }
    // Three options give 0, 1 and 2: the option count itself is never drawn.
    EXPECT_THAT(picks, ElementsAre(0, 1, 2));
    EXPECT_GT(starts.size(), 10u) << "each exit starts the idle at a point of its own";
}

// A trigger clip spans several frames; it sets its trigger at the first of them in each play, and again in
// the next play.
TEST_F(KitComponentTest, ATriggerClipSetsItsTriggerOnceInEachPlayOfItsTimeline) {
    const Ref<SceneObject> model = SceneObject::Create("Model");
    const Ref<Animator> animator = model->AddComponent<Animator>();
    animator->Controller = New<AnimatorController>();
    animator->Controller->States = {{.Name = "idle"}};
    const Ref<TimelineClip> clip = Cast<TimelineClip>(Type::Find("AnimationTriggerClip").Create());
    FindField(*clip, "_triggerName")->value.Parse("cheer");
    clip->SetDuration(0.5f);
    const Ref<TimelineTrack> track = Cast<TimelineTrack>(Type::Find("AnimationTriggerTrack").Create());
    track->Clips = {clip};
    const Ref<Timeline> timeline = New<Timeline>();
    timeline->Tracks = {track};
    const Ref<TimelineDirector> director = SceneObject::Create("Director")->AddComponent<TimelineDirector>();
    director->SetTimeline(timeline);
    // The binding tells the track whose animator gets the trigger; the director sits on another
    // object.
    director->SetBinding(track, model);
    // A clip fresh from its type, not the one above whose length was set to 0.5, shows the default
    // of five sixtieths of a second.
    EXPECT_FLOAT_EQ(Cast<TimelineClip>(Type::Find("AnimationTriggerClip").Create())->Duration(), 5.0f / 60);

    // The second play shows that the clip's record of having fired is cleared between plays.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        director->Play();
        Step(2);
        EXPECT_TRUE(animator->GetBool("cheer"));
        // The only state has no transition that would use up the trigger, so it is reset by hand.
        // The 0.2 s that follow are still inside the 0.5 s clip, where a second firing would show.
        animator->ResetTrigger("cheer");
        Wait(0.2f);
        EXPECT_FALSE(animator->GetBool("cheer")) << "set again within the clip";
        director->Stop();
        Step();
    }
}

TEST_F(KitComponentTest, AFloorMirrorFollowsTheCameraAtItsLevelAndIsOffWhereTheLevelSaysSo) {
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    camera->GetTransform()->SetPosition({3, 4, -6});
    const Ref<ReflectionProbeQualitySettings> quality = New<ReflectionProbeQualitySettings>();
    quality->Low.Enabled = false;
    quality->Medium.Enabled = true;
    quality->Medium.Resolution = 128;
    _container->Bind<SharedPrefs>();
    const Ref<GraphicsSettings> graphics = _container->Instantiate<GraphicsSettings>();
    // The test has no render pipelines for the levels to swap in.
    const auto setLevel = [&](Serverproto::DeviceGraphicsSetting level) {
        // Taking the errors also empties the list, so the final check sees only what the unset
        // probe reports.
        graphics->SetAndSaveGraphicsSettings(level);
        TakeErrors();
    };
    const auto probeAt = [&](Serverproto::DeviceGraphicsSetting level) {
        // The level is set before the mirror exists, and the quality settings are assigned before
        // the first step, because a mirror that starts without them reports an error.
        setLevel(level);
        const Ref<SceneObject> object = SceneObject::Create("Probe");
        const Ref<ReflectionProbe> probe = object->AddComponent<ReflectionProbe>();
        const Ref<UpdateReflectionProbe> mirror = object->AddComponent<UpdateReflectionProbe>();
        FindField(*mirror, "_qualitySettings")->value.SetReference(quality.Get());
        Step(2);
        return probe;
    };

    const Ref<ReflectionProbe> medium = probeAt(Serverproto::MEDIUM_GRAPHICS_SETTING);
    EXPECT_TRUE(medium->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(medium->Resolution, 128);
    // The camera at height 4 is mirrored in the floor at height 0, so the probe sits at -4 with
    // the same x and z.
    EXPECT_EQ(medium->GetTransform()->Position(), Vector3(3, -4, -6));
    // The distance between the two points is the square root of 9 + 9 + 36, about 7.35, so the box
    // is about 15.7 high.
    EXPECT_FLOAT_EQ(medium->Size.y, 2 * Distance(Vector3(3, -4, -6), Vector3(0, -1, 0)) + 1);
    EXPECT_FLOAT_EQ(medium->Size.x, 100);

    const Ref<ReflectionProbe> low = probeAt(Serverproto::LOW_GRAPHICS_SETTING);
    EXPECT_FALSE(low->GetSceneObject()->IsActiveSelf());
    // The camera is moved after the probe was switched off; a mirror still running would take the
    // probe to (0, -9, 0).
    camera->GetTransform()->SetPosition({0, 9, 0});
    Step();
    EXPECT_EQ(low->GetTransform()->Position(), Vector3()) << "no mirror step runs on it";

    const Ref<SceneObject> unset = SceneObject::Create("Unset");
    unset->AddComponent<ReflectionProbe>();
    unset->AddComponent<UpdateReflectionProbe>();
    Step();
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Reflection probe will not render, as no quality settings defined")));
    setLevel(Serverproto::HIGH_GRAPHICS_SETTING);
}

TEST_F(KitComponentTest, ABobbingObjectSwingsHalfItsRangeEitherWayOfItsStart) {
    struct Case {
        const char* Phase;
        float Height;
    };
    // The speed is 0, so the phase alone sets the height. Around the start height of 2, phase 0 is
    // the lowest point at 1.5 and phase 0.5 the highest at 2.5, with 0.25 and 0.75 passing through
    // the middle.
    for (const Case& test : {Case{"0", 1.5f}, Case{"0.25", 2}, Case{"0.5", 2.5f}, Case{"0.75", 2}}) {
        SCOPED_TRACE(test.Phase);
        const Ref<SceneObject> object = Build(Format(
            R"(<Object position="4 2 1" with="BobOnYAxis" speed-meters-per-second="0" phase-offset="{0}"/>)",
            test.Phase));
        Wait(0.1f);
        EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(4, test.Height, 1));
        object->Destroy();
    }
}

/// Takes the calls of the events that an object's own components raise, and may destroy the object.
class Switchboard final : public Component {
public:
    // Adds to a list shared by the whole class, so a test can still read it when the object is
    // gone.
    void Note(std::string text) { Notes.push_back(std::move(text)); }
    CALLABLE_BY_NAME(Note);
    void Vanish() { GetSceneObject()->Destroy(); }
    CALLABLE_BY_NAME(Vanish);

    static inline std::vector<std::string> Notes;
};
// Registered so that a template can name the type in its with attribute.
REGISTER_TYPE(Switchboard);

// An event that destroys the object raising it leaves the rest of its list harmless, and no later event
// comes.
TEST_F(KitComponentTest, AnObjectsEventsComeAtItsStartAndEachSwitchEvenWhenOneDestroysIt) {
    // The list is static and would keep the notes of an earlier run in the same process.
    Switchboard::Notes.clear();
    // Vanish stands between two notes, so the last note shows whether the list goes on after the
    // object has been told to go.
    const Ref<SceneObject> object = Build(
        R"(<Object with="Switchboard SceneObjectEnabledEventTrigger"
                   start-event.0.call="Note" start-event.0.argument="start"
                   enabled-event.0.call="Note" enabled-event.0.argument="enabled"
                   disabled-event.0.call="Note" disabled-event.0.argument="disabled"
                   disabled-event.1.call="Vanish"
                   disabled-event.2.call="Note" disabled-event.2.argument="after"/>)");
    Step(2);
    EXPECT_THAT(Switchboard::Notes, ElementsAre("enabled", "start"));
    object->SetActive(false);
    Step(2);
    // The reference tests false once its object is destroyed, even though the test still holds it.
    EXPECT_FALSE(object);
    // The object goes at the frame's end, so the rest of the list still runs; going raises nothing more.
    EXPECT_THAT(Switchboard::Notes, ElementsAre("enabled", "start", "disabled", "after"));
}

// An animation event names the part of the model where the effect plays: at the part's own height, or at a
// set one; a part that is not listed plays nothing.
TEST_F(KitComponentTest, AnEffectPlaysAtTheNamedPartOfTheModel) {
    // A y-position of 0 stands for the part's own height, here 0.7; with 0.1 the effect plays at
    // 0.1 whatever the part's height.
    for (const float height : {0.0f, 0.1f}) {
        SCOPED_TRACE(height);
        // The model is both moved and turned, so the foot's local position differs from its world
        // position and mixing them up would fail the distance check.
        const Ref<SceneObject> model = Build(Format(
            R"(<Object position="1 0 0" rotation="0 30 0" with="SubObjectRefComponent AnimEventVfxTrigger"
                       references.0.id="foot" references.0.object="#Foot" sub-object-ids.0="foot"
                       sub-object-ids.1="tail" vfx-template="#Dust" y-position="{0}">
                 <Object name="Foot" position="2 0.7 1"/>
                 <Object name="Dust"/>
               </Object>)",
            height));
        Step();
        const std::vector<Ref<Transform>> children = model->GetTransform()->Children();
        ASSERT_EQ(children.size(), 3u) << "the effect is a copy of its template";
        // The copy is added after Foot and Dust, so it is the last child.
        const Ref<Transform> dust = children.back();
        const Vector3 foot = model->GetTransform()->FindDescendant("Foot")->Position();
        EXPECT_TRUE(InvokeMethod(*model, "PlayVFX", {"foot", nullptr}));
        EXPECT_NEAR(Distance(dust->Position(), {foot.x, height == 0 ? foot.y : height, foot.z}), 0, 0.0001f);
        // The effect takes the rotation of the model, not one of its own.
        EXPECT_NEAR(Angle(dust->Rotation(), model->GetTransform()->Rotation()), 0, 0.01f);

        // The tail has no reference of its own on the model, so the model's default stands for it: the model.
        InvokeMethod(*model, "PlayVFX", {"tail", nullptr});
        EXPECT_NEAR(Distance(dust->Position(), {1, height, 0}), 0, 0.0001f);
        // A part that the trigger does not list plays nothing.
        const Vector3 before = dust->Position();
        InvokeMethod(*model, "PlayVFX", {"wing", nullptr});
        EXPECT_EQ(dust->Position(), before);
        model->Destroy();
    }
}

}  // namespace
}  // namespace Taviolo
