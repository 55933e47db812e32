/*
 * Runs the home scene on a small scene built from markup and checks the tower shown, the
 * billboard's two looks and the camera's scrolling. Each test gets a fresh tree: the constructor
 * places the main camera, instantiates the markup and initializes the scene, and the destructor
 * undoes this in reverse. The tests then drive the scene through its public calls and read the
 * result from the objects' active flags and the camera's position.
 */
#include "home/screen/home_scene.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine/test_content.h"
#include "support/framework/screen_fixture.h"

namespace Taviolo {
namespace {

/// A scene with a default tower, two looks of tower 1 map 1 (the later one counts), one of tower 1 map 2, a
/// billboard and a camera over a square.
constexpr std::string_view SCENE = R"(
<Object>
  <HomeScene name="Home" cam-gyro-pivot="#Square" default-tower-object="#Plain"
             no-active-event-container="#NoEvent" active-event-container="#Event">
    <custom-tower-objects tower-id="1" map-id="1" object="#FrostOld"/>
    <custom-tower-objects tower-id="1" map-id="1" object="#Frost"/>
    <custom-tower-objects tower-id="1" map-id="2" object="#Ember"/>
  </HomeScene>
  <Object name="Square" position="0 0 10"/>
  <Object name="Plain"/>
  <Object name="FrostOld"/>
  <Object name="Frost"/>
  <Object name="Ember"/>
  <Object name="NoEvent"/>
  <Object name="Event"/>
</Object>)";

class HomeSceneTest : public ScreenFixture {
protected:
    HomeSceneTest() {
        Testing::UseTheme();
        _camera = Camera::Main()->GetTransform();
        // The camera is placed before Initialize, so the scene starts from a known view: 5 above
        // the origin, looking at the Square.
        _camera->SetPosition({0, 5, 0});
        _camera->LookAt({0, 0, 10});
        _root = Testing::Instantiate(SCENE);
        _scene = _root->GetComponentInChildren<HomeScene>(Search::IncludeInactive);
        _scene->Initialize();
    }

    ~HomeSceneTest() override {
        // Shutdown comes before Destroy, while the objects that the scene refers to still exist.
        _scene->Shutdown();
        _root->Destroy();
    }

    std::string ActiveTowers() const {
        std::string active;
        for (const char* name : {"Plain", "FrostOld", "Frost", "Ember"}) {
            if (Find(name)->IsActiveSelf()) {
                // All active towers are joined with spaces, so a look left on beside the right one
                // gives "Plain Frost" and fails the comparison.
                active += active.empty() ? name : std::string(" ") + name;
            }
        }
        return active;
    }

    Ref<SceneObject> Find(std::string_view name) const {
        // The name must be one from SCENE, as the result of the search is used unchecked.
        return _root->GetTransform()->Find(name)->GetSceneObject();
    }

    Ref<Transform> _camera;
    Ref<SceneObject> _root;
    Ref<HomeScene> _scene;
};

TEST_F(HomeSceneTest, TheTowerShownIsTheLastLookOfItsTowerAndMapOrElseTheDefault) {
    EXPECT_EQ(ActiveTowers(), "Plain");
    const struct {
        uint64_t tower;
        uint64_t map;
        const char* shown;
    } cases[] = {{1, 1, "Frost"}, {1, 2, "Ember"}, {1, 3, "Plain"}, {2, 1, "Plain"}};
    // Tower and map must both match: 1:3 and 2:1 each share one number with a custom look and
    // still get the default. The cases run on one scene, so each step must also hide the look
    // before it.
    for (const auto& c : cases) {
        Serverproto::TowerIdentifier id;
        id.set_tower_id(c.tower);
        id.set_map_id(c.map);
        _scene->ShowTower(&id);
        EXPECT_EQ(ActiveTowers(), c.shown) << c.tower << ":" << c.map;
    }
    // A null identifier means no tower at all, which also takes the default.
    _scene->ShowTower(nullptr);
    EXPECT_EQ(ActiveTowers(), "Plain");
}

TEST_F(HomeSceneTest, TheBillboardShowsAPictureOrItsEmptyLook) {
    _scene->SetActiveEventTexture(Texture::White());
    EXPECT_TRUE(Find("Event")->IsActiveSelf());
    EXPECT_FALSE(Find("NoEvent")->IsActiveSelf());
    _scene->SetActiveEventTexture(nullptr);
    EXPECT_FALSE(Find("Event")->IsActiveSelf());
    EXPECT_TRUE(Find("NoEvent")->IsActiveSelf());
}

TEST_F(HomeSceneTest, ScrollingMovesThePointTheCameraLooksAtAndAStillPhoneKeepsItThere) {
    const Ref<Transform>& camera = _camera;
    const Vector3 rest = camera->Position();
    Step(3);
    EXPECT_NEAR(Distance(camera->Position(), rest), 0.0f, 1e-4f);

    // The first component moves the camera along z and the second along y, because it looks down
    // the z axis from the side of the Square: from (0, 5, 0) the scroll {2, 1} leads to (0, 6, 2),
    // with x unchanged.
    _scene->ScrollCamera({2, 1});
    Step(3);
    EXPECT_NEAR(camera->Position().x, rest.x, 1e-3f);
    EXPECT_NEAR(camera->Position().y, rest.y + 1, 1e-3f);
    EXPECT_NEAR(camera->Position().z, rest.z + 2, 1e-3f);
}

}  // namespace
}  // namespace Taviolo
