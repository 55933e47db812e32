/*
 * Plays the frames of one emote data object on a raw image and reports how many of them are
 * distinct. OnStart finds the image, copies the frames and builds the controls; without the image
 * it stops there, and OnUpdate then does nothing either. Play and Reload only change the state and
 * the shown frame. OnUpdate moves the frames on, and it also rewrites the labels and lays the
 * controls out again, so a change made by a button shows at the next update.
 */
#include "social/emotes/widgets/emote_viewer.h"

#include <set>

#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "social/emotes/widgets/emote_data.h"

namespace Taviolo {

REGISTER_TYPE(EmoteViewer);

namespace {

constexpr float STATE_LABEL_HALF_OFFSET = 35.0f;
constexpr float STATE_LABEL_HEIGHT_SHARE = 0.17f;
constexpr Vector2 STATE_LABEL_SIZE{80.0f, 20.0f};
constexpr float BUTTON_TOP_SHARE = 0.9f;
constexpr float BUTTON_HEIGHT_SHARE = 0.1f;
constexpr float BUTTON_GAP = 5.0f;
constexpr float COUNT_LABEL_LEFT = 190.0f;
constexpr Vector2 COUNT_LABEL_SIZE{200.0f, 20.0f};
constexpr float FRAMES_LABEL_TOP = 10.0f;
constexpr float UNIQUE_LABEL_TOP = 30.0f;

// Builds the object with a RectTransform before the text, as PlaceFromTopLeft later looks that
// transform up on the label.
Ref<TextGraphic> AddText(const Ref<Transform>& parent, std::string name, std::string_view text) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    const Ref<TextGraphic> label = object->AddComponent<TextGraphic>();
    label->SetText(text);
    label->SetAlignment(Alignment::MiddleCenter);
    return label;
}

// The translucent image is the button's target graphic, and the text hangs below it as a child
// object, so moving the button moves its label too.
Ref<Button> AddButton(const Ref<Transform>& parent, std::string name, std::string_view text) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    const Ref<Image> face = object->AddComponent<Image>();
    face->SetColor(Color::White().WithAlpha(0.25f));
    const Ref<Button> button = object->AddComponent<Button>();
    button->SetTargetGraphic(face);
    const Ref<TextGraphic> label = AddText(object->GetTransform(), "Label", text);
    const Ref<RectTransform> rect = label->GetComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole button,
    // whatever size PlaceControls gives it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return button;
}

/// Places a control at a rectangle of the screen measured from its top left corner, as the controls of this
/// scene are described.
void PlaceFromTopLeft(const Ref<Component>& control, float x, float y, Vector2 size) {
    const Ref<RectTransform> rect = control->GetComponent<RectTransform>();
    rect->SetInsetAndSize(Edge::Left, x, size.x);
    rect->SetInsetAndSize(Edge::Top, y, size.y);
}

}  // namespace

void EmoteViewer::OnStart() {
    if (const Ref<SceneObject> holder = SceneObject::Find(IMAGE_HOLDER_PATH)) {
        _image = holder->GetComponent<RawImage>();
    }
    if (!_image) {
        return;
    }
    // The frames are counted before the controls are built, because the label texts are made from
    // the counts.
    CopyFrames();
    _image->SetColor(Color::White());
    SetBackground(bgCol1);
    BuildControls();
    PlaceControls();
}

// Copies the list of references, so a change to the data object's Sprites is not seen here until
// Reload. Without a data object the list is empty and both counts are 0.
void EmoteViewer::CopyFrames() {
    _frames = emoteDataObject ? emoteDataObject->Sprites : std::vector<Ref<Texture>>{};
    // Frames are told apart by texture object and not by their pixels: the list A, B, A gives 2,
    // while two separate textures with equal content count as two.
    std::set<const Texture*> distinct;
    for (const Ref<Texture>& frame : _frames) {
        distinct.insert(frame.Get());
    }
    _uniqueFrameCount = static_cast<int>(distinct.size());
    ShowFrame(0);
}

// An index past the end, such as 0 on an empty list, is still stored, but the image keeps the
// texture it had.
void EmoteViewer::ShowFrame(size_t index) {
    _frame = index;
    if (_image && index < _frames.size()) {
        _image->SetTexture(_frames[index]);
    }
}

void EmoteViewer::SetBackground(Color color) const {
    // Without a main camera the colour is simply not applied.
    if (const Ref<Camera> camera = Camera::Main()) {
        camera->BackgroundColor = color;
    }
}

std::string EmoteViewer::FramesText() const {
    return Format("Emote contains {0} frames.", FrameCount());
}

/// The share is of the frames that repeat an earlier one.
std::string EmoteViewer::UniqueFramesText() const {
    const int frames = FrameCount();
    // With 40 frames of which 30 are distinct, the share is (40 - 30) / 40 = 0.25. An empty list
    // gives 0 instead of a division by zero.
    const float repeated =
        frames > 0 ? static_cast<float>(frames - _uniqueFrameCount) / static_cast<float>(frames) : 0.0f;
    return Format("{0} Unique frames ({1}).", _uniqueFrameCount, ToText(repeated, "P0"));
}

// Also restarts a run in progress: the time and the frame both go back to the start. With no
// frames the state stays as it was, so the label does not turn to playing.
void EmoteViewer::Play() {
    if (_frames.empty()) {
        return;
    }
    _isPlaying = true;
    _frameTimeS = 0.0f;
    ShowFrame(0);
    SetBackground(bgCol2);
}

// Ends any run first, since the frame index and the count belong to the old list. The count labels
// follow at the next PlaceControls.
void EmoteViewer::Reload() {
    _isPlaying = false;
    CopyFrames();
    SetBackground(bgCol1);
}

void EmoteViewer::OnUpdate() {
    if (!_image) {
        return;
    }
    // Handled before time is added, so a run started by the key already receives this update's
    // delta.
    if (Input::WasReleased(Key::X)) {
        Play();
    }
    if (_isPlaying) {
        _frameTimeS += Time::UnscaledDeltaS();
        // A loop, because one slow update can span several frames. At the default speed a frame
        // lasts about 0.033 s, so a delta of 0.08 s moves on two frames and keeps about 0.013 s
        // for the next update.
        while (_isPlaying && _frameTimeS >= TimePerFrameS()) {
            _frameTimeS -= TimePerFrameS();
            if (_frame + 1 < _frames.size()) {
                ShowFrame(_frame + 1);
            } else {
                // Reached when the last frame has had its full time as well. The image stays on
                // that frame, and clearing the flag ends the loop.
                _isPlaying = false;
                SetBackground(bgCol1);
            }
        }
    }
    _stateLabel->SetText(StateText());
    // Repeated on each update so that the layout follows a change in the size of the parent.
    PlaceControls();
}

void EmoteViewer::BuildControls() {
    const Ref<Canvas> canvas = _image->GetComponentInParent<Canvas>();
    // The controls go under the canvas that holds the image, or beside the image where no canvas
    // is found. They all share this parent, which PlaceControls measures.
    const Ref<Transform> parent = canvas ? canvas->GetTransform() : _image->GetTransform()->Parent();
    _stateLabel = AddText(parent, "State", StateText());
    _playButton = AddButton(parent, "Play", "PLAY");
    _playButton->Clicked.Add({this, &EmoteViewer::Play});
    _reloadButton = AddButton(parent, "Reload", "RELOAD");
    _reloadButton->Clicked.Add({this, &EmoteViewer::Reload});
    _framesLabel = AddText(parent, "Frames", FramesText());
    _uniqueFramesLabel = AddText(parent, "UniqueFrames", UniqueFramesText());
}

// Needs BuildControls to have run, as it reads the parent of the state label. On a parent of 800
// by 600 the Play button lies at (400, 540) and Reload at (0, 540), each 395 by 60.
void EmoteViewer::PlaceControls() {
    const Ref<RectTransform> root = Cast<RectTransform>(_stateLabel->GetTransform()->Parent());
    // A parent that is not a RectTransform counts as having no size, so the shares of it come to
    // 0.
    const Vector2 screen = root ? root->Size() : Vector2{};
    const float w = screen.x;
    const float h = screen.y;
    PlaceFromTopLeft(_stateLabel, w / 2 - STATE_LABEL_HALF_OFFSET, h - STATE_LABEL_HEIGHT_SHARE * h,
                     STATE_LABEL_SIZE);
    PlaceFromTopLeft(_playButton, w / 2, BUTTON_TOP_SHARE * h, {w / 2 - BUTTON_GAP, BUTTON_HEIGHT_SHARE * h});
    PlaceFromTopLeft(_reloadButton, 0, BUTTON_TOP_SHARE * h, {w / 2 - BUTTON_GAP, BUTTON_HEIGHT_SHARE * h});
    PlaceFromTopLeft(_framesLabel, w - COUNT_LABEL_LEFT, FRAMES_LABEL_TOP, COUNT_LABEL_SIZE);
    PlaceFromTopLeft(_uniqueFramesLabel, w - COUNT_LABEL_LEFT, UNIQUE_LABEL_TOP, COUNT_LABEL_SIZE);
    _framesLabel->SetText(FramesText());
    _uniqueFramesLabel->SetText(UniqueFramesText());
}

}  // namespace Taviolo
