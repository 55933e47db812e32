/*
 * Runs the tween builders on real scene objects and reads alpha, scale, position and parent after
 * known waits, then checks the colour helpers on plain values. A tween case makes its target,
 * calls the builder, looks at the state set at once, and lets time pass with Wait before it looks
 * again. The ping cases also collect notes from the completion callbacks, and taking the notes
 * empties them.
 */
#include "app/kit/tween_util.h"

#include "app/kit/common_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "kit_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

class TweenUtilTest : public KitFixture {
protected:
    // The time scale is shared by the whole program, so it is put back here, where even a test
    // that failed halfway passes through.
    ~TweenUtilTest() override { Time::SetScale(1); }

    static float ScaleOf(const Ref<RectTransform>& rect) { return rect->LocalScale().x; }
};

TEST_F(TweenUtilTest, APopInStartsFaintAndSmallAndPlaysWhileTheGameStandsStill) {
    // A null group gives a null sequence, and the next check shows that no tween was started for
    // it either.
    EXPECT_FALSE(TweenUtil::CreatePopInSequence(nullptr));
    EXPECT_THAT(TweenRunner::Playing(), IsEmpty());

    const Ref<CanvasGroup> group = Add<CanvasGroup>({100, 100, 400, 300});
    const Ref<Transform> transform = group->GetTransform();
    // Stays at 0 for the rest of the test, so the tween can reach its end only if it ignores the
    // scale.
    Time::SetScale(0);
    const Ref<TweenSequence> popIn = TweenUtil::CreatePopInSequence(group);
    // The starting values are set while the sequence is built, before a frame has passed, so the
    // group is not seen at full size first.
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(transform->LocalScale().x, 0.8f);
    Wait(0.6f);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(transform->LocalScale().x, 1);

    // Built again on the next show, it starts over.
    popIn->Kill();
    TweenUtil::CreatePopInSequence(group);
    // The first run left the alpha at 1, so a 0 here comes from the builder.
    EXPECT_EQ(group->Alpha(), 0);
    Wait(0.6f);
    EXPECT_EQ(group->Alpha(), 1);
}

TEST_F(TweenUtilTest, AStatRiseRestartedMidwayStartsAgainFromTheBottom) {
    const Ref<Image> label = Add<Image>({600, 500, 200, 40});
    const Ref<Transform> transform = label->GetTransform();
    const float bottom = transform->LocalPosition().y;
    label->GetSceneObject()->SetActive(false);
    const Ref<TweenSequence> rise = TweenUtil::CreateGearStatsEquippedSequence(label);
    Wait(0.5f);
    EXPECT_FALSE(label->GetSceneObject()->IsActiveSelf()) << "it waits to be played";

    rise->Restart();
    Wait(1.0f);
    EXPECT_TRUE(label->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(label->GetColor().a, 1);
    EXPECT_GT(transform->LocalPosition().y, bottom + 50);

    rise->Restart();
    // The restart itself puts alpha and height back. If that waited for the next frame, the label
    // would show once at its old place.
    EXPECT_EQ(label->GetColor().a, 0);
    EXPECT_EQ(transform->LocalPosition().y, bottom);
    Wait(1.0f);
    EXPECT_EQ(label->GetColor().a, 1);
    // Two seconds after the restart the label has faded and hidden itself, though one second after
    // it was still opaque.
    Wait(1.0f);
    EXPECT_EQ(label->GetColor().a, 0);
    EXPECT_FLOAT_EQ(transform->LocalPosition().y, 180);
    EXPECT_FALSE(label->GetSceneObject()->IsActiveSelf());
}

TEST_F(TweenUtilTest, APingPulsesOnTheItemAndIsPutBackOnlyWhenAskedTo) {
    for (const bool autoHide : {false, true}) {
        SCOPED_TRACE(autoHide);
        // Made anew for each round, because without autoHide the marker is left on the item,
        // active, at the end.
        const Ref<RectTransform> home = AddRect({0, 0, 100, 100});
        const Ref<RectTransform> ping = AddRect({10, 10, 40, 40}, home);
        ping->GetSceneObject()->SetActive(false);
        const Ref<RectTransform> item = AddRect({800, 400, 120, 120});
        TweenUtil::CreatePingItemTween(ping, item, 1.5f, 0.2f, 0.1f, 2, autoHide, Note("done"));
        EXPECT_EQ(ping->Parent(), item);
        EXPECT_TRUE(ping->GetSceneObject()->IsActiveSelf());
        EXPECT_EQ(ping->AnchoredPosition(), Vector2());

        // The pulse is at its peak of 1.5 after 0.3 seconds, and by 0.6 it is back at 1 with the
        // callback run once.
        Wait(0.3f);
        EXPECT_FLOAT_EQ(ScaleOf(ping), 1.5f);
        EXPECT_THAT(TakeNotes(), IsEmpty());
        Wait(0.3f);
        EXPECT_FLOAT_EQ(ScaleOf(ping), 1);
        EXPECT_THAT(TakeNotes(), ElementsAre("done"));
        EXPECT_EQ(ping->Parent(), autoHide ? home : item);
        EXPECT_EQ(ping->GetSceneObject()->IsActiveSelf(), !autoHide);
    }
}

// A second ping while the first pulses, as when the player asks for two items quickly: the marker ends at its
// own size, and the first ping's end does not hide it from the second item.
TEST_F(TweenUtilTest, APingStartedWhileAnotherPulsesEndsAtTheMarkersOwnSize) {
    const Ref<RectTransform> home = AddRect({0, 0, 100, 100});
    const Ref<RectTransform> ping = AddRect({10, 10, 40, 40}, home);
    const Ref<RectTransform> first = AddRect({800, 400, 120, 120});
    const Ref<RectTransform> second = AddRect({800, 600, 120, 120});
    TweenUtil::CreatePingItemTween(ping, first, 2.0f, 0.3f, 0.0f, 4, true, Note("first"));
    Wait(0.25f);
    // Makes sure that the marker is enlarged when the second ping starts. Had that ping taken the
    // present scale for the marker's own, it would end above 1.2 instead of at 1.
    EXPECT_GT(ScaleOf(ping), 1.2f);
    TweenUtil::CreatePingItemTween(ping, second, 2.0f, 0.3f, 0.2f, 2, false, Note("second"));
    // The first ping's callback runs within the second call. Its return home and hiding must come
    // before the marker moves to the new item, or they would undo it.
    EXPECT_THAT(TakeNotes(), ElementsAre("first"));
    EXPECT_EQ(ping->Parent(), second);
    EXPECT_TRUE(ping->GetSceneObject()->IsActiveSelf());
    Wait(1.5f);
    EXPECT_THAT(TakeNotes(), ElementsAre("second"));
    EXPECT_FLOAT_EQ(ScaleOf(ping), 1);
    EXPECT_EQ(ping->Parent(), second);
    EXPECT_TRUE(ping->GetSceneObject()->IsActiveSelf());
}

TEST(CommonExtensionsTest, AServerColourIsClampedAndOverridesOnlyWhenItShows) {
    const auto colour = [](int r, int g, int b, float a) {
        Serverproto::Color color;
        color.set_r(r);
        color.set_g(g);
        color.set_b(b);
        color.set_a(a);
        return color;
    };
    // The channels are clamped to 0 to 255 and divided by 255: 300 gives 1, -5 gives 0, and 128
    // gives about 0.502. The alpha is a share already and passes unchanged.
    const Color converted = CommonExtensions::ToColor(colour(300, -5, 128, 0.5f));
    EXPECT_THAT((std::vector{converted.r, converted.g, converted.b, converted.a}),
                ElementsAre(1.0f, 0.0f, FloatNear(0.502f, 0.001f), 0.5f));

    struct Case {
        Serverproto::Color Color;
        bool Defined;
    };
    // A colour counts when a channel and the alpha are both above zero. Opaque black therefore
    // reads as not set, and so does a red of 1 at alpha 0, while the same red at alpha 0.1 counts.
    for (const Case& test : {Case{Serverproto::Color(), false}, Case{colour(0, 0, 0, 1), false},
                             Case{colour(-3, -1, 0, 1), false}, Case{colour(1, 0, 0, 0), false},
                             Case{colour(1, 0, 0, 0.1f), true}, Case{colour(0, 0, 7, 1), true}}) {
        EXPECT_EQ(CommonExtensions::IsClearlyDefined(test.Color), test.Defined)
            << test.Color.ShortDebugString();
    }
}

}  // namespace
}  // namespace Taviolo
