#include "app/kit/sequences/di_container_sequence_action.h"
#include "engine/di/container.h"
#include "support/engine/motion_test.h"
#include "support/engine/test_content.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

/// A step of a sequence that needs the services of the screen that plays it. It notes what it was given by
/// the time it initializes.
class ServicesNote final : public Tessark::Sequencer::ASequenceAction, public IDiContainerSequenceAction {
public:
    static inline std::vector<Container*> s_containersAtInitialize;

    void SetDiContainer(const Ref<Container>& container) override { _container = container; }
    void Initialize(const Tessark::Sequencer::BindingList&) override {
        s_containersAtInitialize.push_back(_container.Get());
    }

private:
    void InternalPlay() override {}

    Ref<Container> _container;
};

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
    EXPECT_THAT(ServicesNote::s_containersAtInitialize, ElementsAre(services.Get(), services.Get()));
}

}  // namespace
}  // namespace Taviolo
