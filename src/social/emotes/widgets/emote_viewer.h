#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Button;
class RawImage;
class RectTransform;
class TextGraphic;
class Texture;
}  // namespace Engine

namespace Taviolo {

class EmoteData;

/// The stand-alone scene for checking an emote's frames: it plays them one by one at a chosen speed, and
/// counts how many are repeats. The key "x" plays, as does the Play button; Reload takes the frames again.
class EmoteViewer final : public Component {
public:
    static constexpr const char* IMAGE_HOLDER_PATH = "Canvas/EmoteImageHolder";

    void Play();
    void Reload();

    bool IsPlaying() const { return _isPlaying; }
    std::string_view StateText() const { return _isPlaying ? " PLAYING" : "STOPPED"; }
    int FrameCount() const { return static_cast<int>(_frames.size()); }
    int UniqueFrameCount() const { return _uniqueFrameCount; }
    /// At the default speed of 30, one thirtieth of a second.
    float TimePerFrameS() const { return animationSpeed / 30.0f / 30.0f; }
    std::string FramesText() const;
    std::string UniqueFramesText() const;
    const Ref<RawImage>& Image() const { return _image; }

    SERIALIZED_OPTIONAL(Ref<EmoteData>, emoteDataObject);
    SERIALIZED(float, animationSpeed, 30.0f);
    SERIALIZED(Color, bgCol1, 0.0843f, 0.2264f, 0.1961f, 0.0f);
    SERIALIZED(Color, bgCol2, 0.1035f, 0.273f, 0.2353f, 0.0f);

private:
    void OnStart() override;
    void OnUpdate() override;

    void CopyFrames();
    void ShowFrame(size_t index);
    void SetBackground(Color color) const;
    void BuildControls();
    void PlaceControls();

    Ref<RawImage> _image;
    std::vector<Ref<Texture>> _frames;
    int _uniqueFrameCount = 0;
    bool _isPlaying = false;
    size_t _frame = 0;
    float _frameTimeS = 0.0f;

    Ref<TextGraphic> _stateLabel;
    Ref<Button> _playButton;
    Ref<Button> _reloadButton;
    Ref<TextGraphic> _framesLabel;
    Ref<TextGraphic> _uniqueFramesLabel;
};

}  // namespace Taviolo
