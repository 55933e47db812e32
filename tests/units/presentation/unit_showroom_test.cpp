/*
 * Puts the unit details stand through loading, dragging and turning back, with real figures on a
 * stage built from bare objects. The fixture gives the stage a scene of its own, Open hands its
 * objects to the component and waits for the sequencers, and Load then asks for a figure and keeps
 * the root that the callback reports. Rotations are read from that root and from the platform, so
 * ModelTurn needs a Load that has reported a model.
 */
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/pointer_event.h"
#include "framework/controls/drag_handler.h"
#include "support/journey.h"
#include "units/presentation/unit_details_world_space_component.h"

namespace Taviolo {
namespace {

/// The shortest turn from one angle to another, in degrees.
float TurnBetween(float from, float to) {
    // The remainder keeps the sign of the difference and stays within one full turn, so a single
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20.
    const float turn = std::fmod(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn < -180.0f ? turn + 360.0f : turn;
}

/// A showroom on its own, loading the real figures.
class ShowroomStand : public Journey {
protected:
    static constexpr const char* FOX = "unit_brindle/brindle";
    static constexpr const char* TURTLE = "unit_tolla/tolla";

    void SetUp() override {
        Journey::SetUp();
        StartAtHome();
        _showroom = Game().Instantiate<UnitDetailsWorldSpaceComponent>();
        _scene = Scene::Create("Showroom");
        // Has to be read before the next line replaces the active scene, or TearDown could not put
        // it back.
        _homeScene = Scene::Active();
        Scene::SetActive(_scene.Lock());
        _fields.UnitObjectWorldParent = _scene->CreateObject("Stand")->GetTransform();
        _fields.LoadingSpinner = _scene->CreateObject("Spinner");
        _fields.PlatformTransform = _scene->CreateObject("Platform")->GetTransform();
        _fields.DragHandler = _scene->CreateObject("DragArea")->AddComponent<DragHandler>();
    }

    void TearDown() override {
        // The component is shut down while its stage still exists. The references are dropped
        // next, and the home scene is active again before Journey tears down.
        _showroom->Shutdown();
        _showroom = nullptr;
        _model = nullptr;
        _fields = {};
        Scene::SetActive(_homeScene.Lock());
        Journey::TearDown();
    }

    void Open(float platformRotationLag = 3.0f) {
        _fields.PlatformRotationLag = platformRotationLag;
        _showroom->Initialize(_fields);
        bool isReady = false;
        // The callback writes to a local variable, so the wait has to come before the return.
        _showroom->LoadVisualSequencers(Ref<Container>(&Game()), {Unowned, [&] { isReady = true; }});
        WaitUntil([&] { return isReady; }, "the sequencers");
    }

    /// How often the model was reported; waits until the spinner is gone.
    int Load(const std::string& templateName) {
        // Stays 0 when the load is skipped or fails, and _model then keeps what it held before.
        int calls = 0;
        _showroom->LoadModel(templateName, UnitVisualSequencerType::StoreIdle,
                             {Unowned, [&](const Ref<Transform>& head, const Ref<Transform>& root) {
                                  ++calls;
                                  _model = root;
                                  EXPECT_TRUE(head->IsChildOf(*root));
                              }});
        Wait(0.5f);
        // Checked after a skipped or failed load too: the spinner must not be left on.
        EXPECT_FALSE(_fields.LoadingSpinner->IsActiveSelf());
        return calls;
    }

    void DragBy(float pixels) {
        const auto event = New<PointerEvent>();
        event->Delta = {pixels, 0.0f};
        _fields.DragHandler->Drag(*event);
    }

    float ModelTurn() const { return _model->LocalRotation().EulerAngles().y; }

    Weak<Scene> _scene;
    Weak<Scene> _homeScene;
    UnitDetailsWorldSpaceComponent::SerializedFields _fields;
    Ref<UnitDetailsWorldSpaceComponent> _showroom;
    Ref<Transform> _model;
};

TEST_F(ShowroomStand, TheTemplateAskedForLastIsNotLoadedAgainEvenWhenItFailed) {
    Open();
    EXPECT_EQ(Load(FOX), 1);
    const Ref<Transform> fox = _model;
    EXPECT_EQ(Load(FOX), 0);
    EXPECT_EQ(_fields.UnitObjectWorldParent->ChildCount(), 1);
    EXPECT_EQ(_model, fox);

    ExpectError("unit_nobody/nobody");
    EXPECT_EQ(Load("unit_nobody/nobody"), 0);
    EXPECT_EQ(Load("unit_nobody/nobody"), 0);
    // This Ref was not reset by the test. It reads as false because the object behind it is gone.
    EXPECT_FALSE(fox) << "a new load lets the old model go";
    // Without a model, switching and turning back do nothing.
    _showroom->PlayCelebration();
    _showroom->ResetUnitRotation();
    EXPECT_FALSE(_showroom->IsCelebPlaying());
    EXPECT_FALSE(_showroom->IsStoreIdlePlaying());
    EXPECT_EQ(Load(TURTLE), 1);
}

// Pixels of drag for a degree of turn, and a lag below one that counts as one.
TEST_F(ShowroomStand, DraggingTurnsTheModelAndItsPlatformAndTheModelTurnsBack) {
    // With a lag of 3, 30 pixels to the right turn the figure by -10 degrees. A lag of 0.5 is
    // raised to 1, so the same drag gives -30.
    struct Case {
        float lag;
        float pixels;
        float degrees;
    };
    for (const Case& each :
         {Case{3.0f, 30.0f, -10.0f}, Case{0.5f, 30.0f, -30.0f}, Case{1.0f, -20.0f, 20.0f}}) {
        SCOPED_TRACE(each.lag);
        _showroom->Shutdown();
        _showroom = Game().Instantiate<UnitDetailsWorldSpaceComponent>();
        // The platform belongs to the fixture and outlives the component, so the turn of the case
        // before has to be undone by hand.
        _fields.PlatformTransform->SetLocalRotation({});
        Open(each.lag);
        ASSERT_EQ(Load(FOX), 1);
        // The figure's resting angle need not be zero, so its turns are measured from here.
        const float rest = ModelTurn();
        DragBy(each.pixels);
        EXPECT_NEAR(TurnBetween(rest, ModelTurn()), each.degrees, 0.01f);
        EXPECT_NEAR(TurnBetween(0.0f, _fields.PlatformTransform->LocalRotation().EulerAngles().y),
                    each.degrees, 0.01f);

        _showroom->ResetUnitRotation();
        Wait(0.4f);
        EXPECT_NEAR(TurnBetween(rest, ModelTurn()), 0.0f, 0.01f);
        EXPECT_NEAR(TurnBetween(0.0f, _fields.PlatformTransform->LocalRotation().EulerAngles().y),
                    each.degrees, 0.01f)
            << "the platform stays where it was turned";
    }
}

TEST_F(ShowroomStand, AnOwnerThatDragsForItselfLeavesTheModelAlone) {
    // Open is not used, because it initializes without the second argument that leaves dragging to
    // the owner.
    _showroom->Initialize(_fields, true);
    bool isReady = false;
    _showroom->LoadVisualSequencers(Ref<Container>(&Game()), {Unowned, [&] { isReady = true; }});
    WaitUntil([&] { return isReady; }, "the sequencers");
    ASSERT_EQ(Load(FOX), 1);
    const float rest = ModelTurn();
    DragBy(90.0f);
    EXPECT_EQ(ModelTurn(), rest);
}

}  // namespace
}  // namespace Taviolo
