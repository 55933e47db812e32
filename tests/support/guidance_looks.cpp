#include "support/guidance_looks.h"

#include <algorithm>
#include <optional>
#include <set>

#include "app/kit/tutorial/tutorial_views.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/widgets/seeker_view.h"

namespace Taviolo {
namespace {

constexpr std::string_view POINTER = "TutorialPointAtView";
/// The views of the guidance itself, and what stands with them.
const std::set<std::string, std::less<>> GUIDANCE_VIEWS = {"TutorialPointAtView", "TutorialMessageBubbleView",
                                                           "TutorialDialogView", "SeekerView",
                                                           "TransientScrimView"};
/// Fainter than this, a graphic is not seen.
constexpr float SEEN_ALPHA = 0.05f;
/// A face drawn over a control at least this opaque dims it: a lock's veil is as light as a third.
constexpr float VEIL_ALPHA = 0.3f;
/// A veil lets the face show through; what is more opaque is a face of its own, as a button's icon.
constexpr float SOLID_ALPHA = 0.9f;
/// A lock's veil covers nearly all of what it locks.
constexpr float VEIL_SHARE = 0.8f;
/// A text counts as hidden only past this much of it, as the shadow of a letter at its edge.
constexpr float TEXT_SLACK = 2.0f;
/// How many points of the pointer's body must lie in a word for the pointer to cover it.
constexpr long POINTER_COVER_POINTS = 2;
/// A unit on the stage is about this broad about the pointer's tip, where nothing else is under it.
constexpr float UNIT_BREADTH = 150.0f;
/// How much farther than its own place towards the middle of the screen a pointer's text may stand from the
/// tip, as the rounding of a box that stands beside the pointer rather than towards the middle.
constexpr float FAR_FROM_THE_POINTER = 1.2f;

float ShownAlpha(const Graphic& graphic) {
    if (!graphic.IsActiveAndEnabled()) {
        return 0.0f;
    }
    return graphic.GetColor().a * graphic.TintAlpha() * CanvasGroup::EffectOn(*graphic.GetTransform()).alpha;
}

/// Whether the point lies in the middle of a sliced picture that draws only its rim, as the soft edge of the
/// pointer's light about its target: nothing of it is drawn there.
bool IsInAnUndrawnMiddle(const Graphic& graphic, Vector2 point) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || image->FillsCenter() || image->GetImageType() != Image::ImageType::Sliced ||
        !image->ActiveSprite() || !image->ActiveSprite()->HasBorder()) {
        return false;
    }
    const Edges& border = image->ActiveSprite()->Border();
    const float perUnit = image->PixelsPerUnit();
    const Rect rect = image->GetRectTransform()->GetRect();
    const Vector2 one =
        image->GetRectTransform()->LocalToScreen(rect.Min() + Vector2{border.left, border.bottom} / perUnit);
    const Vector2 other =
        image->GetRectTransform()->LocalToScreen(rect.Max() - Vector2{border.right, border.top} / perUnit);
    return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                            {std::max(one.x, other.x), std::max(one.y, other.y)})
        .Contains(point);
}

Rect Bounds(const Component& component) {
    return Cast<RectTransform>(component.GetTransform())->ScreenBounds();
}

/// The whole of `inner` lies inside `outer`, edges included, whatever a rounding did to their intersection.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.XMax() <= outer.XMax() && inner.y >= outer.y &&
           inner.YMax() <= outer.YMax();
}

float Area(const Rect& rect) {
    return rect.IsEmpty() ? 0.0f : rect.width * rect.height;
}

/// Where a root canvas stands in the order the frame draws them: the backdrop's first.
std::pair<int, int> DrawOrder(const Canvas& canvas) {
    return {canvas.SortingLayer() == AView::BACKDROP_SORTING_LAYER ? -1 : 0, canvas.SortingOrder()};
}

std::optional<std::pair<int, int>> DrawOrder(const AView& view) {
    const Ref<Canvas> canvas = view.GetSceneObject()->GetComponentInChildren<Canvas>();
    if (!canvas) {
        return std::nullopt;
    }
    return DrawOrder(*canvas->RootCanvas());
}

bool IsGuidance(const AView& view) {
    return GUIDANCE_VIEWS.contains(view.TypeName());
}

bool IsShown(const Ref<AView>& view) {
    return view && view->HasFields() && view->IsShowing();
}

/// The letters of a text, on the screen, drawn in a little by the slack.
Rect Letters(const TextGraphic& text) {
    const Rect letters = text.TextBounds();
    const RectTransform& rect = *text.GetRectTransform();
    const Vector2 one = rect.LocalToScreen(letters.Min());
    const Vector2 other = rect.LocalToScreen(letters.Max());
    return Rect::FromMinMax({std::min(one.x, other.x) + TEXT_SLACK, std::min(one.y, other.y) + TEXT_SLACK},
                            {std::max(one.x, other.x) - TEXT_SLACK, std::max(one.y, other.y) - TEXT_SLACK});
}

std::string NameOf(const Component& component) {
    return component.GetSceneObject()->Path();
}

/// The view whose screen a root canvas draws, if any.
Ref<AView> OwnerOf(const Canvas& canvas, const ViewController& views) {
    for (const Ref<AView>& view : views.Views()) {
        if (view && view->HasFields() &&
            canvas.GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform())) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

GuidanceLooks::GuidanceLooks(const ViewController& views, const CustomStandaloneInputModule& input,
                             std::vector<Rect> unitsOnStage)
    : _views(views), _input(input), _unitsOnStage(std::move(unitsOnStage)) {}

Ref<TutorialPointAtView> GuidanceLooks::Pointer() const {
    for (const Ref<AView>& view : _views.Views()) {
        if (IsShown(view) && view->TypeName() == POINTER) {
            return Cast<TutorialPointAtView>(view);
        }
    }
    return nullptr;
}

std::vector<GuidanceLooks::Finding> GuidanceLooks::Judge() const {
    std::vector<Finding> findings;
    const bool isSomeStepShowing = std::ranges::any_of(_views.Views(), [](const Ref<AView>& view) {
        return IsShown(view) && view->TypeName().starts_with("Tutorial");
    });
    if (!isSomeStepShowing) {
        return findings;
    }
    JudgeThePointer(findings);
    JudgeTheText(findings);
    JudgeTheBubble(findings);
    JudgeTheGuide(findings);
    JudgeTheControls(findings);
    return findings;
}

Rect GuidanceLooks::PointedAt() const {
    const Ref<TutorialPointAtView> pointer = Pointer();
    if (!pointer) {
        return {};
    }
    const Vector3 position = pointer->Fields().PointerPosition->Position();
    const Vector2 tip{position.x, position.y};
    // The control that the step takes, when it is one of the screen's and not the catcher of a tap anywhere.
    if (const Ref<SceneObject>& isolated = _input.IsolatedAllowedInputObject;
        isolated && !isolated->GetTransform()->IsChildOf(*pointer->GetSceneObject()->GetTransform())) {
        const Ref<RectTransform> rect = Cast<RectTransform>(isolated->GetTransform());
        if (rect && rect->ScreenBounds().width < Screen::Size().x) {
            return rect->ScreenBounds();
        }
    }
    for (const Rect& unit : _unitsOnStage) {
        if (unit.Contains(tip)) {
            return unit;
        }
    }
    std::optional<Rect> smallest;
    for (const Ref<AView>& view : _views.Views()) {
        if (!IsShown(view) || IsGuidance(*view)) {
            continue;
        }
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Rect bounds = Bounds(*graphic);
            if (ShownAlpha(*graphic) > SEEN_ALPHA && bounds.Contains(tip) &&
                bounds.width < Screen::Size().x / 2 && (!smallest || Area(bounds) < Area(*smallest))) {
                smallest = bounds;
            }
        }
    }
    const Vector2 unit{UNIT_BREADTH, UNIT_BREADTH};
    return smallest.value_or(Rect::FromMinMax(tip - unit * 0.5f, tip + unit * 0.5f));
}

std::vector<Vector2> GuidanceLooks::PointsOf(const TutorialPointAtView& pointer,
                                             std::span<const float> bounces, std::span<const float> steps) {
    // The pointer is turned, and bounces back from its tip along the way it points.
    const RectTransform& turned = *pointer.Fields().Pointer;
    const Transform& aimed = *pointer.Fields().PointerPosition;
    const Vector2 size = turned.Size();
    const Vector2 from = -turned.Pivot() * size;
    const float reach = pointer.Fields().ArrowPointAt->IsActiveSelf()
                            ? TutorialPointAtView::ARROW_BOUNCE_DISTANCE
                            : TutorialPointAtView::HAND_TAP_DISTANCE;
    const Vector3 way = aimed.TransformPoint({1, 0, 0}) - aimed.TransformPoint({});
    const float now = pointer.Fields().TweenRoot->AnchoredPosition().x;
    std::vector<Vector2> points;
    for (const float bounce : bounces) {
        const float by = -reach * bounce - now;
        for (const float across : steps) {
            for (const float down : steps) {
                const Vector2 point = turned.LocalToScreen(from + Vector2{across * size.x, down * size.y});
                points.push_back(point + Vector2{way.x, way.y} * by);
            }
        }
    }
    return points;
}

std::vector<Vector2> GuidanceLooks::Outline(const TutorialPointAtView& pointer) {
    // Its corners and the middles of its sides, at either end of the bounce.
    constexpr float BOUNCES[] = {0.0f, 1.0f};
    constexpr float SIDE_STEPS[] = {0.0f, 0.5f, 1.0f};
    return PointsOf(pointer, BOUNCES, SIDE_STEPS);
}

std::vector<Vector2> GuidanceLooks::Body(const TutorialPointAtView& pointer) {
    // Its picture's edges are mostly clear, as around a hand: its middle, at rest and laid back by its
    // bounce.
    constexpr float BOUNCES[] = {0.0f, 0.5f, 1.0f};
    constexpr float BODY_STEPS[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
    return PointsOf(pointer, BOUNCES, BODY_STEPS);
}

void GuidanceLooks::JudgeThePointer(std::vector<Finding>& findings) const {
    const Ref<TutorialPointAtView> pointer = Pointer();
    if (!pointer) {
        return;
    }
    const Vector2 screen = Screen::Size();
    const Rect whole = Rect::FromMinMax({-TEXT_SLACK, -TEXT_SLACK}, screen + Vector2{TEXT_SLACK, TEXT_SLACK});
    const std::vector<Vector2> outline = Outline(*pointer);
    if (!std::ranges::all_of(outline, [&](Vector2 point) { return whole.Contains(point); })) {
        findings.push_back({"Pointer off the screen", std::string(POINTER) + ".Pointer", "the screen"});
    }
    // Through its bounce the pointer lies over no word that its spotlight shows, but the one that its tip is
    // on: a hand that came at the Battle button from the middle of the screen stood over the timer above it.
    // The veil sets back the words outside the spotlight.
    const Vector3 tipAt = pointer->Fields().PointerPosition->Position();
    const Vector2 tip{tipAt.x, tipAt.y};
    const Rect lit = pointer->Spotlight();
    const std::vector<Vector2> body = Body(*pointer);
    for (const Beneath& each : WhatIsBeneath(*pointer, Screen::Size())) {
        if (each.IsIcon || each.Bounds.Contains(tip) || !each.Bounds.Overlaps(lit)) {
            continue;
        }
        // A brush of its edge at one beat of the bounce, where no way on the screen misses the word, as at a
        // corner, is no cover.
        const auto over =
            std::ranges::count_if(body, [&](Vector2 point) { return each.Bounds.Contains(point); });
        if (over >= POINTER_COVER_POINTS) {
            findings.push_back({"Pointer over a text", std::string(POINTER) + ".Pointer", each.Name});
        }
    }
    if (const Ref<RectTransform>& box = pointer->Fields().MessageRoot;
        box->GetSceneObject()->IsActiveInHierarchy() && !Holds(whole, box->ScreenBounds())) {
        findings.push_back({"Hint off the screen", std::string(POINTER) + ".MessageRoot", "the screen"});
    }
}

void GuidanceLooks::JudgeTheText(std::vector<Finding>& findings) const {
    const Ref<TutorialPointAtView> pointer = Pointer();
    if (!pointer || !pointer->Fields().MessageRoot->GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    const std::string boxName = std::string(POINTER) + ".MessageRoot";
    const Rect box = pointer->Fields().MessageRoot->ScreenBounds();
    if (const Rect target = PointedAt(); box.Overlaps(target)) {
        findings.push_back({"Hint over its target", boxName, "what it points at"});
    }
    const Rect inner = Rect::FromMinMax(box.Min() + Vector2{TEXT_SLACK, TEXT_SLACK},
                                        box.Max() - Vector2{TEXT_SLACK, TEXT_SLACK});
    const std::vector<Vector2> outline = Outline(*pointer);
    const bool isOverThePointer =
        std::ranges::any_of(outline, [&](Vector2 point) { return inner.Contains(point); });
    if (isOverThePointer) {
        findings.push_back({"Hint over its pointer", boxName, "the pointer"});
    }
    // The text belongs next to what it tells about: no farther from the tip than the pointer's length, its
    // bounce and half its breadth, which is where it stands when it faces the middle of the screen.
    const RectTransform& turned = *pointer->Fields().Pointer;
    const Transform& aimed = *pointer->Fields().PointerPosition;
    const Vector2 size = turned.Size();
    const float scale = pointer->Fields().MainCanvas->ScaleFactor();
    const float standOff = (size.x * turned.LocalScale().x + TutorialPointAtView::ARROW_BOUNCE_DISTANCE +
                            size.y * turned.LocalScale().y / 2) *
                           scale;
    const Vector3 tipAt = aimed.Position();
    const Vector2 tip{tipAt.x, tipAt.y};
    const Vector2 nearest{std::clamp(tip.x, box.x, box.x + box.width),
                          std::clamp(tip.y, box.y, box.y + box.height)};
    if ((nearest - tip).Length() > FAR_FROM_THE_POINTER * standOff) {
        findings.push_back({"Hint far from its pointer", boxName, "the pointer"});
    }
    // The veil dims every word and icon but the target's, and one that the box hides whole is not missed; one
    // that its edge cuts through reads as a fault.
    const Rect target = PointedAt();
    for (const Beneath& each : WhatIsBeneath(*pointer, box.Size())) {
        if (each.IsIcon && Holds(target, each.Bounds)) {
            continue;
        }
        if (box.Overlaps(each.Bounds) && !Holds(box, each.Bounds)) {
            findings.push_back({each.IsIcon ? "Hint cuts an icon" : "Hint cuts a text", boxName, each.Name});
        }
    }
}

std::vector<GuidanceLooks::Beneath> GuidanceLooks::WhatIsBeneath(const AView& guidance,
                                                                 Vector2 largest) const {
    std::vector<Beneath> beneath;
    // The words and icons of every screen drawn under the guidance, the world's signs among them, but the
    // guidance's own, as the guide's figure.
    const std::optional<std::pair<int, int>> order = DrawOrder(guidance);
    for (Canvas* canvas : Canvas::Enabled()) {
        const Ref<AView> view = OwnerOf(*canvas, _views);
        if (!canvas->IsRootCanvas() || (view && IsGuidance(*view)) ||
            (order && DrawOrder(*canvas) >= *order)) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             canvas->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (ShownAlpha(*text) <= SEEN_ALPHA || Strings::Trim(text->PlainText()).empty()) {
                continue;
            }
            if (const Rect letters = Letters(*text); !letters.IsEmpty()) {
                beneath.push_back({NameOf(*text) + " \"" + text->PlainText() + "\"", letters, false});
            }
        }
        if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
            continue;
        }
        // An icon is a picture drawn at its own shape; one larger than the box is a backdrop it stands on.
        for (const Ref<Graphic>& picture : canvas->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Ref<Image> image = Cast<Image>(picture);
            const Ref<RawImage> raw = Cast<RawImage>(picture);
            if (!(image && image->PreservesAspect()) && !(raw && raw->PreservesAspect())) {
                continue;
            }
            const Rect bounds = Bounds(*picture);
            const Rect inner = Rect::FromMinMax(bounds.Min() + Vector2{TEXT_SLACK, TEXT_SLACK},
                                                bounds.Max() - Vector2{TEXT_SLACK, TEXT_SLACK});
            if (ShownAlpha(*picture) > SEEN_ALPHA && !inner.IsEmpty() && inner.width <= largest.x &&
                inner.height <= largest.y) {
                beneath.push_back({NameOf(*picture), inner, true});
            }
        }
    }
    return beneath;
}

void GuidanceLooks::JudgeTheBubble(std::vector<Finding>& findings) const {
    for (const Ref<AView>& view : _views.Views()) {
        if (!IsShown(view) || view->TypeName() != "TutorialMessageBubbleView") {
            continue;
        }
        const Rect box = Bounds(*Cast<TutorialMessageBubbleView>(view)->Fields().TweenRoot);
        for (const Beneath& each : WhatIsBeneath(*view, box.Size())) {
            if (box.Overlaps(each.Bounds) && !Holds(box, each.Bounds)) {
                findings.push_back({each.IsIcon ? "Bubble cuts an icon" : "Bubble cuts a text",
                                    "TutorialMessageBubbleView.TweenRoot", each.Name});
            }
        }
    }
}

void GuidanceLooks::JudgeTheGuide(std::vector<Finding>& findings) const {
    for (const Ref<AView>& view : _views.Views()) {
        if (!IsShown(view) || view->TypeName() != "SeekerView") {
            continue;
        }
        const SeekerView::SerializedFields& fields = Cast<SeekerView>(view)->Fields();
        if (!fields.SeekerImageRoot->GetSceneObject()->IsActiveInHierarchy() ||
            CanvasGroup::EffectOn(*fields.SeekerImageRoot).alpha <= SEEN_ALPHA) {
            continue;
        }
        const Rect picture = fields.SeekerImageRoot->ScreenBounds();
        const Vector2 margin{picture.width * SeekerView::FIGURE_INSET,
                             picture.height * SeekerView::FIGURE_INSET};
        const Rect figure = Rect::FromMinMax(picture.Min() + margin, picture.Max() - margin);
        // The guide stands beside its words and the screen's: every text drawn under it, its own bubble's
        // too.
        const std::optional<std::pair<int, int>> guide = DrawOrder(*view);
        const Transform& own = *view->GetSceneObject()->GetTransform();
        for (Canvas* canvas : Canvas::Enabled()) {
            if (!canvas->IsRootCanvas() || canvas->GetTransform()->IsChildOf(own) ||
                (guide && DrawOrder(*canvas) >= *guide)) {
                continue;
            }
            for (const Ref<TextGraphic>& text :
                 canvas->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (ShownAlpha(*text) <= SEEN_ALPHA || Strings::Trim(text->PlainText()).empty()) {
                    continue;
                }
                if (const Rect letters = Letters(*text); !letters.IsEmpty() && figure.Overlaps(letters)) {
                    findings.push_back({"Guide over a text", "SeekerView.SeekerImageRoot",
                                        NameOf(*text) + " \"" + text->PlainText() + "\""});
                }
            }
        }
    }
}

bool GuidanceLooks::TakesATap(const Ref<Selectable>& control) const {
    const Vector2 middle = Bounds(*control).Center();
    const Ref<SceneObject> hit = GraphicRaycaster::Raycast(middle);
    const Transform& own = *control->GetTransform();
    if (!hit) {
        return false;
    }
    const Ref<SceneObject>& isolated = _input.IsolatedAllowedInputObject;
    if (isolated && !_input.BypassIsolatedAllowedInputObject) {
        return hit == isolated &&
               (isolated->GetTransform()->IsChildOf(own) || own.IsChildOf(*isolated->GetTransform()));
    }
    return hit->GetTransform()->IsChildOf(own);
}

std::string GuidanceLooks::HowItLooks(const Ref<Selectable>& control) const {
    if (!control->IsInteractable()) {
        return "disabled";
    }
    const Rect place = Bounds(*control);
    const Vector2 middle = place.Center();
    const Ref<Graphic> face = control->TargetGraphic();
    const auto covers = [&](const Graphic& graphic, float alpha) {
        return &graphic != face.Get() && !Is<TextGraphic>(&graphic) && alpha >= VEIL_ALPHA &&
               Bounds(graphic).Contains(middle) && !IsInAnUndrawnMiddle(graphic, middle);
    };
    // A lock's veil over its face, drawn as a part of it: see-through, and over nearly all of it, unlike its
    // icon.
    for (const Ref<Graphic>& graphic : control->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const float alpha = ShownAlpha(*graphic);
        if (covers(*graphic, alpha) && alpha < SOLID_ALPHA &&
            Area(Bounds(*graphic).Intersection(place)) >= VEIL_SHARE * Area(place)) {
            return "locked";
        }
    }
    // A dim, a scrim or a window of a view that the frame draws over the control's own.
    const Ref<Canvas> canvas = control->GetSceneObject()->GetComponentInParent<Canvas>();
    if (!canvas) {
        return "usable";
    }
    const std::pair<int, int> order = DrawOrder(*canvas->RootCanvas());
    for (const Ref<AView>& view : _views.Views()) {
        const std::optional<std::pair<int, int>> drawn = IsShown(view) ? DrawOrder(*view) : std::nullopt;
        if (!drawn || *drawn <= order ||
            control->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform())) {
            continue;
        }
        // A see-through layer; what is opaque, as the pointer's hand over its target, hides a part of it
        // and dims nothing.
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const float alpha = ShownAlpha(*graphic);
            if (covers(*graphic, alpha) && alpha < SOLID_ALPHA) {
                return "dimmed by " + view->TypeName();
            }
        }
    }
    return "usable";
}

void GuidanceLooks::JudgeTheControls(std::vector<Finding>& findings) const {
    const Vector2 screen = Screen::Size();
    const Rect whole{0, 0, screen.x, screen.y};
    const Ref<TutorialPointAtView> pointer = Pointer();
    std::optional<Vector2> tip;
    bool isAnywhere = false;
    if (pointer) {
        const Vector3 position = pointer->Fields().PointerPosition->Position();
        tip = Vector2{position.x, position.y};
        const Ref<SceneObject>& isolated = _input.IsolatedAllowedInputObject;
        isAnywhere =
            isolated && isolated->GetTransform()->IsChildOf(*pointer->GetSceneObject()->GetTransform());
    }
    for (const Ref<AView>& view : _views.Views()) {
        if (!IsShown(view) || IsGuidance(*view)) {
            continue;
        }
        for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Rect place = Bounds(*control);
            const Ref<Graphic> face = control->TargetGraphic();
            const bool isSeen = control->GetSceneObject()->IsActiveInHierarchy() && place.width >= 1 &&
                                place.height >= 1 && whole.Contains(place.Center()) &&
                                (face ? ShownAlpha(*face) > SEEN_ALPHA
                                      : CanvasGroup::EffectOn(*control->GetTransform()).alpha > SEEN_ALPHA);
            if (!isSeen) {
                continue;
            }
            const std::string looks = HowItLooks(control);
            if (TakesATap(control)) {
                // What the pointer asks the player to tap stands out of the dim.
                if (pointer && looks == "dimmed by " + std::string(POINTER)) {
                    findings.push_back({"Its target dimmed", NameOf(*control), std::string(POINTER)});
                }
                continue;
            }
            // What a pointer whose tap may land anywhere points at shows as it is: a tap on it takes the
            // step.
            if (tip && isAnywhere && place.Contains(*tip)) {
                continue;
            }
            if (looks == "usable") {
                findings.push_back(
                    {"Blocked but looks usable", NameOf(*control), "the step's hold on the taps"});
            }
        }
    }
}

}  // namespace Taviolo
