#pragma once

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Engine {
class RawImage;
class Texture;
}  // namespace Engine

namespace Taviolo {

class BattleUnitsController;

/// A developer's overlay that paints the screen, sample by sample, in the colour of the unit that a tap there
/// would choose.
class HitboxVisualiser final : public Object {
public:
    explicit HitboxVisualiser(Ref<BattleUnitsController> controller);

    /// Starts over with an empty picture.
    void BuildGrid();
    /// Takes some more samples.
    void UpdateColors();
    void Clear();
    void Shutdown();

private:
    void Init();

    Ref<BattleUnitsController> _controller;
    int _xResolution;
    int _yResolution;
    Ref<SceneObject> _canvas;
    Ref<RawImage> _image;
    Ref<Texture> _tex;
};

}  // namespace Taviolo
