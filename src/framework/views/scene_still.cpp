#include "framework/views/scene_still.h"

#include <algorithm>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cover.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/still_objects.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/views/view.h"

namespace Tessark::UI {
namespace {

/// Frames in which a screen that has changed its shape lays itself out and frames its scene anew.
constexpr int FRAMES_TO_A_NEW_STILL = 2;

bool Covers(const AView& view) {
    return view.HasFields() && view.IsShowing() && view.CoversTheScene() && view.Fields().MainCanvas &&
           view.Fields().MainCanvas->IsEnabled();
}

SceneStill* s_looking = nullptr;

void LookOnce() {
    if (s_looking != nullptr) {
        s_looking->Update();
    }
}

const FrameStep STILL_STEP{FramePhase::Cameras, &LookOnce};

/// A cover gone by the frame's start lets the scene move again in the frame that shows it, before what moves
/// in it has had its turn.
void LetGoOfAGoneCover() {
    if (s_looking != nullptr && s_looking->Cover() && !Covers(*s_looking->Cover())) {
        s_looking->Release();
    }
}

const FrameStep EARLY_STEP{FramePhase::Input, &LetGoOfAGoneCover};

/// While a still stands in for the scene, what moves by itself in it (animators, particles) stands still too,
/// and goes on from there as the scene shows again: in the views under the cover, and in every scene loaded
/// but for the trees of the cover and of what is over it.
void HoldWhatTheStillShows(const std::vector<Ref<AView>>& views, const Ref<AView>& cover) {
    std::vector<Ref<Transform>> roots;
    std::vector<Ref<Transform>> shown;
    bool isAtOrAboveTheCover = false;
    for (const Ref<AView>& view : views) {
        isAtOrAboveTheCover = isAtOrAboveTheCover || view == cover;
        if (view && view->GetSceneObject()) {
            (isAtOrAboveTheCover ? shown : roots).push_back(view->GetSceneObject()->GetTransform());
        }
    }
    for (const Ref<Scene>& scene : Scene::All()) {
        if (scene != Scene::Persistent()) {
            for (const Ref<SceneObject>& root : scene->Roots()) {
                roots.push_back(root->GetTransform());
            }
        }
    }
    // A tree that holds what shows over the still goes on.
    std::erase_if(roots, [&](const Ref<Transform>& tree) {
        return std::ranges::any_of(shown, [&](const Ref<Transform>& view) { return view->IsChildOf(*tree); });
    });
    StillObjects::Hold(roots);
}

}  // namespace

SceneStill::SceneStill(const std::vector<Ref<AView>>& views) : _views(views) {
    s_looking = this;
}

SceneStill::~SceneStill() {
    if (s_looking == this) {
        s_looking = nullptr;
    }
    Release();
    if (_stillObject) {
        _stillObject->Destroy();
    }
}

void SceneStill::Update() {
    const std::vector<Ref<AView>>& views = _views;
    const auto cover =
        std::ranges::find_if(views, [](const Ref<AView>& view) { return view && Covers(*view); });
    if (cover == views.end() || !Window::IsOpen()) {
        Release();
        return;
    }
    if (*cover != _cover) {
        // A cover that comes over the first, lower one is drawn over its still, and the one that stays when
        // the lower goes has a still of its own taken, of the scene under it as it stands.
        Release();
        _cover = *cover;
        Hold(views);
        return;
    }
    if (_framesToANewStill > 0) {
        if (--_framesToANewStill == 0) {
            Hold(views);
        }
        return;
    }
    if (IsHolding()) {
        // Views that load meanwhile are sorted anew, the cover among them.
        const Canvas& coverCanvas = *_cover->Fields().MainCanvas;
        if (_canvas->SortingLayer() != coverCanvas.SortingLayer()) {
            _canvas->SetSortingLayer(coverCanvas.SortingLayer());
        }
        _canvas->SetSortingOrder(coverCanvas.SortingOrder() - 1);
    }
    if ((IsHolding() && Screen::Size() != _stillSize) || HasNewSceneCamera(views)) {
        // The scene is drawn again until the screen has been laid out and framed for its new shape, or until
        // what has come under the cover, as a scene that has finished loading, has been drawn.
        LetGo();
        _framesToANewStill = FRAMES_TO_A_NEW_STILL;
    }
}

void SceneStill::Release() {
    LetGo();
    _cover = nullptr;
    _framesToANewStill = 0;
}

void SceneStill::LetGo() {
    for (const Ref<Camera>& camera : std::exchange(_heldCameras, {})) {
        if (camera) {
            camera->IsHeld = false;
        }
    }
    if (_still) {
        _still->SetTexture(nullptr);
    }
    if (_stillObject) {
        _stillObject->SetActive(false);
    }
    _stillSize = {};
    StillObjects::Release();
    ScreenCover::Set(nullptr);
}

bool SceneStill::IsOfTheScene(const Camera& camera, const std::vector<Ref<AView>>& views) const {
    if (camera.IsOverlay || camera.IsHeld || camera.TargetTexture()) {
        return false;
    }
    const Ref<Transform> where = camera.GetTransform();
    bool isAtOrAboveTheCover = false;
    for (const Ref<AView>& view : views) {
        isAtOrAboveTheCover = isAtOrAboveTheCover || view == _cover;
        if (isAtOrAboveTheCover && view && view->GetSceneObject() &&
            where->IsChildOf(*view->GetSceneObject()->GetTransform())) {
            return false;
        }
    }
    return true;
}

bool SceneStill::HasNewSceneCamera(const std::vector<Ref<AView>>& views) const {
    return std::ranges::any_of(Camera::All(), [&](const Camera* camera) {
        return camera->IsActiveAndEnabled() && IsOfTheScene(*camera, views);
    });
}

void SceneStill::Hold(const std::vector<Ref<AView>>& views) {
    if (!HasNewSceneCamera(views)) {
        // Nothing under the cover is drawn by a camera: its canvases cost little, and change where they do.
        return;
    }
    if (!_stillObject) {
        // It outlives the scenes that it stands over.
        _stillObject = Scene::Persistent()->CreateObject("Scene Still");
        _canvas = _stillObject->AddComponent<Canvas>();
        _still = SceneObject::Create("Still", _stillObject->GetTransform())->AddComponent<RawImage>();
        _still->SetRaycastTarget(false);
        const Ref<RectTransform> rect = _still->GetComponent<RectTransform>();
        rect->SetAnchors(Vector2::Zero(), Vector2::One());
        rect->SetOffsets(Vector2::Zero(), Vector2::Zero());
    }
    // The screen as it stands under the cover and what is over it, which leave it for the moment of the
    // picture.
    std::vector<Ref<Canvas>> hidden;
    bool isAtOrAboveTheCover = false;
    for (const Ref<AView>& view : views) {
        isAtOrAboveTheCover = isAtOrAboveTheCover || view == _cover;
        if (isAtOrAboveTheCover && view && view->HasFields() && view->Fields().MainCanvas &&
            view->Fields().MainCanvas->IsEnabled()) {
            hidden.push_back(view->Fields().MainCanvas);
            view->Fields().MainCanvas->SetEnabled(false);
        }
    }
    _stillObject->SetActive(false);
    _still->SetTexture(New<Texture>(TakeScreenshot()));
    for (const Ref<Canvas>& canvas : hidden) {
        canvas->SetEnabled(true);
    }
    _stillSize = Screen::Size();
    const Canvas& coverCanvas = *_cover->Fields().MainCanvas;
    _canvas->SetSortingLayer(coverCanvas.SortingLayer());
    _canvas->SetSortingOrder(coverCanvas.SortingOrder() - 1);
    for (Camera* camera : Camera::All()) {
        if (IsOfTheScene(*camera, views)) {
            camera->IsHeld = true;
            _heldCameras.emplace_back(camera);
        }
    }
    HoldWhatTheStillShows(views, _cover);
    _stillObject->SetActive(true);
    // The still covers the screen: what is under it is neither drawn nor laid out for drawing.
    ScreenCover::Set(_canvas.Get());
}

}  // namespace Tessark::UI
