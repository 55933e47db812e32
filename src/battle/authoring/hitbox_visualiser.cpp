/*
 * Fills a low-resolution texture, stretched over the screen, with the colours of the units found
 * near random points. `BuildGrid` makes the texture, and the canvas if there is none; it has to
 * run before `UpdateColors`, and again after `Clear`, which drops the texture. Repeated updates
 * fill the picture gradually and overwrite old samples, so it follows units as they move.
 */
#include "battle/authoring/hitbox_visualiser.h"

#include "battle/stage/battle_units_controller.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace Taviolo {

namespace {

constexpr int SCREEN_PIXELS_PER_SAMPLE = 4;
constexpr int SAMPLES_PER_COLUMN = 4;
constexpr float TAP_REACH = 100.0f;
constexpr float UNIT_ALPHA = 0.8f;
constexpr Color NO_UNIT_COLOR{0, 0, 0, 0.1f};
/// By unit id.
constexpr std::array COLORS{Color::Black(),  Color::Green(), Color::Blue(), Color::Red(),
                            Color::Yellow(), Color::Gray(),  Color::Cyan(), Color::Magenta()};

// With eight colours, id 9 falls back to entry 0 and shares black with unit 0.
Color ColorOf(const Ref<BattleUnit>& unit) {
    return unit ? COLORS[unit->Id() < COLORS.size() ? unit->Id() : 0].WithAlpha(UNIT_ALPHA) : NO_UNIT_COLOR;
}

}  // namespace

HitboxVisualiser::HitboxVisualiser(Ref<BattleUnitsController> controller)
    : _controller(std::move(controller)), _xResolution(Screen::Width()), _yResolution(Screen::Height()) {}

void HitboxVisualiser::Init() {
    _canvas = SceneObject::Create("Hitboxes");
    _canvas->AddComponent<Canvas>();
    _image = SceneObject::Create("Picture", _canvas->GetTransform())->AddComponent<RawImage>();
    // Keeps the overlay from catching the pointer in place of the UI below it.
    _image->SetRaycastTarget(false);
    const Ref<RectTransform> rect = _image->GetComponent<RectTransform>();
    rect->SetAnchors(Vector2::Zero(), Vector2::One());
    rect->SetOffsets(Vector2::Zero(), Vector2::Zero());
}

void HitboxVisualiser::BuildGrid() {
    if (!_canvas) {
        Init();
    }
    // A screen of 1920 by 1080 gives 480 by 270. The floor of 1 keeps `UpdateColors` from dividing
    // by zero on a tiny one.
    _tex = New<Texture>(Bitmap(std::max(1, _xResolution / SCREEN_PIXELS_PER_SAMPLE),
                               std::max(1, _yResolution / SCREEN_PIXELS_PER_SAMPLE)));
    _image->SetTexture(_tex);
    _image->SetEnabled(true);
}

void HitboxVisualiser::UpdateColors() {
    const int width = _tex->Width();
    const int height = _tex->Height();
    Bitmap& pixels = _tex->EditPixels();
    // At 480 by 270 this takes 1920 points, about 1.5% of the pixels; points may repeat.
    for (int sample = 0; sample < SAMPLES_PER_COLUMN * width; ++sample) {
        const int x = Random::Shared().Range(0, width);
        const int y = Random::Shared().Range(0, height);
        // Scales a texture pixel back to the screen: with 1920 over 480, x 100 asks about 400.
        const Vector2 onScreen{static_cast<float>(x * (Screen::Width() / width)),
                               static_cast<float>(y * (Screen::Height() / height))};
        pixels.SetPixel(x, y, ColorOf(_controller->GetNearestUnitToScreenPos(onScreen, TAP_REACH, false)));
    }
}

void HitboxVisualiser::Clear() {
    _tex = nullptr;
    // The image is null if no grid was ever built.
    if (_image) {
        _image->SetTexture(nullptr);
        _image->SetEnabled(false);
    }
}

void HitboxVisualiser::Shutdown() {
    Clear();
    if (_canvas) {
        _canvas->Destroy();
    }
}

}  // namespace Taviolo
