#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "framework/tessark.h"

namespace Engine {
class Camera;
class Canvas;
class RawImage;
class SceneObject;
}  // namespace Engine

namespace Tessark::UI {

class AView;

/// While a popup or a dialog covers a scene, the scene stands still under it: a still of the screen as the
/// view came over it stands beneath the view, and the cameras that drew the scene draw nothing until the view
/// goes, in the frame of which they draw again. Only a drawn screen has a still: without a window nothing is
/// drawn, and nothing is held.
///
/// It looks once a frame, after the screens and their views have had their turns and before the canvases
/// are laid out, so that a cover's going shows the scene drawn in that very frame.
class SceneStill final {
public:
    /// `views` are every live view, lowest first: the lowest that shows and covers the scene has the still
    /// beneath it. The last made is the one that looks each frame.
    explicit SceneStill(const std::vector<Ref<AView>>& views);
    ~SceneStill();
    SceneStill(const SceneStill&) = delete;
    SceneStill& operator=(const SceneStill&) = delete;

    void Update();
    /// Draws the scene again, as when nothing covers it.
    void Release();

    /// The view that the still stands beneath, if one does.
    const Ref<AView>& Cover() const { return _cover; }

private:
    /// Takes the still beneath `_cover`, and holds the scene's cameras, if any draws under it.
    void Hold(const std::vector<Ref<AView>>& views);
    /// Draws the scene again, and keeps the cover.
    void LetGo();
    bool IsHolding() const { return !_heldCameras.empty(); }
    /// A camera that draws to the screen, is not the cover's own or that of a view above it, and is not held
    /// already, as by a battle's menu.
    bool IsOfTheScene(const Camera& camera, const std::vector<Ref<AView>>& views) const;
    bool HasNewSceneCamera(const std::vector<Ref<AView>>& views) const;

    const std::vector<Ref<AView>>& _views;
    Ref<AView> _cover;
    std::vector<Ref<Camera>> _heldCameras;
    Ref<SceneObject> _stillObject;
    Ref<Canvas> _canvas;
    Ref<RawImage> _still;
    Vector2 _stillSize;
    /// Counts down the frames to the still of a screen that has changed its shape.
    int _framesToANewStill = 0;
};

}  // namespace Tessark::UI
