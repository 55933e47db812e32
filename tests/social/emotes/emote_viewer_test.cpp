/*
 * Runs an EmoteViewer in a small UI scene and checks its texts, the camera colour and the frames
 * it shows. The fixture builds the image, the camera and the emote data; Start then adds the
 * viewer and steps the runtime once. The tests read the counts after that step, play the emote to
 * its end, or change the shared data and reload.
 */
#include "social/emotes/widgets/emote_viewer.h"

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "social/emotes/widgets/emote_data.h"
#include "support/engine/ui_fixture.h"

namespace Taviolo {
namespace {

class EmoteViewerScene : public UiFixture {
protected:
    EmoteViewerScene() {
        _canvas->GetSceneObject()->SetName("Canvas");
        const Ref<RawImage> image = Add<RawImage>({860, 440, 200, 200});
        image->GetSceneObject()->SetName("EmoteImageHolder");
        const Ref<SceneObject> camera = SceneObject::Create("Camera");
        camera->SetTag(Camera::MAIN_TAG);
        _camera = camera->AddComponent<Camera>();
        // Four frames, of which the third repeats the first.
        for (int index = 0; index < 3; ++index) {
            _textures.push_back(New<Texture>(2, 2, [] { return Bitmap(2, 2); }));
        }
        _data->Sprites = {_textures[0], _textures[1], _textures[0], _textures[2]};
    }

    Ref<EmoteViewer> Start(float speed = 30.0f) {
        const Ref<EmoteViewer> viewer = SceneObject::Create("Viewer")->AddComponent<EmoteViewer>();
        // Both fields are set before the first step, since the tests expect the first frame and
        // the counts to be ready right after it.
        viewer->emoteDataObject = _data;
        viewer->animationSpeed = speed;
        _runtime.Step();
        return viewer;
    }

    Ref<EmoteData> _data = New<EmoteData>();
    std::vector<Ref<Texture>> _textures;
    Ref<Camera> _camera;
};

TEST_F(EmoteViewerScene, CountsTheFramesAndPlaysThemOneByOneThenStops) {
    const Ref<EmoteViewer> viewer = Start();
    ASSERT_TRUE(viewer->Image());
    EXPECT_EQ(viewer->Image()->GetTexture(), _textures[0]);
    EXPECT_EQ(viewer->FramesText(), "Emote contains 4 frames.");
    // The percentage is the share of repeats: one frame of four repeats another, hence 25%.
    EXPECT_EQ(viewer->UniqueFramesText(), "3 Unique frames (25%).");
    EXPECT_EQ(viewer->StateText(), "STOPPED");
    EXPECT_EQ(_camera->BackgroundColor, viewer->bgCol1);
    EXPECT_FLOAT_EQ(viewer->TimePerFrameS(), 1.0f / 30.0f);

    viewer->Play();
    EXPECT_EQ(viewer->StateText(), " PLAYING");
    EXPECT_EQ(_camera->BackgroundColor, viewer->bgCol2);
    std::vector<Ref<Texture>> shown{viewer->Image()->GetTexture()};
    // The bound of 30 steps keeps a playback that never ends from hanging the test. A texture is
    // noted only when it differs from the last one noted, so two equal sprites in a row would
    // count as one; the data has its repeat apart, at the first and third places.
    for (int frame = 0; frame < 30 && viewer->IsPlaying(); ++frame) {
        _runtime.Step();
        if (shown.back() != viewer->Image()->GetTexture()) {
            shown.push_back(viewer->Image()->GetTexture());
        }
    }
    EXPECT_EQ(shown, _data->Sprites) << "every frame once, in order";
    EXPECT_FALSE(viewer->IsPlaying());
    EXPECT_EQ(_camera->BackgroundColor, viewer->bgCol1);
}

TEST_F(EmoteViewerScene, ReloadTakesTheFramesAgainAndASlowerSpeedHoldsEachLonger) {
    const Ref<EmoteViewer> viewer = Start(60.0f);
    // A larger value plays slower: 30 gives 1/30 s a frame, 60 gives 2/30 s.
    EXPECT_FLOAT_EQ(viewer->TimePerFrameS(), 2.0f / 30.0f);
    _data->Sprites.pop_back();
    EXPECT_EQ(viewer->FrameCount(), 4) << "the frames were copied";
    viewer->Reload();
    EXPECT_EQ(viewer->FrameCount(), 3);
    EXPECT_EQ(viewer->UniqueFramesText(), "2 Unique frames (33%).");
}

}  // namespace
}  // namespace Taviolo
