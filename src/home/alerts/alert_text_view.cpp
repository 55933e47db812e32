#include "home/alerts/alert_text_view.h"

#include <algorithm>
#include <optional>

#include "app/kit/components/kept_clear.h"
#include "app/kit/components/stage_mark.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "units/presentation/unit_sub_object_ref_component.h"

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

/// In screen pixels, how far two boxes may reach into each other and still read as side by side, as the line
/// at the top of its rise and the buttons below a squad's feet.
constexpr float TOUCH = 2.0f;

bool Overlap(const Rect& one, const Rect& other) {
    const Rect both = one.Intersection(other);
    return both.width > TOUCH && both.height > TOUCH;
}

Rect Spanning(Vector2 one, Vector2 other) {
    return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                            {std::max(one.x, other.x), std::max(one.y, other.y)});
}

/// The cameras whose pictures make the screen's world, as the frame draws them: by depth, and from the last
/// that clears the picture, which hides what those before it drew. One that draws to a texture, or only over
/// another's picture, shows nothing of its own here.
std::vector<const Camera*> CamerasOnScreen() {
    std::vector<const Camera*> drawn;
    for (const Camera* camera : Camera::All()) {
        if (camera->IsActiveAndEnabled() && !camera->IsOverlay && !camera->TargetTexture()) {
            drawn.push_back(camera);
        }
    }
    std::ranges::stable_sort(drawn, {}, [](const Camera* camera) { return camera->Depth; });
    const auto last = std::ranges::find_if(drawn.rbegin(), drawn.rend(),
                                           [](const Camera* camera) { return camera->ClearsColor; });
    if (last != drawn.rend()) {
        drawn.erase(drawn.begin(), std::prev(last.base()));
    }
    return drawn;
}

/// The box on the screen that a unit's models take as the cameras draw them, the corners of each model's
/// bounds seen in front of the camera; none when no camera shows any of them.
std::optional<Rect> UnitOnScreen(const UnitSubObjectRefComponent& unit,
                                 const std::vector<const Camera*>& cameras) {
    std::optional<Rect> seen;
    for (const Ref<MeshRenderer>& renderer : unit.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->GetMesh()) {
            continue;
        }
        const Bounds bounds = renderer->WorldBounds();
        const Vector3 low = bounds.Min();
        const Vector3 high = bounds.Max();
        for (const Camera* camera : cameras) {
            if (!camera->CullingMask.Contains(renderer->GetSceneObject()->Layer())) {
                continue;
            }
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 point{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                    (corner & 4) ? high.z : low.z};
                const Vector3 screen = camera->WorldToScreenPoint(point);
                if (screen.z < camera->NearClip) {
                    continue;
                }
                const Rect dot{screen.x, screen.y, 0, 0};
                seen = seen ? seen->Union(dot) : dot;
            }
        }
    }
    return seen;
}

/// Whether the template of what a screen shows, or of what holds it, lets the line pass over it by its name
/// (`overlaps="AlertTextView"`), as the store's row of tabs, which shows no words: a template that lets its
/// part stand over anything for a moment says nothing of the line.
bool LetsTheLinePass(const Component& element) {
    for (Ref<Transform> at = element.GetTransform(); at; at = at->Parent()) {
        const Ref<OverlapAllowance> allowance = at->GetSceneObject()->GetComponent<OverlapAllowance>();
        if (allowance && std::ranges::count(allowance->Names(), AlertTextView::TEMPLATE_NAME) > 0) {
            return true;
        }
    }
    return false;
}

/// Whether the canvas is drawn beneath the line's own: a screen's, under it, or the world's.
bool IsBeneath(const Canvas& canvas, const Canvas& own) {
    return &canvas != &own && canvas.IsRootCanvas() &&
           (canvas.GetRenderMode() == RenderMode::WorldSpace ||
            canvas.SortingLayer() == AView::BACKDROP_SORTING_LAYER ||
            (own.SortingLayer() != AView::BACKDROP_SORTING_LAYER &&
             canvas.SortingOrder() < own.SortingOrder()));
}

/// The places that the screens beneath keep for what comes and goes (`KeptClear`), as a battle's hand, which
/// hides between turns and comes back as the next turn begins, while the line may still stand: in screen
/// pixels, whether what they keep shows now or not.
std::vector<Rect> PlacesKeptClear(const Canvas& own) {
    std::vector<Rect> kept;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!IsBeneath(*canvas, own) || canvas->GetRenderMode() == RenderMode::WorldSpace) {
            continue;
        }
        for (const Ref<KeptClear>& place : canvas->GetSceneObject()->GetComponentsInChildren<KeptClear>()) {
            if (const Ref<RectTransform> rect = place->GetComponent<RectTransform>()) {
                kept.push_back(rect->ScreenBounds());
            }
        }
    }
    return kept;
}

/// A place where a screen beneath means the line to stand (`AlertPlace`), as a battle's strip above its
/// units: the height of its middle, as a share of the screen's from its foot, where its middle stands across,
/// as a share of the screen's width from its left, and its width in screen pixels, which the line's band
/// keeps within.
struct MeantPlace {
    float Height = 0.0f;
    float Across = 0.0f;
    float Width = 0.0f;
};

std::vector<MeantPlace> PlacesMeantForAlerts(const Canvas& own) {
    std::vector<MeantPlace> places;
    const Vector2 screen = Screen::Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return places;
    }
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!IsBeneath(*canvas, own) || canvas->GetRenderMode() == RenderMode::WorldSpace) {
            continue;
        }
        for (const Ref<AlertPlace>& place : canvas->GetSceneObject()->GetComponentsInChildren<AlertPlace>()) {
            if (const Ref<RectTransform> rect = place->GetComponent<RectTransform>()) {
                const Rect bounds = rect->ScreenBounds();
                places.push_back({bounds.Center().y / screen.y, bounds.Center().x / screen.x, bounds.width});
            }
        }
    }
    return places;
}

/// What the screens drawn beneath the line show that a player reads or taps, in screen pixels, above the
/// last scrim among them: the buttons' faces and the words, what follows the units over the stage, as their
/// bars, and, where no scrim dims it, the screen's own world, its units as its cameras draw them and what its
/// canvases in the world write. What a scrim dims is out of reach, and the line may stand over it; so may it
/// over what a screen's template lets it pass over by name, as the store's tabs.
std::vector<Rect> WhatShowsBeneath(const Canvas& own) {
    const auto isBeneath = [&](const Canvas& canvas) { return IsBeneath(canvas, own); };
    std::optional<int> scrimOrder;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!isBeneath(*canvas) || canvas->GetRenderMode() == RenderMode::WorldSpace ||
            canvas->SortingLayer() == AView::BACKDROP_SORTING_LAYER) {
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
        const bool isWorld = canvas->GetRenderMode() == RenderMode::WorldSpace;
        if (!isBeneath(*canvas) ||
            (scrimOrder && (isWorld || canvas->SortingLayer() == AView::BACKDROP_SORTING_LAYER ||
                            canvas->SortingOrder() < *scrimOrder))) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             canvas->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (SeenAlpha(*text) > SEEN_ALPHA && !text->PlainText().empty() && !LetsTheLinePass(*text)) {
                const Rect letters = text->TextBounds();
                const RectTransform& rect = *text->GetRectTransform();
                beneath.push_back(
                    Spanning(rect.LocalToScreen(letters.Min()), rect.LocalToScreen(letters.Max())));
            }
        }
        for (const Ref<Selectable>& button :
             canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Ref<Graphic> face = button->TargetGraphic();
            if (!button->IsInteractable() || !face || SeenAlpha(*face) <= SEEN_ALPHA ||
                LetsTheLinePass(*button)) {
                continue;
            }
            if (const Rect bounds = face->GetRectTransform()->ScreenBounds(); !CoversTheScreen(bounds)) {
                beneath.push_back(bounds);
            }
        }
        for (const Ref<StageMark>& mark : canvas->GetSceneObject()->GetComponentsInChildren<StageMark>()) {
            for (const Ref<Graphic>& graphic : mark->GetComponentsInChildren<Graphic>()) {
                if (SeenAlpha(*graphic) > SEEN_ALPHA) {
                    beneath.push_back(graphic->GetRectTransform()->ScreenBounds());
                }
            }
        }
    }
    if (scrimOrder) {
        return beneath;
    }
    const std::vector<const Camera*> cameras = CamerasOnScreen();
    const Vector2 size = Screen::Size();
    const Rect screen{0, 0, size.x, size.y};
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<UnitSubObjectRefComponent>& unit :
                 root->GetComponentsInChildren<UnitSubObjectRefComponent>()) {
                if (const std::optional<Rect> drawn = UnitOnScreen(*unit, cameras)) {
                    if (const Rect shown = drawn->Intersection(screen); !shown.IsEmpty()) {
                        beneath.push_back(shown);
                    }
                }
            }
        }
    }
    return beneath;
}

}  // namespace

void AlertTextView::ViewAssetLoaded() {
    const SerializedFields& fields = Fields();
    _restHeight = fields.AlertRootRect->AnchorMin().y;
    _restAcross = fields.AlertRootRect->AnchorMin().x;
    _restWidth = fields.AlertRootRect->SizeDelta().x;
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
    float across = _restAcross;
    const auto standAt = [&](float height) {
        const Vector2 anchor{across, height};
        root.SetAnchors(anchor, anchor);
    };
    root.SetSize(Axis::Horizontal, _restWidth);
    standAt(_restHeight);
    const Ref<Canvas> canvas = fields.MainCanvas;
    if (!canvas) {
        return;
    }
    const std::vector<Rect> beneath = WhatShowsBeneath(*canvas->RootCanvas());
    const std::vector<Rect> kept = PlacesKeptClear(*canvas->RootCanvas());
    // The words and their band, which fades out at its ends: the label's box, through the whole of the rise.
    const Ref<RectTransform> label =
        (fields.AlertLabelDefault->GetSceneObject()->IsActiveSelf() ? fields.AlertLabelDefault
                                                                    : fields.AlertLabelBattleCinematic)
            ->GetRectTransform();
    const float rise = (fields.FadeOutDelay + fields.FadeOutDuration) * fields.MoveSpeed;
    const auto coversAt = [&](float height) {
        standAt(height);
        root.SetAnchoredPosition({root.AnchoredPosition().x, 0.0f});
        const Rect rect = label->GetRect();
        const Rect line = Spanning(label->LocalToScreen(rect.Min()),
                                   label->LocalToScreen(rect.Max() + Vector2{0.0f, rise}));
        // What comes back while the line stands would come up under its band, as tall as it is drawn.
        const Rect whole = root.GetRect();
        const Rect band =
            Spanning(root.LocalToScreen(whole.Min()), root.LocalToScreen(whole.Max() + Vector2{0.0f, rise}));
        return std::ranges::any_of(beneath, [&](const Rect& each) { return Overlap(line, each); }) ||
               std::ranges::any_of(kept, [&](const Rect& each) { return Overlap(band, each); });
    };
    // Only a place that covers nothing is worth leaving the template's for: one that the screen beneath
    // means for the line, one of the usual others, else the nearest to the template's, as between a squad's
    // feet and the bar below them. The screen's own place comes first: a battle's units cross the rest as
    // they strike and come back, and a line placed where one was away would stand over it on its return.
    const std::vector<MeantPlace> meant = PlacesMeantForAlerts(*canvas->RootCanvas());
    // The band's width in its own units that a place's width in screen pixels leaves it.
    const auto widthWithin = [&](const MeantPlace& place) {
        const Rect local = root.GetRect();
        const float toScreen = local.width > 0.0f ? root.ScreenBounds().width / local.width : 0.0f;
        return toScreen > 0.0f ? std::min(_restWidth, place.Width / toScreen) : _restWidth;
    };
    const auto setWidth = [&](float width) { root.SetSize(Axis::Horizontal, width); };
    float height = _restHeight;
    float width = _restWidth;
    const auto clear = std::ranges::find_if(meant, [&](const MeantPlace& place) {
        setWidth(widthWithin(place));
        across = place.Across;
        const bool isClear = !coversAt(place.Height);
        setWidth(_restWidth);
        across = _restAcross;
        return isClear;
    });
    if (clear != meant.end()) {
        height = clear->Height;
        across = clear->Across;
        width = widthWithin(*clear);
    } else if (coversAt(_restHeight)) {
        if (const auto clear =
                std::ranges::find_if(OTHER_HEIGHTS, [&](float each) { return !coversAt(each); });
            clear != OTHER_HEIGHTS.end()) {
            height = *clear;
        } else {
            for (float away = SEARCH_STEP; away <= SEARCH_HIGHEST - SEARCH_LOWEST; away += SEARCH_STEP) {
                if (const float below = _restHeight - away; below >= SEARCH_LOWEST && !coversAt(below)) {
                    height = below;
                    break;
                }
                if (const float above = _restHeight + away; above <= SEARCH_HIGHEST && !coversAt(above)) {
                    height = above;
                    break;
                }
            }
        }
    }
    setWidth(width);
    standAt(height);
    root.SetAnchoredPosition({root.AnchoredPosition().x, 0.0f});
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
