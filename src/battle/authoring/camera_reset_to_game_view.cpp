/*
 * Shows a brief tip at start, then places the main camera, and places it again whenever R is
 * released. `ResetCamera` reads only the `newCam` fields, which the start fills from the defaults,
 * so a later change to the defaults does not reach it.
 */
#include "battle/authoring/camera_reset_to_game_view.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"

namespace Taviolo {

REGISTER_TYPE(CameraResetToGameView);

namespace {

constexpr float TIP_DURATION_S = 3.0f;
constexpr float TIP_FONT_SIZE = 25.0f;
/// The tip's top left corner lies at this share of the screen, and this many pixels from there.
constexpr Vector2 TIP_ANCHOR{0.5f, 0.1f};
constexpr Vector2 TIP_OFFSET{-300, 0};
constexpr Vector2 TIP_SIZE{400, 100};

}  // namespace

void CameraResetToGameView::OnStart() {
    LogInfo(Format("<color=yellow> {0} </color>", tip));
    ShowTip();
    // Has to precede the reset, which reads these copies.
    newCamPos = defaultCamPos;
    newCamRot = defaultCamRot;
    ResetCamera();
}

void CameraResetToGameView::OnUpdate() {
    if (Input::WasReleased(Key::R)) {
        ResetCamera();
    }
}

void CameraResetToGameView::ResetCamera() {
    // Without a main camera the reset does nothing.
    if (const Ref<Camera> camera = Camera::Main()) {
        camera->GetTransform()->SetPosition(newCamPos);
        camera->GetTransform()->SetEulerAngles(newCamRot);
    }
}

void CameraResetToGameView::ShowTip() {
    const Ref<SceneObject> overlay = SceneObject::Create("Camera Tip");
    overlay->AddComponent<Canvas>();
    // The label is a child of this object, so one delayed destroy covers both.
    overlay->Destroy(TIP_DURATION_S);

    const auto label = SceneObject::Create("Tip", overlay->GetTransform())->AddComponent<TextGraphic>();
    label->SetText(tip);
    label->SetFontSize(TIP_FONT_SIZE);
    label->SetBold(true);
    label->SetColor(Color::Yellow());
    label->SetWrap(false);
    label->SetAlignment(Alignment::UpperLeft);

    const Ref<RectTransform> rect = label->GetComponent<RectTransform>();
    // Equal anchors make a point, so the size delta below is the full size. On a canvas 1920 units
    // wide the left edge lies at 960 - 300 = 660.
    rect->SetAnchors(TIP_ANCHOR, TIP_ANCHOR);
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition(TIP_OFFSET);
    rect->SetSizeDelta(TIP_SIZE);
}

}  // namespace Taviolo
