/*
 * Tries the widgets on a live canvas: their texts over time, the meshes they build, their layout
 * and the pictures they draw. A test places a widget from markup, or adds a bar with a known
 * sprite, moves time on and then reads text, vertices, positions, pixels or render counters. Time
 * comes from several sources: frames stepped through the fixture, a clock set by hand for
 * countdowns, and ticks that a test calls itself. Particle flights are compared as two pictures of
 * one system at the same age, drawn in two ways.
 */
#include "engine/animation/particles/particle_system.h"
#include "engine/core/lists.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "engine/render/material.h"
#include "engine/render/render_counters.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/widgets/animated_gradient_effect_controller.h"
#include "framework/widgets/carousel.h"
#include "framework/widgets/double_filled_image.h"
#include "framework/widgets/particle.h"
#include "framework/widgets/particle_flyup.h"
#include "framework/widgets/safe_area.h"
#include "framework/widgets/sliced_filled_image.h"
#include "framework/widgets/tally_label.h"
#include "framework/widgets/timer_label.h"
#include "support/allocation_count.h"
#include "support/engine/pictures.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Widgets : public ScreenFixture {
protected:
    template <class T>
    Ref<T> Place(std::string_view xml) {
        Testing::UseTheme();
        const auto object = Testing::Instantiate(xml, _canvas->GetTransform());
        Step();
        return object->GetComponentInChildren<T>();
    }

    /// 100 by 100 from its own origin, with a sprite of 40 whose border is 10.
    template <class T>
    Ref<T> AddBar() {
        const Ref<T> bar = Add<T>({0, 0, 100, 100});
        bar->GetRectTransform()->SetPivot({0, 0});
        bar->SetSprite(New<Sprite>(Texture::White(), Vector2{40, 40}, Edges{10, 10, 10, 10}));
        return bar;
    }

    /// The least and the greatest x of a mesh, and its u at those two.
    static auto Spans(float left, float right, float leftU, float rightU) {
        // The mesh must have vertices, as the minmax of an empty range is undefined; empty meshes
        // are checked by their vertices instead. One vertex stands for all at its x, so u has to
        // depend on x alone.
        const auto span = [](const UiMesh& mesh) {
            const auto [min, max] = std::ranges::minmax(
                mesh.vertices, {}, [](const UiVertex& vertex) { return vertex.position.x; });
            return std::vector{min.position.x, max.position.x, min.uv.x, max.uv.x};
        };
        return testing::ResultOf(span, testing::Pointwise(FloatNear(1e-3f), {left, right, leftU, rightU}));
    }
};

TEST_F(Widgets, ATallyWaitsCountsAndEndsOnItsValue) {
    const auto label = Place<TallyLabelUnsigned>(R"(<Label with="TallyLabelUnsigned"/>)");
    label->SetEaseFunction(&EaseUtil::EaseInOutSine);
    label->SetTallyValues(5000, 1000);
    label->Tally(0.5f);
    Wait(0.25f);
    EXPECT_EQ(label->Text(), "5,000");
    Wait(0.75f);
    // Half a second of counting has followed the half second of delay, so the curve is near its
    // middle, 3,000. The bounds are compared as text, which orders these numbers rightly because
    // all have four digits and a comma in the same place.
    EXPECT_THAT(label->Text(), testing::AllOf(testing::Gt("2,500"), testing::Lt("3,500")));
    EXPECT_TRUE(label->IsTallying());
    Wait(0.6f);
    EXPECT_EQ(label->Text(), "1,000");
    EXPECT_FALSE(label->IsTallying());

    label->SetDenominator(50);
    label->SetTallyValues(0, 40);
    // Sample takes the share of the way as it is: 0.26 * 40 = 10.4 is shown as 10, where the sine
    // curve set above would give about 6.
    label->Sample(0.26f);
    EXPECT_EQ(label->Text(), "10 / 50");
    label->FastForward();
    EXPECT_EQ(label->Text(), "40 / 50");
}

// A countdown is current as of its last tick: it writes while its label shows, records the time while it is
// hidden, and expires only once the clock is past its moment.
TEST_F(Widgets, ACountdownExpiresAfterItsMomentAndRecordsTheTimeWhileHidden) {
    // This clock moves when it is told to, so the countdown can be looked at exactly on its moment
    // and then one second past it.
    SteppedClock clock;
    const auto label = Place<Label>("<Label/>");
    const auto timer = New<TimerLabel>(label, Get<LocalizationManager>());
    EXPECT_TRUE(timer->HasExpired()) << "no moment set is the earliest one";
    EXPECT_FALSE(timer->HasExpiredRecently());

    const DateTime end = Clock::UtcNow() + TimeSpan::FromMinutes(90);
    timer->SetExpireTimeUtc(end);
    timer->TickUpdate();
    EXPECT_EQ(label->Text(), "1H 30M");
    label->SetText("written over");
    timer->SetExpireTimeUtc(end);
    timer->TickUpdate();
    EXPECT_EQ(label->Text(), "1H 30M") << "the same moment set again is written again";

    timer->Show(false);
    clock.Advance(TimeSpan::FromMinutes(90));
    timer->TickUpdate();
    EXPECT_FALSE(timer->IsVisible());
    EXPECT_FALSE(timer->HasExpired()) << "at its moment, not yet past it";
    EXPECT_EQ(timer->TimeRemaining(), TimeSpan::Zero());
    EXPECT_EQ(label->Text(), "1H 30M") << "a hidden countdown writes nothing";
    clock.Advance(TimeSpan::FromSeconds(1));
    timer->TickUpdate();
    EXPECT_TRUE(timer->HasExpiredRecently());
    // Shown again, the expired countdown clears its label on the next tick instead of leaving the
    // last time it wrote.
    timer->Show(true);
    timer->TickUpdate();
    EXPECT_EQ(label->Text(), "");

    // A clock set back makes it count again; the end of the era is as far as it counts.
    clock.SetUtcNow(end - TimeSpan::FromSeconds(42));
    timer->TickUpdate();
    EXPECT_EQ(label->Text(), "42S");
    timer->SetExpireTimeUtc(DateTime::Max());
    timer->TickUpdate();
    EXPECT_EQ(label->Text(), "999D 23H");

    const auto alone = New<TimerLabel>(nullptr, Get<LocalizationManager>());
    alone->Show(true);
    // Without a label there is nothing to show on: Show(true) leaves the countdown invisible, and
    // the tick has to bear the null.
    alone->TickUpdate();
    EXPECT_FALSE(alone->IsVisible());
}

TEST_F(Widgets, TheCensusOfCountdownsHoldsThoseGivenAMomentWhileTheyLive) {
    const auto label = Place<Label>("<Label/>");
    auto counting = New<TimerLabel>(label, Get<LocalizationManager>());
    const auto waiting = New<TimerLabel>(label, Get<LocalizationManager>());
    EXPECT_THAT(TimerLabel::Census(), testing::IsEmpty()) << "a countdown with no moment counts nothing";
    counting->SetExpireTimeUtc(Clock::UtcNow() + TimeSpan::FromMinutes(5));
    counting->SetExpireTimeUtc(Clock::UtcNow() + TimeSpan::FromMinutes(9));
    ASSERT_EQ(TimerLabel::Census().size(), 1u) << "a moment set again is the same countdown";
    EXPECT_EQ(TimerLabel::Census().front()->CountsOn(), label);
    // The census does not keep its countdowns alive: with this reference dropped, a collection
    // ends the countdown and the list loses it. The other one is still held but never had a
    // moment.
    counting = nullptr;
    Engine::CollectGarbage();
    EXPECT_THAT(TimerLabel::Census(), testing::IsEmpty());
}

TEST_F(Widgets, ASlicedBarSqueezesItsMiddleAndCropsItsBorder) {
    const auto bar = AddBar<SlicedFilledImage>();
    EXPECT_EQ(bar->CurrentMesh().vertices.size(), 9u * 4);
    bar->SetFillAmount(0.5f);
    // The left border keeps its 10 units and the whole middle, u 0.25 to 0.75, is squeezed into x
    // 10 to 50, with none of the right border shown. A plain crop at 50 would end at u 0.5.
    EXPECT_THAT(bar->CurrentMesh(), Spans(0, 50, 0, 0.75f));
    bar->SetFillAmount(0.05f);
    // Five units hold half of the left border, which is cropped and not squeezed: u ends at 5 / 40
    // = 0.125. Filled from the other side, the same piece starts at 1 - 0.125 = 0.875.
    EXPECT_THAT(bar->CurrentMesh(), Spans(0, 5, 0, 0.125f));
    bar->SetFillOrigin(1);
    EXPECT_THAT(bar->CurrentMesh(), Spans(95, 100, 0.875f, 1));
    bar->SetFillAmount(0);
    EXPECT_TRUE(bar->CurrentMesh().vertices.empty());

    // The fill amount is still 0 here, yet a method that the bar does not support draws it whole
    // and logs one error.
    bar->SetFillMethod(Image::FillMethod::Radial360);
    EXPECT_THAT(bar->CurrentMesh(), Spans(0, 100, 0, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre("Unsupported mode for SlicedFilledImage fill type"));
}

TEST_F(Widgets, ADoubleFilledImageShowsTheBandBetweenItsAmounts) {
    const auto bar = AddBar<DoubleFilledImage>();
    bar->SetFillAmount(0.8f);
    bar->SetReverseFillAmount(0.3f);
    EXPECT_THAT(bar->CurrentMesh(), Spans(30, 80, 0.3f, 0.8f));
    bar->SetFillOrigin(1);
    // Filling from the other end mirrors the band: 1 - 0.8 = 0.2 to 1 - 0.3 = 0.7. The amount of 0
    // set next lies below the reverse amount of 0.3 and gives no mesh, rather than a reversed
    // band.
    EXPECT_THAT(bar->CurrentMesh(), Spans(20, 70, 0.2f, 0.7f));
    bar->SetFillAmount(0);
    EXPECT_TRUE(bar->CurrentMesh().vertices.empty());
}

// A health bar's heal band and its fill are empty as the fight loads, and show first in the middle of it.
TEST_F(Widgets, ABarThatIsEmptyAtFirstFillsWithoutAllocating) {
    const auto check = [](const Ref<Image>& bar, std::string_view name) {
        bar->SetFillAmount(0);
        EXPECT_TRUE(bar->CurrentMesh().vertices.empty()) << name;
        bar->SetFillAmount(1);
        // Counting starts once the amount is set, so it covers the building of the full mesh
        // alone. Whatever room its vertices need must be there by now, although the last mesh was
        // empty.
        const int64_t before = AllocationCount();
        EXPECT_FALSE(bar->CurrentMesh().vertices.empty()) << name;
        EXPECT_EQ(AllocationCount(), before) << name;
    };
    check(AddBar<DoubleFilledImage>(), "double filled");
    check(AddBar<SlicedFilledImage>(), "sliced filled");
}

TEST_F(Widgets, ADotSelectsItselfInItsOwnCarouselOnly) {
    const auto carousel = Place<Carousel>(R"(<Dots anchor="top"/>)");
    const auto other = Place<Carousel>(R"(<Dots anchor="bottom"/>)");
    for (const auto& each : {carousel, other}) {
        each->Initialize(Dependencies());
        each->SetCount(5);
        // Going from five to three must take two dots out of the tree, as the tap and the checks
        // below use the last dot found as the third.
        each->SetCount(3);
        each->SetSelectedIndex(0);
    }
    Step();
    _user.Tap(carousel->GetComponentsInChildren<CarouselPip>().back());

    const auto selection = [](const Ref<Carousel>& dots) {
        return Lists::Transform(dots->GetComponentsInChildren<CarouselPip>(), [](const auto& pip) {
            return pip->GetTransform()->Find("Selected")->GetSceneObject()->IsActiveSelf();
        });
    };
    EXPECT_THAT(selection(carousel), ElementsAre(false, false, true));
    EXPECT_THAT(selection(other), ElementsAre(true, false, false));
}

TEST_F(Widgets, ACircleRunsClockwiseFromTheTop) {
    const auto circle =
        Place<RectTransform>(R"(<CircleLayoutGroup anchor="0 0" pivot="center" at="100 100" size="200">
        <Rect size="10"/> <Rect active="false"/> <Rect size="10" copies="3"/>
    </CircleLayoutGroup>)");
    // The circle has radius 100 around (100, 100). The inactive child takes no place, so four
    // remain at quarter turns: the first centred on (100, 200), the next on (200, 100), with each
    // corner half of 10 further left and down.
    EXPECT_TRUE(LiesAt(circle->GetChild(0), {95, 195, 10, 10}));
    EXPECT_TRUE(LiesAt(circle->GetChild(2), {195, 95, 10, 10}));
}

TEST_F(Widgets, AShineSweepsTwiceAfterItsPause) {
    const auto controller = Get<AnimatedGradientEffectController>();
    controller->Initialize();
    const auto button = Place<Graphic>(R"(<Button style="primary shine"/>)");
    const auto tickFor = [&](float seconds) {
        // Whole frames are stepped, so a wait can overrun by up to a frame; the times below leave
        // room for that.
        for (float passed = 0; passed < seconds; passed += Time::DeltaS()) {
            Step();
            controller->TickUpdate();
        }
    };
    tickFor(2.9f);
    EXPECT_FALSE(button->GetMaterial());
    tickFor(0.26f);
    const Ref<Material> material = button->GetMaterial();
    // The colour is kept now because the second sweep changes the same material: about 3.46 s in,
    // its end colour is what the start colour was in the first sweep.
    const Color start = material->GetColor("_GradientStartColor");
    EXPECT_NEAR(material->GetFloat("_Offset"), 0, 0.25);
    tickFor(0.3f);
    EXPECT_EQ(material->GetColor("_GradientEndColor"), start);
    tickFor(0.3f);
    EXPECT_FALSE(button->GetMaterial());

    button->GetSceneObject()->DestroyNow();
    // This is long enough for the pause to run out once more, so the controller reaches the time
    // of its next shine with the button gone.
    tickFor(3.2f);
}

TEST_F(Widgets, TheSafeAreaFollowsTheScreenOnPhonesOnly) {
    const auto area = Place<SafeArea>("<SafeArea/>");
    Screen::SetSafeAreaInsets(120, 0, 0, 80);
    Step();
    // Taking 120 off the left and 80 off the top leaves 1800 by 1000 of a canvas of 1920 by 1080;
    // y stays 0, as it counts from the bottom.
    EXPECT_TRUE(LiesAt(area, {120, 0, 1800, 1000}));

    const PlatformKind platform = std::exchange(Application::Profile().Platform, PlatformKind::Editor);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Step();
    EXPECT_TRUE(LiesAt(area, {120, 0, 1800, 1000}));
    Application::Profile().Platform = platform;
}

TEST_F(Widgets, NestedParticlesShareTheScaleOfTheirRoot) {
    const auto root =
        Place<Particle>(R"(<Particles><Particles speed="0" start-size="10" trail="0.1"/></Particles>)");
    const auto child = root->GetTransform()->GetChild(0)->GetComponent<Particle>();
    root->SetScale(3);
    child->GetParticleSystem()->Emit(1);
    Step();
    // With no speed the particle stays on its origin, and its size of 10 times the root's 3 spans
    // -15 to 15.
    EXPECT_THAT(child->BakedMesh(), Spans(-15, 15, 0, 1));
    EXPECT_TRUE(child->GetTransform()->Find("[UiParticle] Trail")->GetComponent<Particle>()->IsEnabled());

    child->SetIgnoreParent(true);
    EXPECT_EQ(child->Scale(), 1);
    child->SetIgnoreParent(false);
    EXPECT_FALSE(child->IsRoot());
    root->SetEnabled(false);
    // With the particle above it disabled, the child has no root to follow and becomes its own.
    EXPECT_TRUE(child->IsRoot());
}

// Particles that fly by themselves are moved by the canvas's vertex program, and show what the same baked
// on the CPU show, at every age: an attractor that pulls with no force keeps them baked, flying as before.
// Once they are born, a frame sends the driver nothing as they fly.
TEST_F(Widgets, ParticlesMovedByTheVertexProgramLookAsTheBakedOnesDo) {
    struct Case {
        std::string_view name;
        std::string_view xml;
    };
    const std::vector<Case> cases{
        {"straight", R"(<Particles anchor="center" bursts="14" shape="circle" radius="60" speed="80..240"
                         lifetime="1.6" start-size="18..40" start-color="#ff8040..#40c0ff"/>)"},
        {"turning and fading",
         R"(<Particles anchor="center" bursts="14" shape="circle" radius="40" speed="60..200" lifetime="1..1.6"
                       start-size="24..44" start-rotation="0..90" spin="-120..200" size-over-life="0:0.5 1:1.5"
                       color-over-life="0:#fff 0.5:#ff8 1:#f000" start-color="#ffe98a..#8fd8ff"/>)"},
        {"falling", R"(<Particles anchor="center" at="0 200" bursts="14" shape="circle" speed="120..340"
                        gravity="160" drag="0.5" lifetime="1.4" start-size="16..30" start-color="#f80"/>)"},
        // Its group moves and fades it between the pictures.
        {"in a group", R"(<Rect with="CanvasGroup" anchor="center" size="10 10">
                            <Particles bursts="14" shape="circle" radius="40" speed="60..160" lifetime="1.6"
                                       start-size="20..36" start-color="#8fd8ff"/>
                          </Rect>)"},
    };
    // The baked ones fly by steps, which stray from the exact flight under gravity and drag by a share of a
    // step: fine steps keep that under a pixel.
    constexpr float STEP_S = 1.0f / 480;
    // At 1/480 s a step, eight steps make a frame of 1/60 s.
    constexpr int STEPS_A_FRAME = 8;
    const Ref<Transform> pullsWithNoForce = AddRect({0, 0, 10, 10});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto particle = Place<Particle>(each.xml);
        const Ref<ParticleSystem> system = particle->GetParticleSystem();
        system->Play();
        _runtime.Step(STEP_S);
        // The newborn particles may be sent to the driver with this picture; the frames whose
        // uploads are counted come after it.
        TakeScreenshot();
        ASSERT_TRUE(particle->IsDrawnAsSprites());
        float age = STEP_S;
        for (const float shownAt : {0.05f, 0.4f, 0.9f, 1.3f}) {
            for (int step = 1; age < shownAt; ++step, age += STEP_S) {
                _runtime.Step(STEP_S);
                if (step % STEPS_A_FRAME == 0) {
                    TakeScreenshot();
                    EXPECT_EQ(RenderStats::LastFrame().bufferUploads, 0) << age;
                    EXPECT_EQ(RenderStats::LastFrame().textureUploads, 0) << age;
                }
            }
            ASSERT_GT(system->ParticleCount(), 0);
            if (const Ref<CanvasGroup> group = particle->GetComponentInParent<CanvasGroup>()) {
                group->SetAlpha(1.2f - shownAt / 2);
                group->GetComponent<RectTransform>()->SetAnchoredPosition({shownAt * 300, -shownAt * 100});
                // A step of no time takes in the new alpha and position without ageing the
                // particles. The switches of the attractor below use it too, so that both pictures
                // show the same moment.
                _runtime.Step(0);
            }
            const Bitmap moved = TakeScreenshot();
            system->Attractor = pullsWithNoForce;
            _runtime.Step(0);
            ASSERT_FALSE(particle->IsDrawnAsSprites());
            const Bitmap baked = TakeScreenshot();
            system->Attractor = nullptr;
            _runtime.Step(0);
            ASSERT_TRUE(particle->IsDrawnAsSprites());

            // Colours are rounded once on the CPU, and the curves over a life are sampled for the program,
            // which may tell a few levels apart.
            constexpr int LEVELS_APART = 6;
            const int covered = CountCoveredPixels(baked);
            // Two empty pictures would agree as well, hence the floor on covered pixels. Half a
            // percent may differ: of 2,000 covered pixels, 10.
            EXPECT_GT(covered, 500) << shownAt;
            EXPECT_LE(CountDifferencesAwayFromEdges(moved, baked, 1, LEVELS_APART), covered / 200)
                << shownAt << " of " << covered;
        }
        particle->GetSceneObject()->DestroyNow();
    }
}

// Particles that fly by themselves are drawn in their place among the canvas's batches. What is drawn after
// them clear of all that they can reach, and anything while they are idle, is drawn with what came before
// them in one call; what they can reach stays drawn over them.
TEST_F(Widgets, WhatParticlesCannotReachIsDrawnWithWhatCameBeforeThem) {
    struct Case {
        std::string_view name;
        std::string_view laterPanel;
        /// The calls that the sprites and the later panel add, playing, to those of the idle canvas.
        int64_t addedWhilePlaying;
    };
    // The sprites reach about 10 + 40 * 0.5 + 5 = 35 units from their centre, far short of a panel
    // at (600, 300). That panel shares the first one's call, so the sprites add one. A panel over
    // them must be drawn after them in a call of its own, which makes two.
    const std::vector<Case> cases{
        {"far from them", R"(at="600 300")", 1},
        {"over them", R"(at="-600 -300")", 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string xml = std::string(R"(<Rect anchor="fill">
            <Image sprite="panel radius=8" anchor="center" at="-600 300" size="200 100"/>
            <Particles anchor="center" at="-600 -300" bursts="14" shape="circle" radius="10" speed="40"
                       lifetime="0.5" start-size="10" start-color="#ff8040"/>
            <Image sprite="panel radius=8" anchor="center" )") +
                                std::string(each.laterPanel) + R"( size="200 100"/>
          </Rect>)";
        const auto particle = Place<Particle>(xml);
        const Ref<ParticleSystem> system = particle->GetParticleSystem();
        Step();
        TakeScreenshot();
        const int64_t idle = RenderStats::LastFrame().drawCalls;
        ASSERT_TRUE(particle->IsDrawnAsSprites());

        system->Play();
        Step();
        TakeScreenshot();
        ASSERT_GT(system->ParticleCount(), 0);
        EXPECT_EQ(RenderStats::LastFrame().drawCalls, idle + each.addedWhilePlaying);
        particle->GetTransform()->Parent()->GetSceneObject()->DestroyNow();
        Step();
        TakeScreenshot();
        // What is drawn without the panels gives the base to count from, so the check holds
        // whatever else the canvas draws.
        const int64_t empty = RenderStats::LastFrame().drawCalls;
        EXPECT_EQ(idle, empty + 1) << "idle, both panels are drawn in one call";
    }
}

TEST_F(Widgets, AFlyupThinsOutLargeCountsAndEndsAtItsTarget) {
    const auto flyup = Place<ParticleFlyup>("<Flyup/>");
    const auto system = flyup->GetComponent<ParticleSystem>();
    flyup->FlyTo({1800, 1000, 0}, {200, 100, 0}, 100);
    // A count of 100 is flown one for one over three bursts, with the remainder in the first: 34 +
    // 33 + 33.
    EXPECT_THAT(Lists::Transform(system->Bursts.All, &ParticleBurst::Cycles), ElementsAre(34, 33, 33));
    // The first flight is stopped so that its particles do not mix with the count of the next.
    flyup->Stop();

    flyup->FlyTo({1800, 1000, 0}, {200, 100, 0}, 200);
    Wait(0.4f);
    EXPECT_EQ(system->ParticleCount(), 148);
    Wait(2);
    // About 2.4 s have passed since the start, so arriving has ended them and not their age.
    EXPECT_FALSE(flyup->IsPlaying()) << "they would live for 3 s had they not arrived";
}

}  // namespace
}  // namespace Taviolo
