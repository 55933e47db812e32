#include "support/panels_over_a_page.h"

#include <algorithm>

#include "app/kit/pressed/pressed_popup_view.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"

namespace Taviolo::PanelsOverAPage {

namespace {

/// A face at least this opaque hides what lies under it.
constexpr float SOLID = 0.9f;

float ShownAlpha(const Graphic& graphic) {
    return graphic.IsActiveAndEnabled() ? graphic.GetColor().a * graphic.TintAlpha() *
                                              CanvasGroup::EffectOn(*graphic.GetTransform()).alpha
                                        : 0.0f;
}

bool Overlap(const Rect& one, const Rect& other) {
    return one.x < other.XMax() - TOLERANCE && other.x < one.XMax() - TOLERANCE &&
           one.y < other.YMax() - TOLERANCE && other.y < one.YMax() - TOLERANCE;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - TOLERANCE && inner.XMax() <= outer.XMax() + TOLERANCE &&
           inner.y >= outer.y - TOLERANCE && inner.YMax() <= outer.YMax() + TOLERANCE;
}

/// What of the bounds the masks above the graphic leave to be seen, as a card's slots while it is folded.
Rect Unmasked(const Graphic& graphic, Rect bounds) {
    for (Ref<Transform> at = graphic.GetTransform()->Parent(); at; at = at->Parent()) {
        if (const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
            mask && mask->IsActiveAndEnabled()) {
            const Rect clip = mask->ClipRect();
            const Ref<RectTransform> rect = mask->GetRectTransform();
            bounds = bounds.Intersection(
                Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max())));
        }
    }
    return bounds;
}

}  // namespace

bool DropsOverThePage(const Ref<AView>& view, const Ref<AView>& page, bool hasScrim) {
    // A popup that shows while a finger rests on a thing stands over the page for that moment only.
    return view != page && view->Depth() == ViewDepth::Popup && page->Depth() < ViewDepth::Popup &&
           !hasScrim && !Is<APressedPopupView>(view);
}

std::vector<Element> SolidFaces(const Ref<AView>& view,
                                const std::function<std::string(const Ref<Component>&)>& nameOf) {
    std::vector<Element> faces;
    const Vector2 screen = Screen::Size();
    for (const Ref<Image>& image : view->GetSceneObject()->GetComponentsInChildren<Image>()) {
        if (!image->GetSprite() || ShownAlpha(*image) < SOLID) {
            continue;
        }
        const Rect bounds = Unmasked(*image, image->GetRectTransform()->ScreenBounds());
        if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE ||
            (bounds.width >= screen.x && bounds.height >= screen.y)) {
            continue;
        }
        faces.push_back({image, nameOf(image), bounds});
    }
    return faces;
}

std::vector<std::pair<const Element*, const Element*>> CutByFaces(const std::vector<Element>& placed,
                                                                  const std::vector<Element>& faces) {
    std::vector<std::pair<const Element*, const Element*>> cut;
    for (const Element& element : placed) {
        // What one face hides wholly, as the panel of a card, is out of sight under the faces laid on it.
        if (std::ranges::any_of(faces,
                                [&](const Element& face) { return Holds(face.bounds, element.bounds); })) {
            continue;
        }
        const auto face = std::ranges::find_if(
            faces, [&](const Element& each) { return Overlap(element.bounds, each.bounds); });
        if (face != faces.end()) {
            cut.emplace_back(&element, &*face);
        }
    }
    return cut;
}

}  // namespace Taviolo::PanelsOverAPage
