#include "home/alerts/alert_text_view.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"

namespace Taviolo {

REGISTER_VIEW(AlertTextView);

namespace {

constexpr float SEEN_ALPHA = 0.05f;

float SeenAlpha(const Graphic& graphic) {
    return graphic.IsActiveAndEnabled()
               ? graphic.GetColor().a * CanvasGroup::EffectOn(*graphic.GetTransform()).alpha
               : 0.0f;
}

bool CoversTheScreen(const Rect& bounds) {
    const Vector2 screen = Screen::Size();
    return bounds.width >= screen.x && bounds.height >= screen.y;
}

float OverlapArea(const Rect& one, const Rect& other) {
    const Rect both = one.Intersection(other);
    return both.IsEmpty() ? 0.0f : both.width * both.height;
}

/// The buttons' faces and the words that the screens drawn beneath the line, in screen pixels, above the
/// last scrim among them: what a scrim dims is out of reach, and the line may stand over it.
std::vector<Rect> WhatShowsBeneath(const Canvas& own) {
    const auto isBeneath = [&](const Canvas& canvas) {
        return &canvas != &own && canvas.IsRootCanvas() && canvas.GetRenderMode() != RenderMode::WorldSpace &&
               (canvas.SortingLayer() == AView::BACKDROP_SORTING_LAYER ||
                (own.SortingLayer() != AView::BACKDROP_SORTING_LAYER &&
                 canvas.SortingOrder() < own.SortingOrder()));
    };
    std::optional<int> scrimOrder;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!isBeneath(*canvas) || canvas->SortingLayer() == AView::BACKDROP_SORTING_LAYER) {
            continue;
        }
        for (const Ref<Graphic>& graphic : canvas->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if (graphic->IsRaycastTarget() && SeenAlpha(*graphic) > SEEN_ALPHA &&
                CoversTheScreen(graphic->GetRectTransform()->ScreenBounds())) {
                scrimOrder = std::max(scrimOrder.value_or(canvas->SortingOrder()), canvas->SortingOrder());
            }
        }
    }
    std::vector<Rect> beneath;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!isBeneath(*canvas) || (scrimOrder && (canvas->SortingLayer() == AView::BACKDROP_SORTING_LAYER ||
                                                   canvas->SortingOrder() < *scrimOrder))) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             canvas->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (SeenAlpha(*text) > SEEN_ALPHA && !text->PlainText().empty()) {
                const Rect letters = text->TextBounds();
                const RectTransform& rect = *text->GetRectTransform();
                const Vector2 one = rect.LocalToScreen(letters.Min());
                const Vector2 other = rect.LocalToScreen(letters.Max());
                beneath.push_back(Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                                   {std::max(one.x, other.x), std::max(one.y, other.y)}));
            }
        }
        for (const Ref<Selectable>& button :
             canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Ref<Graphic> face = button->TargetGraphic();
            if (!button->IsInteractable() || !face || SeenAlpha(*face) <= SEEN_ALPHA) {
                continue;
            }
            if (const Rect bounds = face->GetRectTransform()->ScreenBounds(); !CoversTheScreen(bounds)) {
                beneath.push_back(bounds);
            }
        }
    }
    return beneath;
}

}  // namespace

void AlertTextView::ViewAssetLoaded() {
    const SerializedFields& fields = Fields();
    _restHeight = fields.AlertRootRect->AnchorMin().y;
    const float duration = fields.FadeOutDelay + fields.FadeOutDuration;
    _alertTween =
        Tweens::Sequence(this)
            ->Reusable()
            ->Insert(0, Tweens::Fade(fields.CanvasGroup, 1, 0))
            ->Insert(fields.FadeOutDelay, Tweens::Fade(fields.CanvasGroup, 0, fields.FadeOutDuration))
            ->Insert(0, Tweens::AnchorPosY(fields.AlertRootRect, duration * fields.MoveSpeed, duration)
                            ->SetEase(Ease::OutCubic))
            ->OnComplete({this, [this] { _dispatchSystem->Dispatch(DAlertTextAnimationCompletedAction{}); }});
}

void AlertTextView::SetText(const std::string& text, std::optional<float> number,
                            DAlertTextViewConfig config) {
    const SerializedFields& fields = Fields();
    const bool isCinematic = config.Style == AlertTextStyle::BattleCinematic;
    fields.AlertLabelDefault->GetSceneObject()->SetActive(!isCinematic);
    fields.AlertLabelBattleCinematic->GetSceneObject()->SetActive(isCinematic);
    for (const Ref<SceneObject>& background : fields.Backgrounds) {
        background->SetActive(!isCinematic);
    }
    const Ref<Label> label = isCinematic ? fields.AlertLabelBattleCinematic : fields.AlertLabelDefault;
    label->SetText(number ? Format(text, *number) : text);
    Place();
    _alertTween->Restart();
    PlaySound(config.AudioType);
}

void AlertTextView::Place() {
    const SerializedFields& fields = Fields();
    RectTransform& root = *fields.AlertRootRect;
    const Ref<Canvas> canvas = Fields().MainCanvas;
    const auto standAt = [&](float height) {
        const Vector2 anchor{root.AnchorMin().x, height};
        root.SetAnchors(anchor, anchor);
    };
    standAt(_restHeight);
    if (!canvas) {
        return;
    }
    const std::vector<Rect> beneath = WhatShowsBeneath(*canvas->RootCanvas());
    // The words and their band, which fades out at its ends: the label's box, through the whole of the rise.
    const Ref<RectTransform> label =
        (fields.AlertLabelDefault->GetSceneObject()->IsActiveSelf() ? fields.AlertLabelDefault
                                                                    : fields.AlertLabelBattleCinematic)
            ->GetRectTransform();
    const float rise = (fields.FadeOutDelay + fields.FadeOutDuration) * fields.MoveSpeed;
    const auto coveredAt = [&](float height) {
        standAt(height);
        root.SetAnchoredPosition({root.AnchoredPosition().x, 0.0f});
        const Rect rect = label->GetRect();
        const Vector2 one = label->LocalToScreen(rect.Min());
        const Vector2 other = label->LocalToScreen(rect.Max() + Vector2{0.0f, rise});
        const Rect line = Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                           {std::max(one.x, other.x), std::max(one.y, other.y)});
        float covered = 0.0f;
        for (const Rect& each : beneath) {
            covered += OverlapArea(line, each);
        }
        return covered;
    };
    // Only a place that covers nothing is worth leaving the template's for.
    float bestHeight = _restHeight;
    if (coveredAt(_restHeight) > 0.0f) {
        if (const auto clear =
                std::ranges::find_if(OTHER_HEIGHTS, [&](float height) { return coveredAt(height) <= 0.0f; });
            clear != OTHER_HEIGHTS.end()) {
            bestHeight = *clear;
        }
    }
    standAt(bestHeight);
}

void AlertTextView::PlaySound(AlertTextAudioType audioType) {
    switch (audioType) {
        case AlertTextAudioType::Default:
            return DispatchAudioPlay(Fields().DefaultAudio);
        case AlertTextAudioType::BattleFinalEncounter:
            return DispatchAudioPlay(Fields().BattleFinalEncounterAudio);
        case AlertTextAudioType::Negative:
            return DispatchAudioPlay(Fields().NegativeAudio);
        case AlertTextAudioType::None:
            return;
    }
}

}  // namespace Taviolo
