/*
 * Follows the effects around a unit from their colours to the backdrop that shows them. A tweener
 * takes down the look of its parts, then moves its progress between 0 and 1 as init asks, and
 * tints, hides or stops the parts on the way. Further tests cover the fade of an unlocked figure
 * by height, the handler that ties an effect to the card behind a model, and the preview that
 * steps through a list of effects. Time passes only through Run or Step, so each expectation
 * belongs to a known moment of a fade.
 */
#include "units/presentation/vfx_tweener.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/util/engine_util.h"
#include "support/engine/motion_test.h"
#include "support/engine/test_content.h"
#include "units/presentation/unit_material_animator.h"
#include "units/presentation/unit_vfx_handler.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color EMBER{1.0f, 0.4f, 0.1f, 1.0f};
constexpr Color TEAL{0.1f, 0.7f, 0.6f, 1.0f};

/// A tier effect as a template would make it: particles of each kind of first colour and two meshes.
class TierEffect : public Engine::MotionTest {
protected:
    TierEffect() {
        _effect = AddChild("Effect");
        // The effect stays inactive while its parts are added, so that the tweener wakes with all
        // of them in place. Added to an active object, it could wake before the set was complete.
        _effect->SetActive(false);
        _sparks = AddPart<ParticleSystem>("Sparks");
        // The minimum comes first here, while the colour data lists the maximum first.
        _sparks->StartColor = ParticleColor(EMBER, GOLD);
        _sparks->Loop = true;
        _sparks->Rate = 20;
        _glow = AddPart<ParticleSystem>("Glow");
        // A gradient is taken down in a list of its own, apart from the plain colours of the
        // sparks.
        _glow->StartColor = ParticleColor(Curve("0:#fff 1:#ffd45e"));
        _ring = AddPart<MeshRenderer>("Ring");
        _ring->SetSharedMaterial(MaterialWith("_TintColor", TEAL));
        _tweener = _effect->AddComponent<VFXTweener>();
        _effect->SetActive(true);
    }

    template <class T>
    Ref<T> AddPart(std::string name) {
        const Ref<SceneObject> part = SceneObject::Create(std::move(name), _effect->GetTransform());
        return part->AddComponent<T>();
    }

    static Ref<Material> MaterialWith(std::string_view property, Color color) {
        const Ref<Material> material = New<Material>(Shader::UNLIT);
        material->SetColor(property, color);
        return material;
    }

    // Read from the mesh's own material, since the fade is judged by what this one mesh shows and
    // not by the shared material.
    Color RingColor() { return _ring->OwnMaterial()->GetColor("_TintColor"); }

    Ref<SceneObject> _effect;
    Ref<ParticleSystem> _sparks;
    Ref<ParticleSystem> _glow;
    Ref<MeshRenderer> _ring;
    Ref<VFXTweener> _tweener;
};

TEST_F(TierEffect, TakesDownTheLookOfEveryPartAsTheTemplateMadeIt) {
    // Nothing was asked to collect the colours here: the lists are filled by the time the effect
    // has woken.
    const VFXColorData& data = *_tweener->ColorData();
    ASSERT_EQ(data.childParticleColor.size(), 1U);
    EXPECT_EQ(data.childParticleColor[0].particleName, "Sparks");
    // The maximum first, then the minimum.
    EXPECT_THAT(data.childParticleColor[0].particleColor, ElementsAre(GOLD, EMBER));
    ASSERT_EQ(data.childParticleGrradient.size(), 1U);
    EXPECT_EQ(data.childParticleGrradient[0].particleName, "Glow");
    EXPECT_EQ(data.childParticleGrradient[0].particleGradient.size(), 1U);
    ASSERT_EQ(data.childMaterialColors.size(), 1U);
    EXPECT_EQ(data.childMaterialColors[0].meshName, "Ring");
    EXPECT_EQ(data.childMaterialColors[0].materialColor, TEAL);
}

// Which colour property a material is tinted through, and what is taken down without one.
TEST_F(TierEffect, MeshesAreTintedThroughTheFirstColourPropertyTheirMaterialHas) {
    // The order of preference is _TintColor, _BaseColor, _Color, whatever order the properties
    // were set in. In the second case _Color is set first and TEAL is still taken. Without any of
    // them the entry is black, but there is an entry.
    struct Case {
        std::vector<std::pair<std::string, Color>> properties;
        Color taken;
    };
    const Case cases[] = {
        {{{"_Color", GOLD}, {"_BaseColor", EMBER}}, EMBER},
        {{{"_Color", GOLD}, {"_TintColor", TEAL}, {"_BaseColor", EMBER}}, TEAL},
        {{{"_Color", GOLD}}, GOLD},
        {{}, Color::Black()},
    };
    for (const Case& each : cases) {
        const Ref<SceneObject> part = AddChild("Part");
        const Ref<MeshRenderer> mesh = part->AddComponent<MeshRenderer>();
        const Ref<Material> material = New<Material>(Shader::UNLIT);
        // Starts from a material without properties, so that it has just those of the case and the
        // last case has none.
        material->Clear();
        for (const auto& [property, color] : each.properties) {
            material->SetColor(property, color);
        }
        mesh->SetSharedMaterial(material);
        // The data sits on the same object as the mesh, so the object's own renderer is counted
        // and not just those of its children.
        const Ref<VFXColorData> data = part->AddComponent<VFXColorData>();
        data->SerializeVfxProperties();
        ASSERT_EQ(data->childMaterialColors.size(), 1U);
        // The number of properties differs in each case, so it tells which one failed.
        EXPECT_EQ(data->childMaterialColors[0].materialColor, each.taken) << each.properties.size();
        part->Destroy();
    }
}

TEST_F(TierEffect, AnInactivePartIsTakenDownToo) {
    const Ref<SceneObject> hidden = SceneObject::Create("Hidden", _effect->GetTransform());
    hidden->SetActive(false);
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(MaterialWith("_Color", GOLD));
    const Ref<VFXColorData> data = _tweener->ColorData();
    // This is the second collection, after the one made on waking. The two entries are the ring
    // and the hidden part; lists that were added to instead of rebuilt would hold three.
    data->SerializeVfxProperties();
    ASSERT_EQ(data->childMaterialColors.size(), 2U);
    EXPECT_EQ(data->childMaterialColors[1].meshName, "Hidden");
}

TEST_F(TierEffect, FadesInFromNothingToItsLookInTwoAndAHalfSeconds) {
    // The flag gives the direction of the fade: true brings the effect in, false takes it out.
    _tweener->init = true;
    Run(1.25f);
    // Duration is the progress of the fade, not a time. Half of 2.5 seconds gives 0.5, and the
    // ring's alpha, 1 at its full look, stands at 0.5 as well.
    EXPECT_NEAR(_tweener->Duration, 0.5f, 0.02f);
    EXPECT_NEAR(RingColor().a, 0.5f, 0.02f);
    EXPECT_TRUE(_sparks->IsEmitting());

    // Brings the total to 2.75 seconds, past the end of the fade.
    Run(1.5f);
    // The last frame may carry the progress a little beyond 1, so it is not compared for equality.
    EXPECT_GE(_tweener->Duration, 1.0f);
    EXPECT_EQ(RingColor(), TEAL);
    EXPECT_EQ(_sparks->StartColor.Max.ColorAt(0), GOLD);
    EXPECT_EQ(_sparks->StartColor.Min.ColorAt(0), EMBER);
    // A gradient comes back whole.
    EXPECT_TRUE(_glow->StartColor.IsGradient());
}

TEST_F(TierEffect, AFadeOutEndsWithItsMeshesHiddenAndItsParticlesStopped) {
    _tweener->init = true;
    // Longer than the 2.5 seconds of the fade-in, so the way out starts from the full look.
    Run(3.0f);
    _tweener->init = false;
    // About 0.28 of the way out, which is still in its first half.
    Run(0.7f);
    // It keeps its colours for the first half of the way out.
    EXPECT_TRUE(_ring->IsEnabled());
    EXPECT_FALSE(_sparks->IsEmitting());
    EXPECT_LT(_sparks->LifetimeMultiplier, 1.0f);
    // The gradient system does not wait for the second half: its start colour is already clear
    // here.
    EXPECT_EQ(_glow->StartColor.Max.ColorAt(0), Color::Clear());

    // The way out has now taken 2.7 seconds in all, which is more than it needs.
    Run(2.0f);
    EXPECT_LE(_tweener->Duration, 0.0f);
    EXPECT_EQ(RingColor(), Color::Clear());
    EXPECT_FALSE(_ring->IsEnabled());
    // The object stays active, ready to fade in again.
    EXPECT_TRUE(_effect->IsActiveSelf());
    // The simulation may be sped up during the fade, but it must stay within this bound of
    // maxSpeed.
    EXPECT_LE(_sparks->SimulationSpeed, _tweener->maxSpeed * 1.2f);
}

TEST_F(TierEffect, AHiddenMeshComesBackASecondAfterTheEffectIsFullyShownAgain) {
    // Nothing has asked for the effect yet, and a few frames in that state hide the ring. Without
    // this run there would be no hidden mesh to bring back.
    Run(0.1f);
    ASSERT_FALSE(_ring->IsEnabled());
    _tweener->init = true;
    // The fade itself is over after 2.5 seconds, yet the ring is still off.
    Run(2.6f);
    EXPECT_FALSE(_ring->IsEnabled());
    // The total is now 3.7 seconds, past the 3.5 at which the mesh is due: 2.5 for the fade and
    // one more second.
    Run(1.1f);
    EXPECT_TRUE(_ring->IsEnabled());
}

// A quick effect is faded out before the switch that its fade-in asked for is due: the switch must not show
// the mesh of an effect that is gone.
TEST_F(TierEffect, AMeshOfAQuickEffectThatFadedOutStaysHidden) {
    // At this speed the 0.3 seconds given to the way out are enough to finish it, which the
    // assertion below confirms.
    _tweener->speed = 4.0f;
    Run(0.1f);
    _tweener->init = true;
    Run(0.3f);
    _tweener->init = false;
    Run(0.3f);
    ASSERT_LE(_tweener->Duration, 0.0f);
    // Longer than the one second by which a mesh's return is delayed, so the late switch would
    // have come by the end of it.
    Run(2.0f);
    EXPECT_FALSE(_ring->IsEnabled());
}

TEST_F(TierEffect, ParticlesKeepComingWhileFadingOutWhenTheTemplateAsks) {
    // Starts with init set and a duration of 1, fully shown, so the fade-out can begin without
    // waiting for a fade-in. The enable-renderer attribute is what keeps the emission on; the
    // sparks of the fixture, without it, stop.
    const Ref<SceneObject> effect = Engine::Testing::Instantiate(
        R"(<VFXTweener enable-renderer="true" init="true" duration="1"><ParticleSystem loop="true" rate="10"/></VFXTweener>)",
        _root->GetTransform());
    const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>();
    Run(0.2f);
    effect->GetComponent<VFXTweener>()->init = false;
    Run(0.2f);
    EXPECT_TRUE(particles->IsEmissionEnabled);
}

TEST(UnlockFade, FiguresFadeByHeightOnTheirOwnMaterialsAndLeaveTheSharedOneOpaque) {
    Engine::Runtime runtime;
    const Ref<SceneObject> unlock = SceneObject::Create("Unlock");
    const Ref<SceneObject> figure = SceneObject::Create("Figure", unlock->GetTransform());
    const Ref<SkinnedMeshRenderer> skin = figure->AddComponent<SkinnedMeshRenderer>();
    const Ref<Material> shared = New<Material>(Shader::UNIT);
    skin->SetSharedMaterial(shared);
    // The animator sits on the parent and the skin on a child, so it has to reach the renderers
    // below it.
    const Ref<UnitMaterialAnimator> animator = unlock->AddComponent<UnitMaterialAnimator>();
    animator->fadeHeight = 0.75f;
    // A single frame is enough to give the skin its own material and to write the height to it.
    runtime.Step(1.0f / 30);

    // SharedMaterial now returns another object than the one set above: the renderer was given a
    // copy, so the changes below do not reach other users of the shared material.
    const Ref<Material> own = skin->SharedMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Blend(), Material::BlendMode::Transparent);
    EXPECT_EQ(own->RenderQueue(), Material::TRANSPARENT_QUEUE);
    for (const std::string_view keyword :
         {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON", "CUSTOM_FALLOFF"}) {
        EXPECT_TRUE(own->IsKeywordEnabled(keyword)) << keyword;
    }
    EXPECT_EQ(own->GetFloat("_SrcBlend"), 5);
    EXPECT_EQ(own->GetFloat("_DstBlend"), 10);
    // Depth is still written although the material blends as a transparent one.
    EXPECT_EQ(own->GetFloat("_ZWrite"), 1);
    EXPECT_EQ(own->GetFloat("_UseFallOffFade"), 1);
    // This value follows fadeHeight, while the two limits below do not come from anything the test
    // sets.
    EXPECT_EQ(own->GetFloat("_fallOffPosition"), 0.75f);
    EXPECT_EQ(own->GetFloat("_fallOffMaxHeight"), -1.0f);
    EXPECT_EQ(own->GetFloat("_fallOffMinHeight"), 0.3f);

    animator->fadeHeight = 1.5f;
    runtime.Step(1.0f / 30);
    // Read from the material taken after the first step, so the later height must go to the same
    // copy and not to a new one.
    EXPECT_EQ(own->GetFloat("_fallOffPosition"), 1.5f);
    EXPECT_EQ(shared->Blend(), Material::BlendMode::Opaque);
    EXPECT_FALSE(shared->IsKeywordEnabled("CUSTOM_FALLOFF"));
    EXPECT_FALSE(shared->HasProperty("_UseFallOffFade"));
}

/// The backdrop behind a showroom's model, with the spells' effect.
class Backdrop : public Engine::MotionTest {
protected:
    Backdrop() {
        Engine::Testing::UseTheme();
        // The handler's references point to objects by name, so the names in the markup have to
        // match them. The spell's effect starts inactive, and the clear default colour is what the
        // card is expected to glow with when no effect is shown.
        _backdrop = Engine::Testing::Instantiate(R"(
            <Object with="UnitVfxHandler" UnitVfxHandler.unit-marker="#Marker" UnitVfxHandler.b-g-card-mesh="#Card"
                    UnitVfxHandler.platform-mesh="#Platform" UnitVfxHandler.arcane-circle="#Circle"
                    UnitVfxHandler.u-i-b-g="#Glow" UnitVfxHandler.spell-vfx="#Spell" UnitVfxHandler.default-color="#00000000">
              <Model name="Card" mesh="quad" position="0 1 2" material="lit"/>
              <Model name="Platform" mesh="disc" material="lit"/>
              <Canvas render-mode="WorldSpace" size="100 100">
                <Image name="Glow" sprite="glow"/>
                <RawImage name="Circle"/>
              </Canvas>
              <Object name="Marker"/>
              <VFXTweener name="Spell" card-color="#b380ff66" active="false"><ParticleSystem loop="true"/></VFXTweener>
            </Object>)",
                                                 _root->GetTransform());
        _handler = _backdrop->GetComponent<UnitVfxHandler>();
        _card = EngineUtil::FindNestedChild(_backdrop->GetTransform(), "Card");
        _spell = EngineUtil::FindNestedChild(_backdrop->GetTransform(), "Spell")->GetSceneObject();
        // One frame, so that the components have started before a test reads the card.
        Run(FRAME_S);
    }

    Color CardGlow() const {
        // The property name has to be spelled exactly as it is here, since it is looked up by its
        // text.
        return _card->GetComponent<MeshRenderer>()->OwnMaterial()->GetColor("_EmmisiveColor");
    }

    Ref<SceneObject> _backdrop;
    Ref<UnitVfxHandler> _handler;
    Ref<Transform> _card;
    Ref<SceneObject> _spell;
};

TEST_F(Backdrop, WithoutAnEffectOnlyTheCardBobs) {
    const Vector3 scale = _card->LocalScale();
    const Vector3 place = _card->LocalPosition();
    Run(2.0f);
    // The card is posed only 15 times a second, on the ticks of the real clock, which a run of earlier tests
    // may have moved: it is judged on a frame that posed it.
    constexpr float CARD_POSES_A_SECOND = 15.0f;
    // Gives the clock up to four more frames to reach a tick. The assertion below stops the test
    // if none of them was one.
    for (int frame = 0; frame < 4 && !Time::IsTickOf(CARD_POSES_A_SECOND); ++frame) {
        Run(FRAME_S);
    }
    ASSERT_TRUE(Time::IsTickOf(CARD_POSES_A_SECOND));
    EXPECT_EQ(CardGlow(), Color::Clear());
    EXPECT_EQ(_card->LocalScale(), scale);
    EXPECT_NE(_card->LocalPosition(), place);
    // The card's height in the markup is 1, and the sine moves it by half a unit either way,
    // between 0.5 and 1.5.
    EXPECT_NEAR(_card->LocalPosition().y, 1.0f + std::sin(Time::NowS()) * 0.5f, 0.001f);
}

TEST_F(Backdrop, TheSpellsEffectFadesInAndThePulseFollowsItsProgress) {
    const Vector3 scale = _card->LocalScale();
    // The effect is active and told to fade in within the call itself, before any frame has run.
    _handler->LoadVfxForSpell(true);
    const Ref<VFXTweener> spell = _spell->GetComponent<VFXTweener>();
    EXPECT_TRUE(_spell->IsActiveSelf());
    EXPECT_TRUE(spell->init);
    Run(0.25f);
    // The pulse has hardly started while the effect is still faint.
    EXPECT_LT(_card->LocalScale().x, scale.x * 1.001f);

    float widest = 0.0f;
    Color brightest;
    // The moment of the peak is not fixed, so the frames are watched for the widest card, and its
    // glow is taken from that same frame.
    for (int frame = 0; frame < 8 * 32; ++frame) {
        Run(FRAME_S);
        if (_card->LocalScale().x > widest) {
            widest = _card->LocalScale().x;
            brightest = CardGlow();
        }
    }
    EXPECT_NEAR(widest, scale.x * 1.05f, 0.001f);
    // The effect's card colour has more blue (ff) than green (80), so the glow at the peak must
    // show the same balance.
    EXPECT_GT(brightest.b, brightest.g);
    // After the pulse the card rests dimmed to a third of the effect's colour, at its own size.
    EXPECT_NEAR(CardGlow().b, spell->CardColor.b * 0.3f, 0.01f);
    EXPECT_NEAR(_card->LocalScale().x, scale.x, 0.001f);

    _handler->LoadVfxForSpell(false);
    EXPECT_FALSE(_spell->IsActiveSelf()) << "at once, without a fade";
}

TEST_F(Backdrop, AnEmptyUnlockEffectPlaysNothing) {
    _handler->PlayUnlockVfx("");
    Run(0.1f);
    // The marker has no children in the markup, so the count shows whether the call put anything
    // under it.
    EXPECT_EQ(EngineUtil::FindNestedChild(_backdrop->GetTransform(), "Marker")->ChildCount(), 0);
}

// The artists' preview: nothing moves until a tier is chosen; each step of its button fades the next effect
// in and the one before out, and from the last it comes back to the first.
TEST_F(Backdrop, TheArtistsPreviewStepsThroughItsEffects) {
    const Ref<SceneObject> preview = Engine::Testing::Instantiate(R"(
        <Object with="ToggleTier" ToggleTier.b-g-card-mesh="#Card" ToggleTier.platform-mesh="#Platform"
                ToggleTier.arcane-circle="#Circle" ToggleTier.u-i-b-g="#Glow">
          <Model name="Card" mesh="quad" material="lit"/>
          <Model name="Platform" mesh="disc" material="lit"/>
          <Canvas render-mode="WorldSpace" size="100 100"><Image name="Glow" sprite="glow"/><RawImage name="Circle"/></Canvas>
          <VFXTweener name="First" active="false"><ParticleSystem loop="true"/></VFXTweener>
          <VFXTweener name="Second" active="false"><ParticleSystem loop="true"/></VFXTweener>
        </Object>)",
                                                                  _root->GetTransform());
    const Ref<ToggleTier> toggle = preview->GetComponent<ToggleTier>();
    const Ref<SceneObject> first =
        EngineUtil::FindNestedChild(preview->GetTransform(), "First")->GetSceneObject();
    const Ref<SceneObject> second =
        EngineUtil::FindNestedChild(preview->GetTransform(), "Second")->GetSceneObject();
    // The order of this list is the order in which the button steps through the effects.
    toggle->UnitTierVFX = {first, second};
    const Ref<Transform> card = EngineUtil::FindNestedChild(preview->GetTransform(), "Card");
    const Vector3 place = card->LocalPosition();
    Run(0.5f);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(card->LocalPosition(), place) << "not even the bobbing";

    const auto shown = [&](const Ref<SceneObject>& effect) {
        // An effect on its way out may still be active, so being shown is judged by the direction
        // of its fade and not by its active state.
        return effect->GetComponent<VFXTweener>()->init;
    };
    toggle->tempButton();
    // The button's choice is judged after one frame, which gives the preview the chance to act on
    // it.
    Run(FRAME_S);
    EXPECT_EQ(toggle->loadTier, 0);
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_TRUE(shown(first));
    toggle->tempButton();
    Run(FRAME_S);
    EXPECT_TRUE(second->IsActiveSelf());
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(second));
    toggle->tempButton();
    Run(FRAME_S);
    // With two effects, three presses choose 0, 1 and then 0 again.
    EXPECT_EQ(toggle->loadTier, 0) << "from the last back to the first";
    EXPECT_TRUE(shown(first));
    EXPECT_FALSE(shown(second));
}

}  // namespace
}  // namespace Taviolo
