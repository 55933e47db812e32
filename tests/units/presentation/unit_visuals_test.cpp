/*
 * Checks two ways in which a unit's model drives its visuals: a sequence copied from the model by
 * the factory, and animator states that switch parts on entry. Both tests build their model from
 * markup. The sequence test uses a step that records the container it holds when it is
 * initialized, in a static list that the fixture clears before each test.
 */
#include "app/kit/sequences/di_container_sequence_action.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/di/container.h"
#include "support/engine/motion_test.h"
#include "support/engine/test_content.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

/// A step of a sequence that needs the services of the screen that plays it. It notes what it was given by
/// the time it initializes.
class ServicesNote final : public Tessark::Sequencer::ASequenceAction, public IDiContainerSequenceAction {
public:
    // Static because the steps are created from markup and the test holds no reference to them.
    static inline std::vector<Container*> s_containersAtInitialize;

    void SetDiContainer(const Ref<Container>& container) override { _container = container; }
    void Initialize(const Tessark::Sequencer::BindingList&) override {
        // A container that came after Initialize would leave a null here, so the list shows the
        // order of the two calls.
        s_containersAtInitialize.push_back(_container.Get());
    }

private:
    void InternalPlay() override {}

    Ref<Container> _container;
};

// Lets the markup below create the step by its name.
REGISTER_TYPE(ServicesNote);

namespace {

using Engine::MotionTest;
using testing::ElementsAre;

class UnitVisuals : public MotionTest {
protected:
    UnitVisuals() {
        Engine::Testing::UseTheme();
        ServicesNote::s_containersAtInitialize.clear();
    }
};

TEST_F(UnitVisuals, AModelsOwnSequenceHasItsStepsGivenTheScreensServicesFirst) {
    const Ref<SceneObject> model = Engine::Testing::Instantiate(R"(
        <Object with="UnitVisualRefComponent" death-visual="#Fall">
          <Object name="Fall" with="UnitVisualSequencer">
            <sequence><Sequence><ServicesNote/><ServicesNote/></Sequence></sequence>
          </Object>
        </Object>)");
    const Ref<Container> services = New<Container>();
    const auto factory = New<UnitVisualSequencerFactory>();
    factory->Initialize(nullptr, services, {});

    const Ref<UnitVisualSequencer> copy =
        factory->InstantiateVisualSequencer(UnitVisualSequencerType::Death, model->GetTransform());

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform()->Parent(), model->GetTransform());
    // One entry for each of the two steps. Initializing the model's own sequence besides the copy
    // would have added more.
    EXPECT_THAT(ServicesNote::s_containersAtInitialize, ElementsAre(services.Get(), services.Get()));
}

// A hook's kind may be written as a number; one that names no kind leaves the part as it was.
TEST_F(UnitVisuals, AStateHookActsOnAPartOnlyForAKindItKnows) {
    struct Case {
        int kind;
        bool startsOn;
    };
    // Kind 0 switches a part on and kind 1 switches it off. Kind 2 is the unknown one, so it is
    // tried from both starting states.
    for (const Case& given : {Case{0, false}, Case{1, true}, Case{2, true}, Case{2, false}}) {
        SCOPED_TRACE(
            fmt::format("kind {} on a part that starts {}", given.kind, given.startsOn ? "on" : "off"));
        // Placeholder {0} gives both hooks the same kind, and {1} gives both parts the same
        // starting state, so one expectation serves for the two.
        const Ref<SceneObject> model = Engine::Testing::Instantiate(fmt::format(R"(
            <Animator with="SubObjectRefComponent">
              <references id="cape" object="#Cape"/>
              <references id="dust" object="#Dust"/>
              <controller name="Poses">
                <State name="idle"><Transition to="pose" when="posing"/></State>
                <State name="pose">
                  <VfxSetActive target-sub-obj-id="cape" behaviour-type="{0}" execute-on-enter="true"/>
                  <VfxBehaviour vfx-sub-obj-id="dust" behaviour-type="{0}" execute-on-enter="true"/>
                </State>
              </controller>
              <Object name="Cape" active="{1}"/>
              <ParticleSystem name="Dust" loop="true" rate="60" lifetime="0.02" play-on-wake="{1}"/>
            </Animator>)",
                                                                                given.kind, given.startsOn));
        const Ref<SceneObject> cape = model->GetTransform()->Find("Cape")->GetSceneObject();
        const Ref<ParticleSystem> dust = model->GetComponentInChildren<ParticleSystem>();
        // Lets the animator settle in its idle state first, so that the hooks run on a real change
        // of state.
        Run(0.1f);
        model->GetComponent<Animator>()->SetBool("posing", true);
        Run(0.2f);
        // For kind 1 on a part that starts on, both halves are false, so the part must be off. For
        // kind 2 the result is whatever the part started as.
        const bool expected = given.kind == 0 || (given.kind == 2 && given.startsOn);
        EXPECT_EQ(cape->IsActiveSelf(), expected);
        EXPECT_EQ(dust->IsPlaying(), expected);
        model->Destroy();
    }
}

}  // namespace
}  // namespace Taviolo
