#include "support/layout_fixture.h"

#include "app/kit/components/faded_look.h"
#include "app/kit/components/kept_clear.h"
#include "app/kit/components/leaves_room.h"
#include "app/kit/components/put_away.h"
#include "app/kit/components/stage_mark.h"
#include "app/kit/components/stage_window.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "app/kit/widgets/ui_hover_over_scene_object.h"
#include "app/services/splash_screen.h"
#include "battle/cinematics/battle_cinematic.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/squad/squad_select_game_state.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"
#include "engine/ui/viewport_fit.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/expedition/board/expedition_board_view.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/label_toggle.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/lists/wrapped_grid_layout_group.h"
#include "framework/lists/wrapped_layout_group.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/widgets/timer_label.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view_world_icon.h"
#include "home/services/contextual_message_controller.h"
#include "home/widgets/home_passport_season_widget.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"
#include "social/club/dungeon/club_dungeon_map_list_item.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/details/store_item_details_view.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_content_preview.h"
#include "support/fitted_list.h"
#include "support/lock_looks.h"
#include "support/panels_over_a_page.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/presentation/unit_sub_object_ref_component.h"

namespace Taviolo {

namespace {

/// The views of the guidance that stands over a screen to explain it.
bool IsGuidance(const Ref<AView>& view) {
    return view->TypeName().starts_with("Tutorial") || view->TypeName() == "SeekerView";
}

/// Where a list that scrolls one way clips the element the other way, as a chosen tab that grows past the
/// height of its row: that part can never be scrolled into sight. The list; null when no list does. What an
/// inner list leaves of the element is what an outer one may cut: a card that a grid in a row's card hides
/// below its end is cut by the grid, which scrolls to it, and not by the row.
Ref<ScrollView> ClippedAcross(const Ref<Component>& element, const Rect& bounds) {
    Rect left = bounds;
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) {
            continue;
        }
        const Ref<ScrollView> list = at->GetSceneObject()->GetComponentInParent<ScrollView>();
        const Rect clip = mask->ClipRect();
        const Ref<RectTransform> rect = mask->GetRectTransform();
        const Rect shown = left.Intersection(
            Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max())));
        if (shown.IsEmpty()) {
            return nullptr;
        }
        const bool cutAcross = shown.width < left.width - TOLERANCE;
        const bool cutAlong = shown.height < left.height - TOLERANCE;
        if (list && ((cutAcross && !list->IsHorizontal()) || (cutAlong && !list->IsVertical()))) {
            return list;
        }
        left = shown;
    }
    return nullptr;
}

/// Where the nearest mask above the element that belongs to no list clips it, as the window of a line that
/// scrolls sideways: none when no such mask clips it. A list's own mask cuts the rows that it scrolls past,
/// which the rules of lists judge.
std::optional<Rect> WindowClip(const Ref<Component>& element) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<RectMask> mask = at->GetSceneObject()->GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) {
            continue;
        }
        const Ref<RectTransform> rect = mask->GetRectTransform();
        const Ref<ScrollView> list = at->GetSceneObject()->GetComponentInParent<ScrollView>();
        if (list && (list->GetSceneObject() == at->GetSceneObject() || list->Viewport() == rect)) {
            return std::nullopt;
        }
        const Rect clip = mask->ClipRect();
        return Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max()));
    }
    return std::nullopt;
}

/// Whether a window that belongs to no list is too small, one way, for the text it clips: wherever the text
/// stands in it, or passes through it as it scrolls, it is cut, at both ends once it is on its way.
bool IsCutAtBothEnds(const Ref<Component>& text, const Rect& glyphs) {
    const std::optional<Rect> window = WindowClip(text);
    return window && (glyphs.width > window->width + TOLERANCE || glyphs.height > window->height + TOLERANCE);
}

bool IsMasked(const Ref<Component>& element, const Rect& bounds) {
    const Rect left = Unmasked(element, bounds);
    return left.width < bounds.width - TOLERANCE || left.height < bounds.height - TOLERANCE;
}

/// Whether a group that hides what it holds keeps its place among what a layout lines up, as an invisible
/// choice that stands where it shows at other times.
bool KeepsAPlace(const Ref<CanvasGroup>& hidden) {
    const Ref<Transform> parent = hidden->GetTransform()->Parent();
    const Ref<LayoutElement> element = hidden->GetSceneObject()->GetComponent<LayoutElement>();
    return hidden->IsActiveAndEnabled() && hidden->Alpha() <= 0.05f && parent &&
           parent->GetSceneObject()->GetComponent<LayoutGroup>() && !(element && element->IgnoresLayout());
}

float Along(const Rect& bounds, bool vertical) {
    return vertical ? bounds.height : bounds.width;
}

/// Whether a drag along the way can bring more of the list's content into sight: the list moves that way and
/// its content, whole, is longer than its room.
bool CanScrollOn(const Ref<ScrollView>& list, bool vertical) {
    const Ref<RectTransform> viewport = list->Viewport();
    if (!(vertical ? list->IsVertical() : list->IsHorizontal()) || !viewport || !list->Content()) {
        return false;
    }
    const Axis axis = vertical ? Axis::Vertical : Axis::Horizontal;
    const float whole = list->WholeContentLength(axis);
    const float length = whole >= 0 ? whole : Along(list->Content()->Size(), axis);
    return length > Along(viewport->Size(), axis) + TOLERANCE;
}

/// The longest stretch along the axis, within `span`, that none of the intervals covers.
float LongestGap(std::vector<std::pair<float, float>> taken, std::pair<float, float> span) {
    std::ranges::sort(taken);
    float longest = 0.0f;
    float at = span.first;
    for (const auto& [from, to] : taken) {
        longest = std::max(longest, std::min(from, span.second) - at);
        at = std::max(at, to);
    }
    return std::max(longest, span.second - at);
}

bool AreNested(const Ref<Component>& one, const Ref<Component>& other) {
    const Transform& a = *one->GetTransform();
    const Transform& b = *other->GetTransform();
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

/// Whether `one` is drawn before `other`, and so under it: of two objects of one canvas, the earlier in the
/// hierarchy, depth first.
bool IsDrawnBefore(const Transform& one, const Transform& other) {
    const auto indices = [](const Transform& of) {
        std::vector<int> path;
        for (Ref<Transform> at = of.GetSceneObject()->GetTransform(); at; at = at->Parent()) {
            path.push_back(at->SiblingIndex());
        }
        std::ranges::reverse(path);
        return path;
    };
    return std::ranges::lexicographical_compare(indices(one), indices(other));
}

/// Whether the two lie in two entries that a layout group lines up, as two slots of a row of rewards: the
/// group places its entries apart, so what one entry draws beyond its own place lies over its neighbour.
bool AreInTwoEntries(const Ref<Component>& one, const Ref<Component>& other) {
    const Transform& far = *other->GetTransform();
    for (Ref<Transform> at = one->GetTransform()->Parent(); at; at = at->Parent()) {
        if (far.IsChildOf(*at)) {
            const Ref<LayoutGroup> group = at->GetSceneObject()->GetComponent<LayoutGroup>();
            return group && group->IsEnabled();
        }
    }
    return false;
}

/// The units that the scenes' stages show: every model of a unit that stands in a scene and is drawn.
std::vector<Ref<UnitSubObjectRefComponent>> StageUnits() {
    std::vector<Ref<UnitSubObjectRefComponent>> units;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<UnitSubObjectRefComponent>& unit :
                 root->GetComponentsInChildren<UnitSubObjectRefComponent>()) {
                if (unit->IsActiveAndEnabled()) {
                    units.push_back(unit);
                }
            }
        }
    }
    return units;
}

/// The luminance of what lies around a text, read on the ring of pixels around its line box; none where the
/// ring passes the picture's edge.
std::optional<float> GroundOf(const Bitmap& picture, const Rect& bounds, float toPixels) {
    const int left = static_cast<int>(std::floor(bounds.x * toPixels)) - RING;
    const int bottom = static_cast<int>(std::floor(bounds.y * toPixels)) - RING;
    const int right = static_cast<int>(std::ceil(bounds.XMax() * toPixels)) + RING;
    const int top = static_cast<int>(std::ceil(bounds.YMax() * toPixels)) + RING;
    if (left < 0 || bottom < 0 || right >= picture.Width() || top >= picture.Height() || right <= left ||
        top <= bottom) {
        return std::nullopt;
    }
    std::vector<float> ring;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            if (x < left + RING || x > right - RING || y < bottom + RING || y > top - RING) {
                ring.push_back(Luminance(picture.Pixel(x, y)));
            }
        }
    }
    std::ranges::nth_element(ring, ring.begin() + ring.size() / 2);
    return ring[ring.size() / 2];
}

/// Whether a text is filled darker than the bright face it stands on, as ink on a gold pill: the theme gives
/// a label on a bright face a light fill that its ink outline carries, as every button's.
bool IsDarkOnABrightFace(Color fill, std::optional<float> ground) {
    const Color32 ink{static_cast<uint8_t>(std::lround(std::clamp(fill.r, 0.0f, 1.0f) * 255)),
                      static_cast<uint8_t>(std::lround(std::clamp(fill.g, 0.0f, 1.0f) * 255)),
                      static_cast<uint8_t>(std::lround(std::clamp(fill.b, 0.0f, 1.0f) * 255)), 255};
    return ground && *ground >= BRIGHT_FACE && Luminance(ink) < *ground;
}

/// Whether the text is a control's own words, which the kit greys while the control cannot be used: a label
/// button's, a cost button's words and cost, a label toggle's. That grey is meant to read faint on its dimmed
/// face.
bool IsGreyedByTheKit(const Ref<TextGraphic>& text, const Ref<Selectable>& control) {
    const Component* words = text.Get();
    if (const auto button = Cast<Tessark::UI::LabelButton>(control)) {
        return button->GetLabel().Get() == words;
    }
    if (const auto button = Cast<Tessark::UI::CostButton>(control)) {
        return button->GetLabel().Get() == words || button->CostLabel().Get() == words;
    }
    if (const auto toggle = Cast<Tessark::UI::LabelToggle>(control)) {
        return toggle->GetLabel().Get() == words;
    }
    return false;
}

/// Whether a button's template gives it its own look while it cannot be tapped, in place of the kit's
/// dimming: a chosen tab, or the chosen row of a list, which its group makes untappable and which shows its
/// chosen colours, or a place to tap that shows no face of its own, as a base of the club war's map. Its
/// template says so: `transition="none"`, or a disabled tint no darker than its usual one.
bool ShowsItsOwnUntappableLook(const Ref<Button>& button) {
    if (button->GetTransition() == Selectable::Transition::None) {
        return true;
    }
    const auto strength = [](Color tint) {
        return (0.2126f * tint.r + 0.7152f * tint.g + 0.0722f * tint.b) * tint.a;
    };
    const ColorBlock& colors = button->Colors();
    return strength(colors.DisabledColor) >= strength(colors.NormalColor);
}

/// Whether a template marks the text, or what holds it, as faded on purpose (`with="FadedLook"`), and it is
/// faded now: its group shows it at less than full strength, or the control that holds it cannot be tapped.
/// A locked or disabled look is meant to read faint; the template says so, not the check.
bool IsFadedOnPurpose(const Ref<TextGraphic>& text) {
    const Ref<Selectable> control = text->GetSceneObject()->GetComponentInParent<Selectable>();
    if (control && !control->IsInteractable() && IsGreyedByTheKit(text, control)) {
        return true;
    }
    const Ref<FadedLook> look = text->GetSceneObject()->GetComponentInParent<FadedLook>();
    if (!look) {
        return false;
    }
    return CanvasGroup::EffectOn(*text->GetTransform()).alpha < 1.0f - FADING ||
           (control && !control->IsInteractable());
}

/// Whether a template marks the element, or what holds it, as put away past an edge of the screen at times
/// (`with="PutAway"`), as the battle's spell tray between turns, and it stands wholly past the edge now. Cut
/// by the edge, it is seen and is named as anything else.
bool IsPutAwayOnPurpose(const Element& element, const Rect& screen) {
    return element.component->GetSceneObject()->GetComponentInParent<PutAway>() &&
           !screen.Overlaps(element.bounds);
}

/// The copy of a row that the element's list pins at its edge while the row itself is out of sight, as the
/// player's own place at a board's foot, when it shows: the list's rows scroll under it as under the list's
/// edge, so that what it hides of one is cut there, as at the edge, and not covered. Null for an element of
/// no such list.
Ref<RectTransform> PinnedRowOver(const Ref<Component>& element) {
    const Ref<WrappedScrollRect> list = element->GetSceneObject()->GetComponentInParent<WrappedScrollRect>();
    if (!list || !list->Content() || !element->GetTransform()->IsChildOf(*list->Content())) {
        return nullptr;
    }
    for (const Ref<WrappedScrollRectListItem>& row :
         list->GetSceneObject()->GetComponentsInChildren<WrappedScrollRectListItem>()) {
        if (!row->GetTransform()->IsChildOf(*list->Content()) &&
            row->GetSceneObject()->IsActiveInHierarchy() && row->IsVisible()) {
            return row->GetRectTransform();
        }
    }
    return nullptr;
}

/// Whether the view lays something over the whole screen that takes the taps beside it.
bool HasScrim(const Ref<AView>& view) {
    return std::ranges::any_of(view->GetSceneObject()->GetComponentsInChildren<Graphic>(), IsScrim);
}

/// What the view shows over the rest of itself behind a scrim of its own, as an explanation over a lobby: the
/// scrim's parent, beside which all of the view is dimmed and out of reach. Null where the view's scrim lies
/// under the whole view, as a popup's does.
Ref<Transform> InnerPopup(const Ref<AView>& view) {
    const Transform& root = *view->GetSceneObject()->GetTransform();
    Ref<Transform> popup;
    for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<Transform> parent = graphic->GetTransform()->Parent();
        if (IsScrim(graphic) && parent && &*parent != &root) {
            popup = parent;
        }
    }
    return popup;
}

/// The size at which a text's words reach the player: drawn, in pixels of the screen as if it stood 1080
/// high, whatever its canvas's scale and the scale of what holds it.
float PixelsAtReadingHeight(const Ref<TextGraphic>& text) {
    const Ref<RectTransform> rect = text->GetRectTransform();
    const float perUnit = Distance(rect->LocalToScreen({0.0f, 1.0f}), rect->LocalToScreen({0.0f, 0.0f}));
    return DrawnSize(text) * perUnit * READ_AT_HEIGHT / static_cast<float>(Screen::Size().y);
}

}  // namespace

float ShownAlpha(const Ref<Graphic>& graphic) {
    if (!graphic->IsActiveAndEnabled()) {
        return 0.0f;
    }
    return graphic->GetColor().a * graphic->TintAlpha() *
           CanvasGroup::EffectOn(*graphic->GetTransform()).alpha;
}

float ShownAlpha(const Ref<Selectable>& control) {
    const Ref<Graphic> graphic = control->TargetGraphic();
    return graphic ? ShownAlpha(graphic) : CanvasGroup::EffectOn(*control->GetTransform()).alpha;
}

bool OnlyIsShowing(const Ref<AView>& view) {
    if (!view || !view->HasFields() || !view->IsShowing()) {
        return false;
    }
    // A view whose canvas is switched off draws nothing, as the battle's menu behind the glossary it opens.
    const Ref<Canvas> canvas =
        view->GetSceneObject()->GetComponentInChildren<Canvas>(Search::IncludeInactive);
    return !canvas || canvas->IsEnabled();
}

Rect Unmasked(const Ref<Component>& element, Rect bounds, const Ref<Transform>& upTo) {
    for (Ref<Transform> at = element->GetTransform()->Parent(); at && at != upTo; at = at->Parent()) {
        // A mask that is switched off clips nothing.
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

std::optional<Rect> ListClip(const Ref<ScrollView>& list) {
    const Ref<RectMask> mask = list->GetSceneObject()->GetComponent<RectMask>();
    const Ref<RectTransform> viewport = list->Viewport();
    if (!mask || !viewport || !mask->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const Ref<RectTransform> rect = mask->GetRectTransform();
    const Rect clip = mask->ClipRect();
    return Rect::FromMinMax(rect->LocalToScreen(clip.Min()), rect->LocalToScreen(clip.Max()));
}

bool Overlap(const Rect& one, const Rect& other) {
    const Rect shared = one.Intersection(other);
    return shared.width > TOLERANCE && shared.height > TOLERANCE;
}

std::vector<Ref<Transform>> Showpieces() {
    std::vector<Ref<Transform>> showpieces;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            for (const Ref<HomeScene>& home : root->GetComponentsInChildren<HomeScene>()) {
                const Ref<Transform>& teaser = home->ClubBattleAssetContainer();
                if (home->IsActiveAndEnabled() && teaser && teaser->GetSceneObject()->IsActiveInHierarchy()) {
                    showpieces.push_back(teaser);
                }
            }
            for (const Ref<AUnitBackdrop>& backdrop : root->GetComponentsInChildren<AUnitBackdrop>()) {
                if (backdrop->IsActiveAndEnabled()) {
                    showpieces.push_back(backdrop->GetTransform());
                }
            }
        }
    }
    return showpieces;
}

float Luminance(Color32 pixel) {
    static const std::array<float, 256> LINEAR = [] {
        std::array<float, 256> linear{};
        for (size_t channel = 0; channel < linear.size(); ++channel) {
            const float value = static_cast<float>(channel) / 255.0f;
            linear[channel] = value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
        }
        return linear;
    }();
    return 0.2126f * LINEAR[pixel.r] + 0.7152f * LINEAR[pixel.g] + 0.0722f * LINEAR[pixel.b];
}

float Contrast(float one, float other) {
    return (std::max(one, other) + 0.05f) / (std::min(one, other) + 0.05f);
}

std::optional<float> ContrastOf(const Bitmap& picture, const Rect& bounds, float toPixels) {
    const int left = static_cast<int>(std::floor(bounds.x * toPixels));
    const int bottom = static_cast<int>(std::floor(bounds.y * toPixels));
    const int right = static_cast<int>(std::ceil(bounds.XMax() * toPixels));
    const int top = static_cast<int>(std::ceil(bounds.YMax() * toPixels));
    if (left - RING < 0 || bottom - RING < 0 || right + RING >= picture.Width() ||
        top + RING >= picture.Height() || right <= left || top <= bottom) {
        return std::nullopt;
    }
    std::vector<float> ring;
    std::vector<float> inside;
    for (int y = bottom - RING; y <= top + RING; ++y) {
        for (int x = left - RING; x <= right + RING; ++x) {
            const float luminance = Luminance(picture.Pixel(x, y));
            const bool isInside = x >= left && x < right && y >= bottom && y < top;
            (isInside ? inside : ring).push_back(luminance);
        }
    }
    std::ranges::nth_element(ring, ring.begin() + ring.size() / 2);
    const float background = ring[ring.size() / 2];
    // Ranked by contrast, not by difference in luminance: on a bright face, a dark outline stands out more
    // than a white fill that lies nearer in luminance, and it is the outline that carries such a label.
    for (float& each : inside) {
        each = Contrast(each, background);
    }
    const auto ink = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * INK_SHARE);
    std::ranges::nth_element(inside, ink, std::greater{});
    return *ink;
}

float ShareDrawnOtherwise(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels) {
    const int left = std::max(0, static_cast<int>(bounds.x * toPixels));
    const int bottom = std::max(0, static_cast<int>(bounds.y * toPixels));
    const int right = std::min(with.Width(), static_cast<int>(bounds.XMax() * toPixels));
    const int top = std::min(with.Height(), static_cast<int>(bounds.YMax() * toPixels));
    int drawn = 0;
    int all = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Color32 a = with.Pixel(x, y);
            const Color32 b = without.Pixel(x, y);
            const int change = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            drawn += change >= MODEL_CHANNEL_CHANGE ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<float>(drawn) / static_cast<float>(all) : 0.0f;
}

float ContrastUnder(const Bitmap& with, const Bitmap& without, const Rect& bounds, float toPixels) {
    // Outlines, shadows and glows reach past the line box.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x * toPixels)) - RING);
    const int bottom = std::max(0, static_cast<int>(std::floor(bounds.y * toPixels)) - RING);
    const int right = std::min(with.Width(), static_cast<int>(std::ceil(bounds.XMax() * toPixels)) + RING);
    const int top = std::min(with.Height(), static_cast<int>(std::ceil(bounds.YMax() * toPixels)) + RING);
    std::vector<float> lighter;
    std::vector<float> darker;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const float drawn = Luminance(with.Pixel(x, y));
            const float ground = Luminance(without.Pixel(x, y));
            const float contrast = Contrast(drawn, ground);
            if (contrast >= UNCHANGED) {
                (drawn > ground ? lighter : darker).push_back(contrast);
            }
        }
    }
    const auto strokes = [](std::vector<float>& ink) {
        if (ink.size() < MIN_INK_PIXELS) {
            return 1.0f;
        }
        const auto stroke = ink.begin() + static_cast<std::ptrdiff_t>(ink.size() * STROKE_SHARE);
        std::ranges::nth_element(ink, stroke, std::greater{});
        return *stroke;
    };
    return std::max(strokes(lighter), strokes(darker));
}

namespace {

/// Whether the picture is a soft light with no edge of its own, as a backdrop's glow about a corner: past the
/// screen's edge it only lights less of what lies under it, and shows no cut.
bool IsSoftLight(const Ref<Graphic>& graphic) {
    const Ref<Image> image = Cast<Image>(graphic);
    if (!image || !image->ActiveSprite()) {
        return false;
    }
    const std::string& made = image->ActiveSprite()->Name();
    const std::string_view kind = std::string_view(made).substr(0, made.find(' '));
    return kind == "glow" || kind == "rays";
}

}  // namespace

bool IsScrim(const Ref<Graphic>& graphic) {
    const Rect bounds = graphic->GetRectTransform()->ScreenBounds();
    return graphic->IsRaycastTarget() && bounds.width >= Screen::Size().x &&
           bounds.height >= Screen::Size().y &&
           (ShownAlpha(graphic) > 0.05f || graphic->GetSceneObject()->GetComponent<Selectable>());
}

namespace {

/// The markers, labels and tap targets of a scene (a floor's, a node's, a base's, a building's) that the
/// screen's own parts stand over: its titles, labels and icons, which take no tap and so are no part of
/// what a tap reaches, its panels and buttons over a tap target, and the bars over all of them. A floor's
/// banner under a map's title reads as covered, and a player who taps it may reach the title's button
/// beside it. What a panel hides wholly passes under it; a template that means a part to lie over a
/// marker says so. Each finding names the marker and the part over it.
std::vector<std::pair<std::string, std::string>> MarkersUnderTheScreen(
    const std::vector<Element>& texts, const std::vector<Element>& icons, const std::vector<Element>& targets,
    const std::vector<Element>& panels, const std::vector<Element>& placed,
    const std::vector<std::pair<Rect, std::string>>& strips, bool isOfAView = false) {
    const Rect screen{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
    // The screen's words and icons: what it places over the scene that no tap stops at. Its panels and
    // buttons are judged over a scene's words and pictures as what a tap reaches.
    std::vector<Element> parts;
    for (const Element& part : placed) {
        const Ref<Graphic> graphic = Cast<Graphic>(part.component);
        if (graphic && !graphic->IsRaycastTarget()) {
            parts.push_back(part);
        }
    }
    std::vector<std::pair<std::string, std::string>> found;
    const auto judge = [&](const Element& whole, bool againstPanels) {
        const Element marker{whole.component, whole.name, whole.bounds.Intersection(screen)};
        if (marker.bounds.width <= TOLERANCE || marker.bounds.height <= TOLERANCE) {
            return;
        }
        const auto meets = [&](const Rect& over) {
            const Rect shared = marker.bounds.Intersection(over);
            return shared.width > TOLERANCE && shared.height > TOLERANCE;
        };
        const auto isAllowed = [&](const Element& part) {
            return OverlapAllowance::AllowOverlap(*marker.component->GetTransform(),
                                                  *part.component->GetTransform());
        };
        // One that a panel hides wholly, or mostly, passes under it, as the map passes under its details.
        // One that a screen places over its scene's place, as a base's name over its building, stays where
        // its place is, and is judged against the screen's panels as its tap targets are.
        const auto passesUnder = [&](const Element& panel) {
            const Rect shared = marker.bounds.Intersection(panel.bounds);
            return shared.width > 0 && shared.height > 0 &&
                   shared.width * shared.height >=
                       PASSES_UNDER_SHARE * marker.bounds.width * marker.bounds.height;
        };
        if (!isOfAView && std::ranges::any_of(panels, passesUnder)) {
            return;
        }
        for (const Element& part : parts) {
            if (meets(part.bounds) && !AreNested(marker.component, part.component) && !isAllowed(part)) {
                found.emplace_back(marker.name, part.name);
            }
        }
        if (againstPanels) {
            for (const Element& panel : panels) {
                if (meets(panel.bounds) && !AreNested(marker.component, panel.component) &&
                    !isAllowed(panel)) {
                    found.emplace_back(marker.name, panel.name);
                }
            }
        }
        for (const auto& [strip, name] : strips) {
            if (meets(strip)) {
                found.emplace_back(marker.name, name);
            }
        }
    };
    for (const std::vector<Element>* shown : {&texts, &icons}) {
        for (const Element& each : *shown) {
            judge(each, isOfAView);
        }
    }
    for (const Element& target : targets) {
        judge(target, true);
    }
    return found;
}

}  // namespace

bool EndsInAnEllipsis(TextGraphic& text) {
    const std::optional<Field> overflow = FindField(text, "_overflow");
    return overflow && overflow->value.As<TextOverflow>() != nullptr &&
           *overflow->value.As<TextOverflow>() == TextOverflow::Ellipsis;
}

float DrawnSize(const Ref<TextGraphic>& text) {
    return text->CurrentLayout().FittedSize();
}

float SizeItsBoxLeaves(const Ref<TextGraphic>& text) {
    const float height = text->GetRectTransform()->Height() - text->Margin().Total(Axis::Vertical);
    return std::clamp(height, 0.0f, text->FontSize());
}

void SaveSquadsForTheProfile(serverproto::Player& player) {
    for (const serverproto::GameMode mode :
         {serverproto::GAME_MODE_PVP, serverproto::GAME_MODE_KOTH_DEFENSE}) {
        serverproto::PlayerSquadSelection& squad = *player.add_squad_selections();
        squad.set_game_mode(mode);
        for (const serverproto::Unit& unit : player.unit_inventory()) {
            if (squad.unit_ids_size() < PROFILE_SQUAD_UNITS) {
                squad.add_unit_ids(unit.definition_id());
            }
        }
        for (const serverproto::Spell& spell : player.spell_inventory()) {
            if (squad.spell_ids_size() < PROFILE_SQUAD_SPELLS) {
                squad.add_spell_ids(spell.definition_id());
            }
        }
        squad.set_leader_unit_id(squad.unit_ids(0));
    }
}

void Layout::CheckTextsAndIcons(const Ref<SceneObject>& root, std::string_view screen, std::string_view shape,
                                const std::function<std::string(const Ref<Component>&)>& nameOf,
                                const std::function<bool(const Ref<Component>&)>& skips,
                                std::vector<Element>& texts, std::vector<Element>& icons) {
    for (const Ref<TextGraphic>& text : root->GetComponentsInChildren<TextGraphic>()) {
        if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f || skips(text)) {
            continue;
        }
        const Rect bounds = GlyphBounds(text);
        if (Unmasked(text, bounds).width <= TOLERANCE || Unmasked(text, bounds).height <= TOLERANCE) {
            continue;
        }
        const std::string name = nameOf(text);
        // A text that its template ends in an ellipsis where it runs out of room, as a name that a player
        // chose, shows that it goes on, and stays within its box. A fixed label of the game's own texts,
        // as a button's, a tab's or a title's, cut short reads as a fault all the same.
        const bool endsInAnEllipsis = EndsInAnEllipsis(*text);
        const bool isFixed =
            endsInAnEllipsis && text->CurrentLayout().IsOverflowing() && Fixed().IsFixed(text->PlainText());
        if (endsInAnEllipsis && text->CurrentLayout().IsOverflowing() && !isFixed) {
            cutData.insert(Format("{0} at {1}: {2} | \"{3}\"", screen, shape, name, text->PlainText()));
        }
        if (const float fitted = text->CurrentLayout().FittedSize(); fitted < SHRUNK * text->FontSize()) {
            shrunk.insert(Format("{0} at {1}: {2} | \"{3}\" at {4} of {5}", screen, shape, name,
                                 text->PlainText(), fitted, text->FontSize()));
        }
        // A label that its box shrinks past what a player reads shows that the box is too small for its
        // words, as a small card's "Level" in Russian. One set small on purpose keeps the size it was
        // set.
        if (const float pixels = PixelsAtReadingHeight(text);
            DrawnSize(text) < text->FontSize() && pixels < READABLE_PIXELS) {
            Note("too small to read", screen, shape, name,
                 Format("\"{0}\" at {1} px", text->PlainText(), fmt::format("{:.1f}", pixels)));
        }
        // A text shrunk far below the size that its template sets reads small beside its neighbours, as
        // the German "Meilenstein-Belohnungen" over the arena's milestone bar once did: its box is too
        // narrow for its words, which want a wider box or a second line, not a smaller size. A box lower
        // than the text's size, as the foot of a card that a list made small, shrinks it with the card
        // and its neighbours: it is judged against the size that the box's height leaves it. A name at
        // its longest shrinks as far as its box must (`namesAtTheirLongest`).
        if (const float drawn = DrawnSize(text);
            drawn < SHRUNK_FAR * SizeItsBoxLeaves(text) && drawn < BODY_TEXT_SIZE &&
            !(namesAtTheirLongest && !Fixed().IsFixed(text->PlainText()))) {
            Note("shrunk far", screen, shape, name,
                 Format("\"{0}\" at {1} of {2}", text->PlainText(), fmt::format("{:.1f}", drawn),
                        text->FontSize()));
        }
        // A line too long for the window that shows it, as one that scrolls sideways, reads cut however
        // it stands: it shows neither its start nor its end as it passes. A line shrinks to fit its
        // window first, as far as a size that reads.
        if (IsCutAtBothEnds(text, bounds)) {
            Note("cut at both ends", screen, shape, name, Format("\"{0}\"", text->PlainText()));
        }
        // A text of data names what it is drawn for alone: an item's name beside another's is a row built
        // from two entries, or one that kept a part of the entry before.
        if (const std::vector<std::string> joined = Names().JoinedNames(text->PlainText()); !joined.empty()) {
            Note("names two", screen, shape, name,
                 Format("\"{0}\" names {1}", text->PlainText(), Strings::Join(joined, ", ")));
        }
        if (text->CurrentLayout().IsOverflowing() && !endsInAnEllipsis) {
            Note("overflows", screen, shape, name, nameOf(text->GetTransform()->Parent()));
        } else if (isFixed) {
            Note("cut short", screen, shape, name, Format("\"{0}\"", text->PlainText()));
        } else if (text->CurrentLayout().SplitsAWord()) {
            Note("splits a word", screen, shape, name, nameOf(text->GetTransform()->Parent()));
        }
        if (!IsMasked(text, bounds)) {
            texts.push_back({text, name, bounds});
        }
    }
    // An icon is a picture drawn at its own shape: a sprite, or a texture such as an item's picture. One
    // on a canvas that stands in the world, as the glow behind a unit in its showroom, is part of the
    // scene.
    const auto addIcon = [&](const Ref<Graphic>& image) {
        const Ref<Canvas> canvas = image->GetRectTransform()->GetCanvas();
        const bool isInTheWorld = canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace;
        if (!isInTheWorld && ShownAlpha(image) > 0.05f && !skips(image)) {
            const Rect bounds = OnScreen(image);
            if (!IsMasked(image, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                icons.push_back({image, nameOf(image), bounds});
            }
        }
    };
    for (const Ref<Image>& image : root->GetComponentsInChildren<Image>()) {
        if (image->PreservesAspect()) {
            addIcon(image);
        }
    }
    // The pictures that fill their boxes, cropped to them, as a unit's portrait: no icons, but what a
    // badge may hide.
    std::vector<Element> pictures;
    for (const Ref<RawImage>& image : root->GetComponentsInChildren<RawImage>()) {
        if (image->PreservesAspect()) {
            addIcon(image);
            continue;
        }
        const Ref<Canvas> canvas = image->GetRectTransform()->GetCanvas();
        const bool isInTheWorld = canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace;
        const Rect bounds = OnScreen(image);
        if (image->GetTexture() && !isInTheWorld && ShownAlpha(image) > 0.05f && !skips(image) &&
            !IsMasked(image, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
            pictures.push_back({image, nameOf(image), bounds});
        }
    }
    // A row that passes under its list's pinned row is cut by it as by the list's edge.
    const auto isUnderPinned = [](const Element& one, const Element& other) {
        const Ref<RectTransform> pinned = PinnedRowOver(one.component);
        return pinned && other.component->GetTransform()->IsChildOf(*pinned);
    };
    const auto checkOverlaps = [&](std::string_view kind, const Element& one, const Element& other) {
        if (Overlap(one.bounds, other.bounds) && !AreNested(one.component, other.component) &&
            !OverlapAllowance::AllowOverlap(*one.component->GetTransform(),
                                            *other.component->GetTransform()) &&
            !isUnderPinned(one, other) && !isUnderPinned(other, one) &&
            !AreCarriedApart(one.component, other.component)) {
            Note(kind, screen, shape, one.name, other.name);
        }
    };
    for (size_t index = 0; index < texts.size(); ++index) {
        for (size_t other = index + 1; other < texts.size(); ++other) {
            checkOverlaps("texts overlap", texts[index], texts[other]);
        }
        for (const Element& icon : icons) {
            checkOverlaps("text overlaps icon", texts[index], icon);
        }
    }
    for (size_t index = 0; index < icons.size(); ++index) {
        for (size_t other = index + 1; other < icons.size(); ++other) {
            if (AreInTwoEntries(icons[index].component, icons[other].component)) {
                checkOverlaps("icons overlap", icons[index], icons[other]);
            }
        }
    }
    // A badge's dot where it shows once something waits behind it, whether or not anything waits now: the
    // tour's player seldom has a claim behind every button. Over a portrait, a gift or a name it hides
    // what it covers, unless the template means it to lie there.
    for (const Ref<Badge>& badge : root->GetComponentsInChildren<Badge>()) {
        if (!badge->GetSceneObject()->IsActiveInHierarchy() || skips(badge) ||
            CanvasGroup::EffectOn(*badge->GetTransform()).alpha <= 0.05f) {
            continue;
        }
        const Element dot{badge, nameOf(badge), Unmasked(badge, OnScreen(badge))};
        if (dot.bounds.width <= TOLERANCE || dot.bounds.height <= TOLERANCE) {
            continue;
        }
        for (const std::vector<Element>* covered : {&texts, &icons}) {
            for (const Element& other : *covered) {
                checkOverlaps("badge over", dot, other);
            }
        }
        // A picture that fills its box, as a unit's portrait on its card, shows its face in its middle
        // and along its edges: a badge stands on one of its corners, or off it.
        for (const Element& picture : pictures) {
            // A scene's pictures are gathered with its icons, and judged as they are.
            if (std::ranges::any_of(
                    icons, [&](const Element& icon) { return icon.component == picture.component; })) {
                continue;
            }
            const Vector2 at = dot.bounds.Center();
            const float across = (at.x - picture.bounds.x) / picture.bounds.width;
            const float down = (at.y - picture.bounds.y) / picture.bounds.height;
            const auto isAtAnEnd = [](float share) {
                return share <= BADGE_CORNER || share >= 1.0f - BADGE_CORNER;
            };
            if (!isAtAnEnd(across) || !isAtAnEnd(down)) {
                checkOverlaps("badge over a face", dot, picture);
            }
        }
    }
}

void Layout::CheckRowsReach(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                            const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                            const std::function<bool(const Ref<Component>&)>& skips) {
    const Rect content = list->Content()->ScreenBounds();
    for (const Ref<Image>& image : row->GetSceneObject()->GetComponentsInChildren<Image>()) {
        if (ShownAlpha(image) <= 0.05f || skips(image)) {
            continue;
        }
        // What masks within the row leave of it.
        const Rect drawn = Unmasked(image, OnScreen(image), list->GetTransform());
        if (drawn.IsEmpty()) {
            continue;
        }
        // The reach of the list: across it, its mask; along it, all that its content spans, and what the
        // mask shows beside a content shorter than it.
        const auto reach = [&](bool horizontal) {
            const float from = horizontal ? clip.x : clip.y;
            const float to = horizontal ? clip.XMax() : clip.YMax();
            if (horizontal ? !list->IsHorizontal() : !list->IsVertical()) {
                return std::pair{from, to};
            }
            return std::pair{std::min(from, horizontal ? content.x : content.y),
                             std::max(to, horizontal ? content.XMax() : content.YMax())};
        };
        const auto [left, right] = reach(true);
        const auto [bottom, top] = reach(false);
        if (drawn.x < left - TOLERANCE || drawn.XMax() > right + TOLERANCE || drawn.y < bottom - TOLERANCE ||
            drawn.YMax() > top + TOLERANCE) {
            Note("cut by its list", screen, shape, NameOf(view, image), NameOf(view, list));
        }
    }
}

bool Layout::StandsOnAPlate(const Ref<TextGraphic>& text, const Ref<Selectable>& control) {
    for (Ref<Transform> at = text->GetTransform()->Parent(); at && at != control->GetTransform();
         at = at->Parent()) {
        const Ref<Image> plate = at->GetSceneObject()->GetComponent<Image>();
        if (plate && ShownAlpha(plate) > 0.05f) {
            return true;
        }
    }
    return false;
}

bool Layout::SharedByItsNeighbours(const Ref<TextGraphic>& word, const Ref<Selectable>& control,
                                   const Rect& glyphs, const Rect& shown) {
    const Ref<ScrollView> list = control->GetSceneObject()->GetComponentInParent<ScrollView>();
    const Ref<RectTransform> content = list ? list->Content() : nullptr;
    const bool cutAlong = (shown.width < glyphs.width - TOLERANCE && list && list->IsHorizontal()) ||
                          (shown.height < glyphs.height - TOLERANCE && list && list->IsVertical());
    if (!content || !cutAlong) {
        return false;
    }
    Ref<Transform> item = control->GetTransform();
    while (item && item->Parent() != content) {
        item = item->Parent();
    }
    if (!item) {
        return false;
    }
    const Rect whole{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
    for (int index = 0; index < content->ChildCount(); ++index) {
        const Ref<Transform> other = content->GetChild(index);
        if (other == item || !other->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        for (const Ref<TextGraphic>& text : other->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (text->PlainText() != word->PlainText() || ShownAlpha(text) <= 0.05f) {
                continue;
            }
            const Rect bounds = GlyphBounds(text);
            const Rect left = Unmasked(text, bounds).Intersection(whole);
            if (left.width >= bounds.width - TOLERANCE && left.height >= bounds.height - TOLERANCE) {
                return true;
            }
        }
    }
    return false;
}

void Layout::CheckCutWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                           const std::function<bool(const Ref<Component>&)>& skips) {
    const Rect whole{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
    for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
        if (!(Is<Button>(control) || Is<Toggle>(control)) || ShownAlpha(control) <= 0.05f || skips(control)) {
            continue;
        }
        for (const Ref<TextGraphic>& word :
             control->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (Strings::Trim(word->PlainText()).empty() || ShownAlpha(word) <= 0.05f ||
                !Fixed().IsFixed(word->PlainText()) || StandsOnAPlate(word, control)) {
                continue;
            }
            const Rect glyphs = GlyphBounds(word);
            const Rect shown = Unmasked(control, glyphs).Intersection(whole);
            if (shown.width > 0.0f && shown.height > 0.0f && shown.width < WORD_LEFT_SHARE * glyphs.width &&
                !SharedByItsNeighbours(word, control, glyphs, shown)) {
                Note("word cut off", screen, shape, NameOf(view, word), NameOf(view, control));
            }
        }
    }
}

Rect Layout::DrawnBy(const Ref<RectTransform>& row, const std::function<bool(const Ref<Component>&)>& skips) {
    std::optional<Rect> drawn;
    for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<TextGraphic> text = Cast<TextGraphic>(part);
        if (ShownAlpha(part) <= 0.05f || skips(part) || (text && Strings::Trim(text->PlainText()).empty())) {
            continue;
        }
        const Rect bounds = text ? GlyphBounds(text) : OnScreen(part);
        if (bounds.IsEmpty()) {
            continue;
        }
        drawn = drawn ? drawn->Union(bounds) : bounds;
    }
    return drawn.value_or(Rect{});
}

bool Layout::ShowsASign(const Ref<RectTransform>& row, const Rect& clip, bool vertical,
                        const std::function<bool(const Ref<Component>&)>& skips) {
    for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<Image> image = Cast<Image>(part);
        const Ref<RawImage> picture = Cast<RawImage>(part);
        if (!((image && image->PreservesAspect()) || (picture && picture->PreservesAspect())) ||
            ShownAlpha(part) <= 0.05f || skips(part)) {
            continue;
        }
        const Rect icon = OnScreen(part);
        const Rect left = Unmasked(part, icon).Intersection(clip);
        if (!icon.IsEmpty() && !left.IsEmpty() &&
            Along(left, !vertical) >= Along(icon, !vertical) - TOLERANCE &&
            Along(left, vertical) >= WORD_LEFT_SHARE * Along(icon, vertical)) {
            return true;
        }
    }
    return false;
}

bool Layout::CutsATitle(const Ref<RectTransform>& row, const Rect& clip,
                        const std::function<bool(const Ref<Component>&)>& skips) {
    for (const Ref<TextGraphic>& text : row->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f || skips(text) ||
            !Fixed().IsFixed(text->PlainText())) {
            continue;
        }
        const Rect glyphs = GlyphBounds(text);
        const Rect left = Unmasked(text, glyphs).Intersection(clip);
        if (!left.IsEmpty() && left.width < glyphs.width - TOLERANCE) {
            return true;
        }
    }
    return false;
}

void Layout::CheckEntriesOfACutRow(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                                   const Ref<ScrollView>& list, const Rect& clip,
                                   const Ref<RectTransform>& row,
                                   const std::function<bool(const Ref<Component>&)>& skips) {
    const bool vertical = list->IsVertical() && !list->IsHorizontal();
    const Ref<LayoutGroup> group = row->GetSceneObject()->GetComponent<LayoutGroup>();
    const Ref<LinearLayout> line = Cast<LinearLayout>(group);
    // A row, or a grid, lines its entries up along a list that scrolls sideways; a column, or a grid,
    // along one that scrolls up and down.
    if (!group || (line && (Is<RowLayout>(line) != !vertical))) {
        for (const Ref<Transform>& child : row->Children()) {
            const Ref<RectTransform> inner = Cast<RectTransform>(child);
            if (inner && inner->GetSceneObject()->IsActiveInHierarchy() &&
                inner->GetSceneObject()->GetComponent<LayoutGroup>() && !skips(inner)) {
                CheckEntriesOfACutRow(view, screen, shape, list, clip, inner, skips);
            }
        }
        return;
    }
    for (const Ref<Transform>& child : row->Children()) {
        const Ref<RectTransform> entry = Cast<RectTransform>(child);
        if (!entry || !entry->GetSceneObject()->IsActiveInHierarchy() || skips(entry) ||
            CanvasGroup::EffectOn(*entry).alpha <= 0.05f) {
            continue;
        }
        const Rect drawn = DrawnBy(entry, skips);
        const Rect left = drawn.Intersection(clip);
        if (drawn.IsEmpty() || left.IsEmpty() ||
            Along(left, vertical) >= Along(drawn, vertical) - TOLERANCE) {
            continue;
        }
        const float shown = Along(left, vertical);
        if (shown < SLIVER_SHARE * Along(drawn, vertical) && shown < THIN_BAND_SHARE * Screen::Size().y &&
            !ShowsASign(entry, clip, vertical, skips)) {
            Note("a sliver of a row's entry", screen, shape, NameOf(view, entry), NameOf(view, list));
        } else {
            CheckEntriesOfACutRow(view, screen, shape, list, clip, entry, skips);
        }
    }
}

void Layout::CheckLabelsAtAnEnd(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                                const Ref<ScrollView>& list, const Rect& clip, const Ref<RectTransform>& row,
                                const std::function<bool(const Ref<Component>&)>& skips) {
    for (const Ref<TextGraphic>& text : row->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f || skips(text)) {
            continue;
        }
        const Rect glyphs = Unmasked(text, GlyphBounds(text), list->GetTransform());
        const Rect left = glyphs.Intersection(clip);
        if (!left.IsEmpty() && left.width < glyphs.width - TOLERANCE) {
            Note("a label cut by its list", screen, shape, NameOf(view, text), NameOf(view, list));
        }
    }
}

void Layout::CheckLists(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                        const std::function<bool(const Ref<Component>&)>& skips) {
    for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
        const Ref<RectTransform> content = list->Content();
        const std::optional<Rect> clip = ListClip(list);
        if (!list->IsActiveAndEnabled() || !content || !clip || skips(list) ||
            CanvasGroup::EffectOn(*list->GetTransform()).alpha <= 0.05f || clip->IsEmpty()) {
            continue;
        }
        const bool vertical = list->IsVertical() && !list->IsHorizontal();
        float cut = 0.0f;
        for (int index = 0; index < content->ChildCount(); ++index) {
            const Ref<RectTransform> row = Cast<RectTransform>(content->GetChild(index));
            if (!row || !row->GetSceneObject()->IsActiveInHierarchy() ||
                CanvasGroup::EffectOn(*row).alpha <= 0.05f) {
                continue;
            }
            const Rect bounds = row->ScreenBounds();
            const Rect shown = bounds.Intersection(*clip);
            if (!shown.IsEmpty()) {
                CheckRowsReach(view, screen, shape, list, *clip, row, skips);
            }
            if (shown.IsEmpty() || Along(shown, !vertical) < Along(bounds, !vertical) - TOLERANCE) {
                continue;
            }
            // A badge's dot where it would show, whether or not anything waits behind it now: the tour's
            // player seldom has a claim behind every tab, and a dot that its list cuts reads cut whenever one
            // comes, on a row that the list's end cuts too, as the third of a festival's events at 16:9 once
            // was: a dot shows whole, or, on a row that the list's end cuts, not at all, with the part of the
            // row that the end hides.
            const auto checkTheDots = [&](bool isRowCut) {
                for (const Ref<Badge>& badge : row->GetSceneObject()->GetComponentsInChildren<Badge>()) {
                    if (!badge->GetSceneObject()->IsActiveInHierarchy() || skips(badge)) {
                        continue;
                    }
                    const Rect dot = OnScreen(badge);
                    const Rect left = Unmasked(badge, dot).Intersection(*clip);
                    if ((!isRowCut || !left.IsEmpty()) &&
                        (left.width < dot.width - TOLERANCE || left.height < dot.height - TOLERANCE)) {
                        Note("cut by its list", screen, shape, NameOf(view, badge), NameOf(view, list));
                    }
                }
            };
            if (Along(shown, vertical) < Along(bounds, vertical) - TOLERANCE) {
                checkTheDots(true);
                cut = std::max(cut, Along(bounds, vertical) - Along(shown, vertical));
                // A cut row hints that the list goes on: in a list whose content its room holds whole,
                // or that does not move that way, no drag brings the rest of it into sight.
                if (!CanScrollOn(list, vertical)) {
                    Note("cut where nothing scrolls", screen, shape, NameOf(view, row), NameOf(view, list));
                    continue;
                }
                // A row that the list's end cuts hints that more follows; a thin edge of one reads as a
                // line drawn by mistake, as the row before the one that the day's activities scrolled to.
                // What a row draws may stand in from its box, as a choice's tick box in the middle of its
                // row: what shows of that is judged as well, so that the top of a box with no word beside
                // it reads as the thin edge that it is, unless it holds a sign that reads, as the arrow
                // by which the gear's recipe tree peeks in at the screen's edge.
                const float shownLength = Along(shown, vertical);
                const Rect drawn = DrawnBy(row, skips);
                const float drawnShown = Along(drawn.Intersection(*clip), vertical);
                const bool drawnThin = !drawn.IsEmpty() && drawnShown > 0.0f &&
                                       drawnShown < SLIVER_SHARE * Along(drawn, vertical) &&
                                       drawnShown < THIN_BAND_SHARE * Screen::Size().y &&
                                       !ShowsASign(row, *clip, vertical, skips);
                if ((shownLength < SLIVER_SHARE * Along(bounds, vertical) &&
                     (shownLength < THIN_BAND_SHARE * Screen::Size().y || CutsATitle(row, *clip, skips))) ||
                    drawnThin) {
                    Note("a sliver of a row", screen, shape, NameOf(view, row), NameOf(view, list));
                } else {
                    CheckEntriesOfACutRow(view, screen, shape, list, *clip, row, skips);
                    // A row of tiles that scrolls sideways, as a battle's rewards, ends on whole labels: a
                    // tile's "Chance" that its end cuts to "hance" reads as a word of its own. A list whose
                    // template means its end to cut across a card, as the scheduled events', says so.
                    if (!vertical && !list->GetSceneObject()->GetComponent<PeeksAtItsEnd>()) {
                        CheckLabelsAtAnEnd(view, screen, shape, list, *clip, row, skips);
                    }
                }
                continue;
            }
            // Texts and icons, as a badge's or a ribbon's: a glow that fades out at its edges shows no
            // cut.
            for (const Ref<Graphic>& part : row->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                const Ref<TextGraphic> text = Cast<TextGraphic>(part);
                const Ref<Image> image = Cast<Image>(part);
                const Ref<RawImage> picture = Cast<RawImage>(part);
                // A badge's dot at a row's corner, as a claim waiting, reads cut as much as an icon does.
                const bool isBadge =
                    image && (image->GetSceneObject()->GetComponent<Badge>() ||
                              image->GetTransform()->Parent()->GetSceneObject()->GetComponent<Badge>());
                const bool isIcon =
                    (image && image->PreservesAspect()) || (picture && picture->PreservesAspect()) || isBadge;
                if ((!text && !isIcon) || (text && Strings::Trim(text->PlainText()).empty()) ||
                    ShownAlpha(part) <= 0.05f || skips(part)) {
                    continue;
                }
                // What masks within the row leave of it, as a picture that a row crops to its window.
                const Rect drawn =
                    Unmasked(part, text ? GlyphBounds(text) : OnScreen(part), list->GetTransform());
                const Rect left = drawn.Intersection(*clip);
                if (!left.IsEmpty() &&
                    (left.width < drawn.width - TOLERANCE || left.height < drawn.height - TOLERANCE)) {
                    Note("cut by its list", screen, shape, NameOf(view, part), NameOf(view, list));
                }
            }
            checkTheDots(false);
        }
        if (cut <= TOLERANCE) {
            continue;
        }
        // The panel around the list: the nearest picture above it that holds it.
        const Rect listBounds = *clip;
        Ref<Transform> panel;
        Rect panelBounds;
        for (Ref<Transform> at = list->GetTransform()->Parent(); at; at = at->Parent()) {
            const Ref<Image> face = at->GetSceneObject()->GetComponent<Image>();
            if (face && !face->PreservesAspect() && ShownAlpha(face) > 0.05f) {
                const Rect bounds = OnScreen(face);
                if (bounds.Contains(listBounds.Center()) &&
                    Along(bounds, vertical) > Along(listBounds, vertical) + cut) {
                    panel = at;
                    panelBounds = bounds;
                }
                break;
            }
        }
        if (!panel) {
            continue;
        }
        // What the panel shows across the list's breadth, the list included, leaves the gaps.
        std::vector<std::pair<float, float>> taken;
        const auto take = [&](const Rect& bounds) {
            const bool across = vertical ? bounds.x < listBounds.XMax() && bounds.XMax() > listBounds.x
                                         : bounds.y < listBounds.YMax() && bounds.YMax() > listBounds.y;
            if (across) {
                taken.emplace_back(vertical ? bounds.y : bounds.x, vertical ? bounds.YMax() : bounds.XMax());
            }
        };
        take(listBounds);
        for (const Ref<Graphic>& graphic : panel->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if (graphic->GetTransform() == panel ||
                graphic->GetTransform()->IsChildOf(*list->GetTransform()) || ShownAlpha(graphic) <= 0.05f) {
                continue;
            }
            const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
            if (text && Strings::Trim(text->PlainText()).empty()) {
                continue;
            }
            take(Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic)));
        }
        // A place that the panel's layout keeps for what it shows at times, transparent meanwhile, as
        // the default order above a list of orders that a club's search does without, is no room that
        // the list could take.
        for (const Ref<CanvasGroup>& hidden :
             panel->GetSceneObject()->GetComponentsInChildren<CanvasGroup>()) {
            if (!hidden->GetTransform()->IsChildOf(*list->GetTransform()) && KeepsAPlace(hidden)) {
                take(OnScreen(hidden));
            }
        }
        const float gap = LongestGap(taken, vertical ? std::pair{panelBounds.y, panelBounds.YMax()}
                                                     : std::pair{panelBounds.x, panelBounds.XMax()});
        if (gap >= cut + PANEL_MARGIN) {
            Note("rows cut beside room", screen, shape, NameOf(view, list), NameOf(view, panel));
        }
    }
}

Element Layout::PlateOf(const Element& text) {
    for (Ref<Transform> at = text.component->GetTransform()->Parent(); at; at = at->Parent()) {
        const Ref<Image> plate = at->GetSceneObject()->GetComponent<Image>();
        if (plate && ShownAlpha(plate) > 0.05f) {
            const Rect bounds = OnScreen(plate);
            return bounds.Contains(text.bounds.Center()) ? Element{plate, PathOf(plate), bounds} : text;
        }
    }
    return text;
}

void Layout::CheckPlates(std::string_view screen, std::string_view shape, const std::vector<Element>& texts,
                         const std::vector<Element>& icons) {
    std::vector<std::pair<Element, Element>> plates;
    for (const Element& text : texts) {
        plates.emplace_back(text, PlateOf(text));
    }
    const auto isAllowed = [](const Element& one, const Element& other) {
        return OverlapAllowance::AllowOverlap(*one.component->GetTransform(),
                                              *other.component->GetTransform());
    };
    const auto apart = [](const Element& one, const Element& other) {
        return AreNested(one.component, other.component);
    };
    for (size_t index = 0; index < plates.size(); ++index) {
        const auto& [text, plate] = plates[index];
        for (size_t next = index + 1; next < plates.size(); ++next) {
            const auto& [otherText, otherPlate] = plates[next];
            const Rect around{plate.bounds.x - PLATE_GAP, plate.bounds.y - PLATE_GAP,
                              plate.bounds.width + 2 * PLATE_GAP, plate.bounds.height + 2 * PLATE_GAP};
            if (Overlap(around, otherPlate.bounds) && !apart(plate, otherPlate) && !apart(text, otherPlate) &&
                !apart(otherText, plate) && !isAllowed(text, otherText) && !isAllowed(plate, otherPlate)) {
                Note("plates touch", screen, shape, plate.name, otherPlate.name);
            }
        }
        for (const Element& icon : icons) {
            if (Overlap(icon.bounds, plate.bounds) && !apart(icon, plate) && !apart(icon, text) &&
                !isAllowed(icon, plate) && !isAllowed(icon, text)) {
                Note("icon over a plate", screen, shape, icon.name, plate.name);
            }
        }
    }
}

void Layout::CheckSceneWords(std::string_view screen, std::string_view shape,
                             const std::vector<Element>& texts) {
    std::map<std::pair<std::string, float>, std::vector<const Element*>> kinds;
    for (const Element& text : texts) {
        const Ref<TextGraphic> words = Cast<TextGraphic>(text.component);
        kinds[{std::string(words->GetSceneObject()->Name()), words->FontSize()}].push_back(&text);
    }
    const auto fitted = [](const Element* text) {
        return Cast<TextGraphic>(text->component)->CurrentLayout().FittedSize();
    };
    for (const auto& [kind, copies] : kinds) {
        const Element* largest = *std::ranges::max_element(copies, {}, fitted);
        for (const Element* copy : copies) {
            if (fitted(largest) > WORDS_ALIKE * fitted(copy)) {
                Note("words at other sizes", screen, shape, copy->name, largest->name);
            }
        }
    }
}

void Layout::CheckSlivers(const Ref<Canvas>& canvas, const std::vector<Element>& covers,
                          std::string_view screen, std::string_view shape) {
    const float thin = THIN_BAND_SHARE * Screen::Size().y;
    std::vector<Element> drawn;
    for (const Ref<Graphic>& graphic : canvas->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
        if (ShownAlpha(graphic) <= 0.05f || (text && Strings::Trim(text->PlainText()).empty())) {
            continue;
        }
        const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
        if (bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
            drawn.push_back({graphic, PathOf(graphic), bounds});
        }
    }
    for (const Element& cover : covers) {
        if (cover.bounds.height < PANEL_SHARE * Screen::Size().y &&
            cover.bounds.width < PANEL_SHARE * Screen::Size().y) {
            continue;
        }
        std::vector<Rect> bands;
        const Rect& at = cover.bounds;
        if (const float gap = Screen::Size().x - at.XMax(); gap > TOLERANCE && gap < thin) {
            bands.push_back({at.XMax(), at.y, gap, at.height});
        }
        if (at.x > TOLERANCE && at.x < thin) {
            bands.push_back({0.0f, at.y, at.x, at.height});
        }
        if (const float gap = Screen::Size().y - at.YMax(); gap > TOLERANCE && gap < thin) {
            bands.push_back({at.x, at.YMax(), at.width, gap});
        }
        if (at.y > TOLERANCE && at.y < thin) {
            bands.push_back({at.x, 0.0f, at.width, at.y});
        }
        for (const Rect& band : bands) {
            for (const Element& element : drawn) {
                const Rect sliver = element.bounds.Intersection(band);
                // A strip that another panel lies over, as the one that holds a box near its edge, shows
                // nothing of the scene.
                const auto hides = [&](const Element& other) {
                    const Rect around{other.bounds.x - TOLERANCE, other.bounds.y - TOLERANCE,
                                      other.bounds.width + 2 * TOLERANCE,
                                      other.bounds.height + 2 * TOLERANCE};
                    return around.Contains(sliver.Min()) && around.Contains(sliver.Max());
                };
                if (sliver.width > 0.5f && sliver.height > 0.5f && !std::ranges::any_of(covers, hides)) {
                    Note("a sliver beside a panel", screen, shape, element.name, cover.name);
                }
            }
        }
    }
}

std::optional<bool> Layout::HasRoundedCorners(const Ref<RawImage>& picture) {
    const Ref<Texture> texture = picture->GetTexture();
    if (!texture) {
        return std::nullopt;
    }
    const Bitmap& pixels = texture->Pixels();
    const Rect uv = picture->UvRect();
    const auto at = [](float along, int size) {
        return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(size - 1))), 0, size - 1);
    };
    // Just inside each corner, past the soft edge that any picture's rim has.
    const float inU = uv.width * CORNER_INSET;
    const float inV = uv.height * CORNER_INSET;
    int clear = 0;
    for (const float u : {uv.x + inU, uv.XMax() - inU}) {
        for (const float v : {uv.y + inV, uv.YMax() - inV}) {
            clear += pixels.Pixel(at(u, pixels.Width()), at(v, pixels.Height())).a < CLEAR_ALPHA ? 1 : 0;
        }
    }
    return clear == 4;
}

void Layout::CheckCorners(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<LayoutGroup>& group : view->GetSceneObject()->GetComponentsInChildren<LayoutGroup>()) {
        if (!group->IsActiveAndEnabled()) {
            continue;
        }
        std::optional<Element> rounded;
        std::optional<Element> square;
        for (const Ref<Transform>& entry : group->GetTransform()->Children()) {
            if (!entry->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            const Rect place = OnScreen(entry);
            if (std::min(place.width, place.height) < MIN_CARD) {
                continue;
            }
            Ref<RawImage> main;
            float largest = MAIN_PICTURE_SHARE * place.width * place.height;
            for (const Ref<RawImage>& picture :
                 entry->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
                const Rect bounds = OnScreen(picture);
                if (ShownAlpha(picture) > 0.05f && bounds.width >= MAIN_PICTURE_WIDTH * place.width &&
                    bounds.width * bounds.height > largest) {
                    largest = bounds.width * bounds.height;
                    main = picture;
                }
            }
            const std::optional<bool> isRounded = main ? HasRoundedCorners(main) : std::nullopt;
            if (isRounded) {
                (*isRounded ? rounded : square) = Element{main, NameOf(view, main), OnScreen(main)};
            }
        }
        if (rounded && square) {
            Note("corners differ", screen, shape, square->name, rounded->name);
        }
    }
}

void Layout::CheckPicturesOnFaces(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<RawImage>& picture : view->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
        const Ref<Transform> parent = picture->GetTransform()->Parent();
        const Ref<Texture> texture = picture->GetTexture();
        if (!parent || !texture || ShownAlpha(picture) <= 0.05f) {
            continue;
        }
        const Rect bounds = OnScreen(picture);
        const Bitmap& pixels = texture->Pixels();
        const Rect uv = picture->UvRect();
        // A picture that keeps its shape in a box of another draws its corners inside the box.
        const float shapeOfBox = bounds.width / std::max(bounds.height, TOLERANCE);
        const float shapeOfPicture = uv.width * static_cast<float>(pixels.Width()) /
                                     std::max(uv.height * static_cast<float>(pixels.Height()), 1.0f);
        if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || IsMasked(picture, bounds) ||
            (picture->PreservesAspect() && std::abs(shapeOfBox / shapeOfPicture - 1.0f) > SAME_SHAPE)) {
            continue;
        }
        // The face: the last of the images before it beside it that holds its middle, drawn under it. An
        // icon there, as a placeholder that the picture replaces, is no face.
        Ref<Image> face;
        for (const Ref<Transform>& sibling : parent->Children()) {
            if (sibling == picture->GetTransform()) {
                break;
            }
            const Ref<Image> image = sibling->GetSceneObject()->GetComponent<Image>();
            if (image && !image->PreservesAspect() && image->IsActiveAndEnabled() &&
                ShownAlpha(image) > 0.05f && OnScreen(image).Contains(bounds.Center())) {
                face = image;
            }
        }
        const Ref<Sprite> sprite = face ? face->ActiveSprite() : nullptr;
        // A sliced face stretches its middle only, and one with a shadow or a glow overhangs its place:
        // neither maps its pixels plainly onto its place.
        const Edges& outset = sprite ? sprite->Outset() : Edges{};
        if (!sprite || !sprite->GetTexture() || sprite->HasBorder() || outset.left != 0 ||
            outset.right != 0 || outset.top != 0 || outset.bottom != 0) {
            continue;
        }
        const Bitmap& facePixels = sprite->GetTexture()->Pixels();
        const Rect place = OnScreen(face);
        const auto alphaAt = [](const Bitmap& of, float u, float v) {
            const auto at = [](float along, int size) {
                return std::clamp(static_cast<int>(std::lround(along * static_cast<float>(size - 1))), 0,
                                  size - 1);
            };
            return of.Pixel(at(u, of.Width()), at(v, of.Height())).a;
        };
        const auto isPast = [&](Vector2 corner) {
            if (alphaAt(pixels, uv.x + corner.x * uv.width, uv.y + corner.y * uv.height) < CLEAR_ALPHA) {
                return false;
            }
            const float faceU = (bounds.x + corner.x * bounds.width - place.x) / place.width;
            const float faceV = (bounds.y + corner.y * bounds.height - place.y) / place.height;
            return faceU < 0 || faceU > 1 || faceV < 0 || faceV > 1 ||
                   alphaAt(facePixels, faceU, faceV) < CLEAR_ALPHA;
        };
        const float near = CORNER_INSET;
        const float far = 1.0f - CORNER_INSET;
        const Vector2 corners[] = {{near, near}, {far, near}, {near, far}, {far, far}};
        if (std::ranges::any_of(corners, isPast)) {
            Note("corner past its face", screen, shape, NameOf(view, picture), NameOf(view, face));
        }
    }
}

void Layout::CheckButtonWords(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<LayoutGroup>& group : view->GetSceneObject()->GetComponentsInChildren<LayoutGroup>()) {
        const Ref<ScrollView> list = group->GetSceneObject()->GetComponentInParent<ScrollView>();
        if (!group->IsActiveAndEnabled() || (list && list->Content() == group->GetTransform())) {
            continue;
        }
        // Each entry that holds one button, and shows one text over it: its words and its button's
        // height.
        std::vector<std::pair<Element, float>> words;
        // Each entry that holds one button that shows several texts, as a card does: its title, the
        // game's own words set larger than the rest, and its button's size.
        std::vector<std::pair<Element, Vector2>> titles;
        for (const Ref<Transform>& entry : group->GetTransform()->Children()) {
            if (!entry->GetSceneObject()->IsActiveInHierarchy()) {
                continue;
            }
            const auto buttons = Lists::Filter(entry->GetSceneObject()->GetComponentsInChildren<Selectable>(),
                                               [](const Ref<Selectable>& each) {
                                                   return Is<Button>(each) && each->IsActiveAndEnabled() &&
                                                          ShownAlpha(each) > 0.05f;
                                               });
            const auto texts = Lists::Filter(entry->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                                             [](const Ref<TextGraphic>& each) {
                                                 return !Strings::Trim(each->PlainText()).empty() &&
                                                        ShownAlpha(each) > 0.05f;
                                             });
            if (buttons.size() == 1 && texts.size() == 1) {
                words.emplace_back(Element{texts.front(), NameOf(view, texts.front()), {}},
                                   OnScreen(buttons.front()).height);
            } else if (buttons.size() == 1 && texts.size() > 1) {
                const auto largest = std::ranges::max_element(
                    texts, {}, [](const Ref<TextGraphic>& each) { return each->FontSize(); });
                const bool isAlone = std::ranges::count_if(texts, [&](const Ref<TextGraphic>& each) {
                                         return each->FontSize() == (*largest)->FontSize();
                                     }) == 1;
                if (isAlone && Fixed().IsFixed((*largest)->PlainText())) {
                    titles.emplace_back(Element{*largest, NameOf(view, *largest), {}},
                                        OnScreen(buttons.front()).Size());
                }
            }
        }
        // The titles of cards of one size, set at one size, read at one size: one that shrinks to fit its
        // box beside its neighbours' at their full size, as the battle choice's "Combates amistosos"
        // beside "Campaña", reads as of another kind. A name of data is left to its own box.
        const auto fitted = [](const Element& title) {
            return Cast<TextGraphic>(title.component)->CurrentLayout().FittedSize();
        };
        for (size_t index = 0; index < titles.size(); ++index) {
            for (size_t other = index + 1; other < titles.size(); ++other) {
                const auto& [one, oneSize] = titles[index];
                const auto& [two, twoSize] = titles[other];
                const bool areAlike = std::abs(oneSize.x - twoSize.x) <= TOLERANCE &&
                                      std::abs(oneSize.y - twoSize.y) <= TOLERANCE &&
                                      Cast<TextGraphic>(one.component)->FontSize() ==
                                          Cast<TextGraphic>(two.component)->FontSize();
                if (areAlike &&
                    std::max(fitted(one), fitted(two)) > WORDS_ALIKE * std::min(fitted(one), fitted(two))) {
                    Note("words at other sizes", screen, shape, one.name, two.name);
                }
            }
        }
        // As drawn, not as set: a long word that its button shrinks to fit beside its neighbours' at
        // their full size reads as of another kind as much as one that its template sets smaller, and its
        // row sets them at one size (`RowTextSize`) or gives it room.
        for (size_t index = 0; index < words.size(); ++index) {
            for (size_t other = index + 1; other < words.size(); ++other) {
                const auto& [one, oneHeight] = words[index];
                const auto& [two, twoHeight] = words[other];
                const float oneSize = DrawnSize(Cast<TextGraphic>(one.component));
                const float twoSize = DrawnSize(Cast<TextGraphic>(two.component));
                if (std::abs(oneHeight - twoHeight) <= TOLERANCE) {
                    if (std::max(oneSize, twoSize) > WORDS_ALIKE * std::min(oneSize, twoSize)) {
                        Note("words at other sizes", screen, shape, one.name, two.name);
                    }
                    continue;
                }
                // Buttons of two heights may set their words at two sizes, as a big button's beside a
                // small one's. A name that its box shrinks further below the size that it was set at than
                // the other's, and so reads smaller, reads as of another kind all the same.
                const float oneShrunk =
                    Cast<TextGraphic>(one.component)->FontSize() / std::max(oneSize, 1.0f);
                const float twoShrunk =
                    Cast<TextGraphic>(two.component)->FontSize() / std::max(twoSize, 1.0f);
                if ((oneShrunk > WORDS_ALIKE * twoShrunk && oneSize < twoSize) ||
                    (twoShrunk > WORDS_ALIKE * oneShrunk && twoSize < oneSize)) {
                    Note("words at other sizes", screen, shape, one.name, two.name);
                }
            }
        }
    }
}

void Layout::CheckUnfilledLevels(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                                 const std::function<bool(const Ref<Component>&)>& skips) {
    std::vector<std::string> zeros;
    for (const char* key :
         {"HOME_PLAYER_LEVEL", "UNIT_DETAILS_LEVEL", "UNIT_ABILITY_LEVEL", "KOTH_LOBBY_OPPONENT_LEVEL",
          "CLUB_WAR_PLAYER_LEVEL_FORMAT", "BATTLE_UNIT_CARD_LEVEL_ABBREVIATED_FORMAT"}) {
        zeros.push_back(Format(Localize(key), 0));
    }
    // The text's object, or the badge or row part that holds it.
    constexpr int NAMING_DEPTH = 3;
    const auto isNamedForALevel = [](const Ref<Transform>& object) {
        Ref<Transform> each = object;
        for (int depth = 0; depth < NAMING_DEPTH && each; ++depth, each = each->Parent()) {
            if (Strings::ToLower(each->GetSceneObject()->Name()).find("level") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (const Ref<TextGraphic>& text : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
        if (!text->IsActiveAndEnabled() || ShownAlpha(text) <= 0.05f || skips(text)) {
            continue;
        }
        const std::string words = Strings::Trim(text->PlainText());
        if ((words == "0" && isNamedForALevel(text->GetTransform())) ||
            std::ranges::count(zeros, words) != 0) {
            Note("a level never filled", screen, shape, NameOf(view, text), words);
        }
    }
}

void Layout::CheckSqueezedWords(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                                const std::function<bool(const Ref<Component>&)>& skips) {
    for (const Ref<RowLayout>& row : view->GetSceneObject()->GetComponentsInChildren<RowLayout>()) {
        if (!row->IsActiveAndEnabled() || skips(row)) {
            continue;
        }
        for (const Ref<Transform>& child : row->GetTransform()->Children()) {
            const Ref<RectTransform> entry = Cast<RectTransform>(child);
            if (!entry || !Engine::Layout::TakesPart(*entry)) {
                continue;
            }
            const Ref<TextGraphic> text = entry->GetSceneObject()->GetComponent<TextGraphic>();
            if (!text || !text->IsActiveAndEnabled() || Strings::Trim(text->PlainText()).empty() ||
                ShownAlpha(text) <= 0.05f) {
                continue;
            }
            const LayoutSizes sizes = Engine::Layout::SizesOf(*entry, Axis::Horizontal);
            if (sizes.Flexible > 0.0f || entry->Size().x >= sizes.Preferred - TOLERANCE) {
                continue;
            }
            const TextLayout& words = text->CurrentLayout();
            const int lines = 1 + static_cast<int>(std::ranges::count(text->PlainText(), '\n'));
            // A little smaller reads alike; a size of its own as much as the words of another button's.
            if (words.LineCount() > lines || WORDS_ALIKE * words.FittedSize() < text->FontSize()) {
                Note("squeezed by its row", screen, shape, NameOf(view, text), NameOf(view, row));
            }
        }
    }
}

bool Layout::IsChoice(const Ref<Selectable>& control) {
    static const std::regex tab("Tab([A-Z]|$)");
    return Is<Toggle>(control) ||
           std::ranges::any_of(control->GetComponents<Component>(), [](const Ref<Component>& part) {
               return std::regex_search(part->GetType().Name(), tab);
           });
}

bool Layout::IsInBadgeOf(const Ref<Component>& text, const Ref<Component>& choice) {
    for (Ref<Transform> each = text->GetTransform(); each && each != choice->GetTransform();
         each = each->Parent()) {
        if (each->GetSceneObject()->GetComponent<Tessark::Badge>()) {
            return true;
        }
    }
    return false;
}

std::vector<std::pair<Ref<Transform>, Layout::ChoiceRow>> Layout::ChoiceRows(const Ref<AView>& view) {
    std::vector<std::pair<Ref<Transform>, ChoiceRow>> rows;
    for (const Ref<Selectable>& choice : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
        if (!IsChoice(choice) || ShownAlpha(choice) <= 0.05f) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             choice->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f ||
                text->GetComponentInParent<Selectable>() != choice || IsInBadgeOf(text, choice)) {
                continue;
            }
            const Ref<Transform> row = choice->GetTransform()->Parent();
            auto found = std::ranges::find(rows, row, [](const auto& entry) { return entry.first; });
            if (found == rows.end()) {
                found = rows.insert(rows.end(), {row, {}});
            }
            found->second.emplace_back(choice, text);
            break;
        }
    }
    return rows;
}

void Layout::CheckChoiceSizes(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    constexpr float ONE_SIZE = 1.02f;
    for (const auto& [row, choices] : ChoiceRows(view)) {
        if (choices.size() < 2) {
            continue;
        }
        const auto size = [](const auto& choice) { return DrawnSize(choice.second); };
        const auto [smallest, largest] = std::ranges::minmax_element(choices, {}, size);
        if (size(*largest) > ONE_SIZE * size(*smallest)) {
            Note(CHOICE_SIZES, screen, shape, NameOf(view, smallest->second), NameOf(view, largest->second));
        }
        // The other words of the choices, each at one place in every choice, read at one size across the
        // row as well: the caption of each of a column of switches beside its Off and On.
        std::map<std::vector<int>, std::vector<Ref<TextGraphic>>> kinds;
        for (const auto& [choice, name] : choices) {
            for (const Ref<TextGraphic>& text :
                 choice->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (text == name || Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f ||
                    text->GetComponentInParent<Selectable>() != choice || IsInBadgeOf(text, choice)) {
                    continue;
                }
                std::vector<int> place;
                for (Ref<Transform> at = text->GetTransform(); at && at != choice->GetTransform();
                     at = at->Parent()) {
                    place.push_back(at->SiblingIndex());
                }
                kinds[place].push_back(text);
            }
        }
        for (const auto& [place, words] : kinds) {
            if (words.size() < 2) {
                continue;
            }
            const auto [least, most] = std::ranges::minmax_element(words, {}, DrawnSize);
            if (DrawnSize(*most) > ONE_SIZE * DrawnSize(*least)) {
                Note(CHOICE_SIZES, screen, shape, NameOf(view, *least), NameOf(view, *most));
            }
        }
    }
}

std::optional<float> Layout::GapBesideItsIcon(const Ref<Selectable>& choice, const Ref<TextGraphic>& name) {
    const Rect words = GlyphBounds(name);
    std::optional<float> nearest;
    for (const Ref<Graphic>& part : choice->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        if ((!Is<Image>(part) && !Is<RawImage>(part)) || part == choice->TargetGraphic() ||
            ShownAlpha(part) <= 0.05f || IsInBadgeOf(part, choice)) {
            continue;
        }
        const Rect icon = OnScreen(part);
        if (icon.IsEmpty() || icon.y > words.Center().y || icon.YMax() < words.Center().y) {
            continue;
        }
        // One that the words overlap is a face or a glow under them.
        const bool isBefore = icon.XMax() <= words.x + TOLERANCE;
        const bool isAfter = icon.x >= words.XMax() - TOLERANCE;
        if (!isBefore && !isAfter) {
            continue;
        }
        const float gap = isBefore ? words.x - icon.XMax() : icon.x - words.XMax();
        if (!nearest || gap < *nearest) {
            nearest = gap;
        }
    }
    return nearest;
}

void Layout::CheckChoiceGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const auto& [row, choices] : ChoiceRows(view)) {
        std::vector<std::pair<float, const Ref<TextGraphic>*>> gaps;
        for (const auto& [choice, name] : choices) {
            if (const std::optional<float> gap = GapBesideItsIcon(choice, name)) {
                gaps.emplace_back(*gap, &name);
            }
        }
        if (gaps.size() < 2) {
            continue;
        }
        const auto [nearest, furthest] =
            std::ranges::minmax_element(gaps, {}, [](const auto& gap) { return gap.first; });
        if (furthest->first - nearest->first > ICON_GAPS_ALIKE) {
            Note("gaps beside icons differ", screen, shape, NameOf(view, *nearest->second),
                 NameOf(view, *furthest->second));
        }
    }
}

std::vector<Element> Layout::IconsBeside(const Ref<AView>& view, const Ref<Selectable>& button,
                                         const Rect& face, const Rect& words) {
    std::vector<Element> icons;
    for (const Ref<Transform>& child : button->GetTransform()->Children()) {
        const Ref<Image> image = child->GetSceneObject()->GetComponent<Image>();
        const Ref<RawImage> picture = child->GetSceneObject()->GetComponent<RawImage>();
        const Ref<Graphic> part = image ? Ref<Graphic>(image) : Ref<Graphic>(picture);
        if (!part || part == button->TargetGraphic() || ShownAlpha(part) <= 0.05f ||
            IsInBadgeOf(part, button)) {
            continue;
        }
        const Rect bounds = OnScreen(part);
        const bool isLevel = bounds.y <= words.Center().y && words.Center().y <= bounds.YMax() &&
                             words.y <= bounds.Center().y && bounds.Center().y <= words.YMax();
        const bool keepsItsShape =
            (image && image->PreservesAspect()) || (picture && picture->PreservesAspect());
        const bool isSmall =
            bounds.width <= face.height + TOLERANCE && bounds.height <= face.height + TOLERANCE;
        if (!bounds.IsEmpty() && isLevel && !bounds.Contains(words.Center()) && (keepsItsShape || isSmall)) {
            icons.push_back({part, NameOf(view, part), bounds});
        }
    }
    return icons;
}

void Layout::CheckNamesBesideIcons(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                                   const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
    constexpr float NAME_HEIGHT_SHARE = 0.5f;
    for (const Ref<Selectable>& button : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
        if (!Is<Button>(button) || !button->IsActiveAndEnabled() || ShownAlpha(button) <= 0.05f ||
            isBehindPopup(button)) {
            continue;
        }
        const Rect face = OnScreen(button);
        for (const Ref<Transform>& child : button->GetTransform()->Children()) {
            const Ref<TextGraphic> name = child->GetSceneObject()->GetComponent<TextGraphic>();
            if (!name || Strings::Trim(name->PlainText()).empty() || ShownAlpha(name) <= 0.05f ||
                AlignmentFactor(name->GetAlignment(), Axis::Horizontal) != 0.5f ||
                OnScreen(name).height < NAME_HEIGHT_SHARE * face.height) {
                continue;
            }
            const Rect words = GlyphBounds(name);
            if (words.IsEmpty() || IsMasked(name, words)) {
                continue;
            }
            const std::vector<Element> icons = IconsBeside(view, button, face, words);
            if (icons.empty()) {
                continue;
            }
            float left = face.x;
            float right = face.XMax();
            const Element* nearest = &icons.front();
            const auto distance = [&](const Element& each) {
                return std::abs(each.bounds.Center().x - words.Center().x);
            };
            for (const Element& icon : icons) {
                const bool isBefore = icon.bounds.Center().x < words.Center().x;
                if (isBefore) {
                    left = std::max(left, icon.bounds.XMax());
                } else {
                    right = std::min(right, icon.bounds.x);
                }
                nearest = distance(icon) < distance(*nearest) ? &icon : nearest;
            }
            const bool runsUnder = words.x < left - TOLERANCE || words.XMax() > right + TOLERANCE;
            // A badge's dot on a corner of the face ends the room at that end, above the name's words: a
            // template may keep the name short of it, so that a long one never runs under the dot.
            for (const Ref<Badge>& badge : button->GetSceneObject()->GetComponentsInChildren<Badge>()) {
                const Rect dot = OnScreen(badge);
                if (badge->GetComponentInParent<Selectable>() != button || !Overlap(dot, face)) {
                    continue;
                }
                if (dot.Center().x > words.Center().x) {
                    right = std::min(right, dot.x);
                } else {
                    left = std::max(left, dot.XMax());
                }
            }
            const bool offMiddle = std::abs(words.Center().x - (left + right) / 2) > NAME_OFF_MIDDLE;
            if (offMiddle || runsUnder) {
                Note(BESIDE_ITS_ICON, screen, shape, NameOf(view, name), nearest->name);
            }
        }
    }
}

void Layout::CheckChoiceBoxes(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                              const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
    struct Boxed {
        Ref<Graphic> box;
        Ref<TextGraphic> name;
        Rect boxBounds;
        Rect nameBounds;
    };
    std::map<Transform*, std::vector<Boxed>> rows;
    for (const Ref<Toggle>& toggle : view->GetSceneObject()->GetComponentsInChildren<Toggle>()) {
        const Ref<Graphic> box = toggle->TargetGraphic();
        if (!box || box->GetTransform() == toggle->GetTransform() || ShownAlpha(box) <= 0.05f ||
            isBehindPopup(toggle)) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             toggle->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f ||
                text->GetComponentInParent<Selectable>() != toggle || IsInBadgeOf(text, toggle)) {
                continue;
            }
            rows[toggle->GetTransform()->Parent().Get()].push_back(
                {box, text, OnScreen(box), GlyphBounds(text)});
            break;
        }
    }
    for (auto& [row, boxed] : rows) {
        std::ranges::sort(boxed, {}, [](const Boxed& each) { return each.boxBounds.x; });
        for (auto one = boxed.begin(); one != boxed.end() && std::next(one) != boxed.end(); ++one) {
            const Boxed& next = *std::next(one);
            const float before = one->nameBounds.x - one->boxBounds.XMax();
            const float after = next.boxBounds.x - one->nameBounds.XMax();
            const bool sideBySide = one->nameBounds.y < next.boxBounds.YMax() &&
                                    next.boxBounds.y < one->nameBounds.YMax() && before >= 0.0f;
            if (sideBySide && after + TOLERANCE < before) {
                Note("nearer the next box", screen, shape, NameOf(view, one->name), NameOf(view, next.box));
            }
        }
    }
}

void Layout::CheckButtonLines(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<Selectable>& button : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
        if (!Is<Button>(button) || !button->IsActiveAndEnabled() || ShownAlpha(button) <= 0.05f) {
            continue;
        }
        for (const Ref<TextGraphic>& name :
             button->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            const std::string plain = name->PlainText();
            if (Strings::Trim(plain).empty() || ShownAlpha(name) <= 0.05f ||
                name->GetSceneObject()->GetComponentInParent<Selectable>() != button ||
                AlignmentFactor(name->GetAlignment(), Axis::Vertical) != 0.5f ||
                plain.find('\n') != std::string::npos || name->CurrentLayout().PhraseCount() > NAME_WORDS) {
                continue;
            }
            if (name->CurrentLayout().LineCount() > 1) {
                Note("words on two lines", screen, shape, NameOf(view, name), plain);
            }
        }
    }
}

void Layout::CheckSameWords(const std::vector<Ref<AView>>& views, std::string_view screen,
                            std::string_view shape) {
    std::vector<std::pair<std::string, Element>> named;
    for (const Ref<AView>& view : views) {
        for (const Ref<Selectable>& button : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!Is<Button>(button) || !button->IsInteractable() || ShownAlpha(button) <= 0.05f ||
                !UiDriver::IsReachable(button)) {
                continue;
            }
            std::vector<std::string> words;
            for (const Ref<TextGraphic>& name :
                 button->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                const std::string plain = Strings::Trim(name->PlainText());
                if (!plain.empty() && ShownAlpha(name) > 0.05f &&
                    name->GetSceneObject()->GetComponentInParent<Selectable>() == button) {
                    words.push_back(plain);
                }
            }
            // A card that shows a picture of what it stands for, as a unit's portrait, is told by its
            // picture; its words, as the unit's level, are no name of what a tap does.
            const bool showsAPicture =
                std::ranges::any_of(button->GetSceneObject()->GetComponentsInChildren<RawImage>(),
                                    [](const Ref<RawImage>& picture) {
                                        return picture->GetTexture() && ShownAlpha(picture) > 0.05f;
                                    });
            // A price alone is the cost of what its card shows, not a name of what the button does.
            const std::string joined = Strings::Join(words, " ");
            if (showsAPicture) {
                continue;
            }
            if (joined.empty() || std::ranges::none_of(joined, [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c));
                })) {
                continue;
            }
            named.emplace_back(joined, Element{button, NameOf(view, button), OnScreen(button)});
        }
    }
    // The part of the screen that holds the button and not the other: a card of a row, a slot of a squad.
    const auto entryOf = [](const Ref<Component>& button, const Ref<Component>& other) {
        Ref<Transform> entry = button->GetTransform();
        while (entry->Parent() && !other->GetTransform()->IsChildOf(*entry->Parent())) {
            entry = entry->Parent();
        }
        return entry;
    };
    // It says what its button is for when it shows words of its own beside the button's, as a card's title
    // over its "Buy".
    const auto saysWhatItIsFor = [&](const Ref<Component>& button, const Ref<Component>& other) {
        const Ref<Transform> entry = entryOf(button, other);
        return std::ranges::any_of(entry->GetSceneObject()->GetComponentsInChildren<TextGraphic>(),
                                   [&](const Ref<TextGraphic>& text) {
                                       return !Strings::Trim(text->PlainText()).empty() &&
                                              ShownAlpha(text) > 0.05f &&
                                              !text->GetTransform()->IsChildOf(*button->GetTransform());
                                   });
    };
    // The same part of two parts made alike, as the leader's button of each slot of a squad, each under
    // its own unit: the entry's name, without its number, and the way down from it to the button.
    const auto placeIn = [&](const Ref<Component>& button, const Ref<Component>& other) {
        const Ref<Transform> entry = entryOf(button, other);
        std::string name = entry->GetSceneObject()->Name();
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name.pop_back();
        }
        std::string way;
        for (Ref<Transform> at = button->GetTransform(); at && at != entry; at = at->Parent()) {
            way = "/" + at->GetSceneObject()->Name() + way;
        }
        return name + way;
    };
    for (auto one = named.begin(); one != named.end(); ++one) {
        for (auto other = std::next(one); other != named.end(); ++other) {
            const Ref<Component>& first = one->second.component;
            const Ref<Component>& second = other->second.component;
            if (one->first != other->first || AreNested(first, second) ||
                (saysWhatItIsFor(first, second) && saysWhatItIsFor(second, first)) ||
                placeIn(first, second) == placeIn(second, first)) {
                continue;
            }
            Note("two buttons with the same words", screen, shape, one->second.name,
                 other->second.name + " (\"" + one->first + "\")");
        }
    }
}

void Layout::CheckFacesApart(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                             const std::function<bool(const Ref<Component>&)>& isBehindPopup) {
    // A disabled button draws its face as well.
    std::vector<Element> faces;
    for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
        const Ref<Graphic> face = control->TargetGraphic();
        if (!(Is<Button>(control) || Is<Toggle>(control)) || !face ||
            face->GetTransform() != control->GetTransform() || ShownAlpha(face) <= 0.05f ||
            isBehindPopup(control)) {
            continue;
        }
        const Rect bounds = OnScreen(control);
        if ((bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) ||
            IsMasked(control, bounds)) {
            continue;
        }
        faces.push_back({control, NameOf(view, control), bounds});
    }
    for (auto one = faces.begin(); one != faces.end(); ++one) {
        for (auto other = std::next(one); other != faces.end(); ++other) {
            if (!Overlap(one->bounds, other->bounds) || AreNested(one->component, other->component) ||
                AreCarriedApart(one->component, other->component) ||
                OverlapAllowance::AllowOverlap(*one->component->GetTransform(),
                                               *other->component->GetTransform())) {
                continue;
            }
            const bool oneIsUnder =
                IsDrawnBefore(*one->component->GetTransform(), *other->component->GetTransform());
            const Element& over = oneIsUnder ? *other : *one;
            const Element& under = oneIsUnder ? *one : *other;
            Note("over a button", screen, shape, over.name, under.name);
        }
    }
}

void Layout::CheckDisabledLooks(const std::vector<Ref<AView>>& screens, std::string_view screen,
                                std::string_view shape, const Bitmap& picture, float toPixels) {
    struct Disabled {
        Ref<Button> button;
        std::string name;
        Rect bounds;
        Ref<TextGraphic> words;
    };
    std::vector<Disabled> disabled;
    for (const Ref<AView>& view : screens) {
        const Ref<Transform> popup = InnerPopup(view);
        for (const Ref<Button>& button : view->GetSceneObject()->GetComponentsInChildren<Button>()) {
            if (!button->IsActiveAndEnabled() || button->Interactable() || ShownAlpha(button) <= 0.05f ||
                !CanvasGroup::EffectOn(*button->GetTransform()).isInteractable ||
                (popup && !button->GetTransform()->IsChildOf(*popup)) || ShowsItsOwnUntappableLook(button)) {
                continue;
            }
            const Rect bounds = OnScreen(button);
            if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || IsMasked(button, bounds) ||
                (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y)) {
                continue;
            }
            Ref<TextGraphic> words;
            float largest = 0.0f;
            for (const Ref<TextGraphic>& text :
                 button->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (Strings::Trim(text->PlainText()).empty() || ShownAlpha(text) <= 0.05f) {
                    continue;
                }
                const Rect glyphs = GlyphBounds(text);
                if (glyphs.width * glyphs.height > largest) {
                    largest = glyphs.width * glyphs.height;
                    words = text;
                }
            }
            disabled.push_back({button, NameOf(view, button), bounds, words});
        }
    }
    if (disabled.empty()) {
        return;
    }
    for (const Disabled& each : disabled) {
        each.button->SetInteractable(true);
    }
    Wait(LOOK_CHANGE_S);
    const Bitmap usable = TakeScreenshot();
    // A button whose owner holds it untappable from frame to frame, as an event tier's battle buttons
    // while its battles wait, stood untappable in the picture too: it cannot be drawn usable, and is
    // not judged.
    std::erase_if(disabled,
                  [](const Disabled& each) { return !each.button || !each.button->Interactable(); });
    for (const Disabled& each : disabled) {
        each.button->SetInteractable(false);
    }
    Wait(LOOK_CHANGE_S);
    const auto brightness = [&](const Bitmap& of, const Rect& bounds) {
        const int left = std::max(0, static_cast<int>(bounds.x * toPixels));
        const int bottom = std::max(0, static_cast<int>(bounds.y * toPixels));
        const int right = std::min(of.Width(), static_cast<int>(bounds.XMax() * toPixels));
        const int top = std::min(of.Height(), static_cast<int>(bounds.YMax() * toPixels));
        float sum = 0.0f;
        int count = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                sum += Luminance(of.Pixel(x, y));
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    };
    for (const Disabled& each : disabled) {
        if (each.words) {
            const Rect glyphs = GlyphBounds(each.words);
            const std::optional<float> now = ContrastOf(picture, glyphs, toPixels);
            const std::optional<float> once = ContrastOf(usable, glyphs, toPixels);
            if (now && once && *now > FADED_WORDS * *once) {
                Note("looks usable", screen, shape, each.name,
                     Format("\"{0}\" as clear as once it can be used", each.words->PlainText()));
            }
        } else {
            const float now = brightness(picture, each.bounds);
            const float once = brightness(usable, each.bounds);
            if (now > DIMMED_FACE * once) {
                Note("looks usable", screen, shape, each.name, "a face as bright as once it can be used");
            }
        }
    }
}

void Layout::CheckCostGaps(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<Tessark::UI::CostButton>& button :
         view->GetSceneObject()->GetComponentsInChildren<Tessark::UI::CostButton>()) {
        const Ref<Tessark::UI::Label>& words = button->GetLabel();
        const Ref<RawImage>& icon = button->CostImage();
        if (!button->IsActiveAndEnabled() || !words || !icon || !words->IsActiveAndEnabled() ||
            !icon->IsActiveAndEnabled() || Strings::Trim(words->PlainText()).empty() ||
            ShownAlpha(words) <= 0.05f || ShownAlpha(icon) <= 0.05f) {
            continue;
        }
        const Rect glyphs = GlyphBounds(words);
        const Rect picture = OnScreen(icon);
        // A button that its list cuts is judged where a scroll brings it into sight.
        if (IsMasked(words, glyphs) || IsMasked(icon, picture)) {
            continue;
        }
        const bool isBeside = glyphs.Max().y > picture.Min().y && picture.Max().y > glyphs.Min().y;
        if (isBeside && glyphs.Max().x > picture.Min().x - COST_GAP && glyphs.Min().x < picture.Min().x) {
            Note("words touch their cost", screen, shape, NameOf(view, words), NameOf(view, icon));
        }
    }
}

void Layout::CheckMarginsBeside(const std::vector<Element>& texts, const std::vector<Element>& icons,
                                const std::vector<Element>& buttons, std::string_view screen,
                                std::string_view shape) {
    const auto judge = [&](std::string_view kind, const Element& text, const Element& other) {
        const float gap = std::max(other.bounds.x - text.bounds.XMax(), text.bounds.x - other.bounds.XMax());
        const float along =
            std::min(text.bounds.YMax(), other.bounds.YMax()) - std::max(text.bounds.y, other.bounds.y);
        if (gap <= 0 || along <= TOLERANCE || AreNested(text.component, other.component) ||
            AreCarriedApart(text.component, other.component) ||
            OverlapAllowance::AllowOverlap(*text.component->GetTransform(),
                                           *other.component->GetTransform())) {
            return;
        }
        const Ref<RectTransform> rect = Cast<RectTransform>(text.component->GetTransform());
        const Ref<Canvas> canvas = rect ? rect->GetCanvas() : nullptr;
        const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
        // A text that a row's gap sets at the margin stands a fraction nearer by its last letter's ink.
        if (scale > 0 && gap / scale < BESIDE_MARGIN - BESIDE_SLACK) {
            Note(kind, screen, shape, text.name,
                 Format("{0} at {1} px", other.name, fmt::format("{:.1f}", gap / scale)));
        }
    };
    const auto controlOf = [](const Ref<Component>& element) {
        return element->GetSceneObject()->GetComponentInParent<Selectable>();
    };
    for (const Element& text : texts) {
        for (const Element& button : buttons) {
            judge("too near a button", text, button);
        }
        const Ref<Selectable> own = controlOf(text.component);
        for (const Element& icon : icons) {
            const Ref<Selectable> holder = controlOf(icon.component);
            const bool isAButtons = holder && std::ranges::any_of(buttons, [&](const Element& button) {
                                        return button.component == holder;
                                    });
            if (isAButtons || (own && own == holder) || AreInTwoEntries(text.component, icon.component)) {
                continue;
            }
            judge("too near an icon", text, icon);
        }
    }
}

bool Layout::IsCarried(const Ref<Component>& element) const {
    return std::ranges::any_of(carriedByADrag, [&](const Ref<Transform>& marker) {
        return marker && element->GetTransform()->IsChildOf(*marker);
    });
}

bool Layout::AreCarriedApart(const Ref<Component>& one, const Ref<Component>& other) const {
    return IsCarried(one) != IsCarried(other);
}

Ref<Transform> Layout::Named(const Ref<Transform>& root, std::string_view name) {
    for (const Ref<Transform>& child : root->Children()) {
        if (child->GetSceneObject()->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

void Layout::CheckScreenEdges(const Ref<AView>& view, const std::vector<Element>& placed,
                              std::string_view screen, std::string_view shape,
                              const std::function<bool(const Ref<Component>&)>& skips) {
    const Vector2 size = Screen::Size();
    const Rect shown{0, 0, size.x, size.y};
    for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        if (Is<TextGraphic>(graphic) || ShownAlpha(graphic) <= 0.05f || IsScrim(graphic) ||
            IsSoftLight(graphic) || skips(graphic) ||
            graphic->GetSceneObject()->GetComponentInParent<TuckedPastTheEdge>() || IsCarried(graphic) ||
            std::ranges::any_of(placed,
                                [&](const Element& each) { return each.component.Get() == graphic.Get(); })) {
            continue;
        }
        const Ref<Canvas> canvas = graphic->GetRectTransform()->GetCanvas();
        if (!canvas || canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace) {
            continue;
        }
        // A face that stands on the screen may cast its shadow past the edge; the shadow or glow of one that
        // stands just past the edge peeks in at it as a sliver of the panel.
        const Rect bounds = Unmasked(graphic, OnScreen(graphic));
        if (!Overlap(bounds, shown)) {
            // What a list hides past its own end, within the screen, is the list's.
            if (const Ref<Image> image = Cast<Image>(graphic);
                image && image->ActiveSprite() && !Overlap(OnScreen(graphic), shown)) {
                const Edges& outset = image->ActiveSprite()->Outset();
                const float perUnit =
                    image->GetImageType() != Image::ImageType::Simple && image->ActiveSprite()->HasBorder()
                        ? image->PixelsPerUnit()
                        : 1.0f;
                const RectTransform& rect = *graphic->GetRectTransform();
                const Vector2 one =
                    rect.LocalToScreen(rect.GetRect().Min() - Vector2{outset.left, outset.bottom} / perUnit);
                const Vector2 other =
                    rect.LocalToScreen(rect.GetRect().Max() + Vector2{outset.right, outset.top} / perUnit);
                const Rect cast =
                    Unmasked(graphic, Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                                       {std::max(one.x, other.x), std::max(one.y, other.y)}));
                if (Overlap(cast, shown)) {
                    Note("cut by the screen's edge", screen, shape, NameOf(view, graphic), "its shadow");
                }
            }
            continue;
        }
        // A list that reaches the screen's edge cuts there what it scrolls: a row cut at its end hints that
        // more follows, and the rules of lists judge it; but a thin sliver of any face, as the frame of the
        // chosen row of the gear's recipe tree beside the arrow that peeks in, reads as a line drawn by
        // mistake.
        const Rect whole = OnScreen(graphic);
        // A band: long along the edge, as a frame's side, and not a speck of a line that meets it.
        const auto sliverAt = [&](float shownLength, float wholeLength, float alongTheEdge, bool atTheEdge) {
            return atTheEdge && shownLength < wholeLength - TOLERANCE &&
                   shownLength < SLIVER_SHARE * wholeLength && shownLength < THIN_BAND_SHARE * size.y &&
                   alongTheEdge > BAND_LENGTHS * shownLength;
        };
        if (sliverAt(bounds.width, whole.width, bounds.height,
                     (bounds.XMax() >= size.x - TOLERANCE && whole.XMax() > size.x + TOLERANCE) ||
                         (bounds.x <= TOLERANCE && whole.x < -TOLERANCE)) ||
            sliverAt(bounds.height, whole.height, bounds.width,
                     (bounds.YMax() >= size.y - TOLERANCE && whole.YMax() > size.y + TOLERANCE) ||
                         (bounds.y <= TOLERANCE && whole.y < -TOLERANCE))) {
            Note("cut by the screen's edge", screen, shape, NameOf(view, graphic), "a sliver of it");
            continue;
        }
        if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE) {
            continue;
        }
        const bool pastASide = bounds.x < -TOLERANCE || bounds.XMax() > size.x + TOLERANCE;
        const bool pastTopOrFoot = bounds.y < -TOLERANCE || bounds.YMax() > size.y + TOLERANCE;
        const bool spansAcross = bounds.x <= TOLERANCE && bounds.XMax() >= size.x - TOLERANCE;
        const bool spansDown = bounds.y <= TOLERANCE && bounds.YMax() >= size.y - TOLERANCE;
        if ((pastASide && !spansDown) || (pastTopOrFoot && !spansAcross)) {
            Note("cut by the screen's edge", screen, shape, NameOf(view, graphic), "the screen");
        }
    }
}

void Layout::CheckWindow(const Ref<AView>& view, const std::vector<Element>& placed, std::string_view screen,
                         std::string_view shape) {
    const Ref<Transform> window = Named(view->GetSceneObject()->GetTransform(), "Window");
    if (!window) {
        return;
    }
    Ref<Transform> body;
    for (const Ref<Transform>& part : window->Children()) {
        body = body ? body : Named(part, "Body");
    }
    if (!body) {
        return;
    }
    const Rect frame = OnScreen(window);
    const Rect inside{frame.x - TOLERANCE, frame.y - TOLERANCE, frame.width + 2 * TOLERANCE,
                      frame.height + 2 * TOLERANCE};
    for (const Element& element : placed) {
        if (element.component->GetTransform()->IsChildOf(*body) &&
            (!inside.Contains(element.bounds.Min()) || !inside.Contains(element.bounds.Max())) &&
            !OverlapAllowance::AllowOverlap(*element.component->GetTransform(), *window)) {
            Note("past its window", screen, shape, element.name, NameOf(view, window));
        }
    }
}

void Layout::CheckTextPlates(const Ref<AView>& view, const std::vector<Element>& texts,
                             std::string_view screen, std::string_view shape,
                             const std::function<bool(const Ref<Component>&)>& skips) {
    constexpr float PLATE_LINES = 3.0f;
    constexpr float PLATE_SHARE = 0.6f;
    for (const Ref<Image>& plate : view->GetSceneObject()->GetComponentsInChildren<Image>()) {
        if (plate->PreservesAspect() || ShownAlpha(plate) <= 0.05f || skips(plate)) {
            continue;
        }
        const Ref<Selectable> control = plate->GetComponentInParent<Selectable>();
        if (control && control->TargetGraphic() == plate) {
            continue;
        }
        const Rect bounds = OnScreen(plate);
        if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || IsMasked(plate, bounds)) {
            continue;
        }
        const Rect inside{bounds.x - TOLERANCE, bounds.y - TOLERANCE, bounds.width + 2 * TOLERANCE,
                          bounds.height + 2 * TOLERANCE};
        const Ref<Transform> parent = plate->GetTransform()->Parent();
        // One that stands out past the corner of what holds it, as the count of a battle's attempts on
        // its button, is a badge, and stands over what lies under it on purpose.
        if (const Ref<RectTransform> holder = Cast<RectTransform>(parent)) {
            const Rect around = OnScreen(holder);
            const Rect within{around.x - TOLERANCE, around.y - TOLERANCE, around.width + 2 * TOLERANCE,
                              around.height + 2 * TOLERANCE};
            if (!within.Contains(bounds.Min()) || !within.Contains(bounds.Max())) {
                continue;
            }
        }
        // The texts that stand on it, wholly, as its own; of them, those whose box covers most of it.
        std::set<const Element*> on;
        std::vector<const Element*> held;
        for (const Element& text : texts) {
            const Ref<Transform> at = text.component->GetTransform();
            const bool isBeside = at->Parent() == parent && IsDrawnBefore(*plate->GetTransform(), *at);
            if ((at->Parent() != plate->GetTransform() && !isBeside) || !inside.Contains(text.bounds.Min()) ||
                !inside.Contains(text.bounds.Max())) {
                continue;
            }
            on.insert(&text);
            const Rect box = OnScreen(text.component).Intersection(bounds);
            if (box.width * box.height >= PLATE_SHARE * bounds.width * bounds.height) {
                held.push_back(&text);
            }
        }
        if (held.size() != 1 || bounds.height > PLATE_LINES * held.front()->bounds.height) {
            continue;
        }
        // A text on the face of a control of its own, as a button's name on a button that stands on a
        // popup's header, lies on that face.
        const auto isOnItsFace = [&](const Element& text) {
            const Ref<Selectable> own = text.component->GetComponentInParent<Selectable>();
            return own && own->TargetGraphic() && ShownAlpha(own->TargetGraphic()) > 0.05f &&
                   !plate->GetTransform()->IsChildOf(*own->GetTransform());
        };
        for (const Element& text : texts) {
            if (!on.contains(&text) && !isOnItsFace(text) && Overlap(text.bounds, bounds) &&
                !AreNested(text.component, plate) && !AreCarriedApart(text.component, plate) &&
                !OverlapAllowance::AllowOverlap(*text.component->GetTransform(), *plate->GetTransform())) {
                Note("runs onto a plate", screen, shape, text.name, NameOf(view, plate));
            }
        }
    }
}

void Layout::CheckGridRows(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    for (const Ref<WrappedGridLayoutGroup>& grid :
         view->GetSceneObject()->GetComponentsInChildren<WrappedGridLayoutGroup>()) {
        const Alignment alignment = grid->ChildAlignment();
        const bool isCentred = alignment == Alignment::UpperCenter || alignment == Alignment::MiddleCenter ||
                               alignment == Alignment::LowerCenter;
        const Ref<ScrollView> list = grid->GetSceneObject()->GetComponentInParent<ScrollView>();
        const int perRow = grid->ItemCountAlongNonScrollAxis();
        if (!grid->IsActiveAndEnabled() || !isCentred || perRow < 2 || !list || !list->IsVertical() ||
            list->IsHorizontal()) {
            continue;
        }
        // The middle of the room that the grid's padding leaves its lines: a store's banner beside its
        // offers pads them over to its side, and the two stand as one group in the middle.
        const Rect whole = OnScreen(grid->GetTransform());
        const float width = Cast<RectTransform>(grid->GetTransform())->Size().x;
        const float scale = width > 0 ? whole.width / width : 1.0f;
        const Padding& padding = grid->GetPadding();
        const float middle = whole.x + (padding.Left + (width - padding.Left - padding.Right) / 2) * scale;
        std::map<int, std::vector<Ref<RectTransform>>> rows;
        for (const Ref<Transform>& child : grid->GetTransform()->Children()) {
            const Ref<RectTransform> card = Cast<RectTransform>(child);
            // The cards that a list keeps for later stand there unseen.
            if (card && card->GetSceneObject()->IsActiveInHierarchy() &&
                CanvasGroup::EffectOn(*card).alpha > 0.05f) {
                rows[static_cast<int>(std::lround(OnScreen(card).Center().y))].push_back(card);
            }
        }
        // Under full rows, a short last one starts where they start, as a page of a book does.
        if (std::ranges::any_of(rows, [&](const auto& row) { return std::ssize(row.second) >= perRow; })) {
            continue;
        }
        for (const auto& [height, cards] : rows) {
            std::optional<Rect> row;
            for (const Ref<RectTransform>& card : cards) {
                row = row ? row->Union(OnScreen(card)) : OnScreen(card);
            }
            if (std::ssize(cards) < perRow && std::abs(row->Center().x - middle) > row->width / 2) {
                Note("a lone card", screen, shape, NameOf(view, cards.front()), NameOf(view, grid));
            }
        }
    }
}

void Layout::CheckShortRowsOfCards(const Ref<AView>& view, std::string_view screen, std::string_view shape) {
    constexpr float WIDE_SHARE = 0.5f;
    constexpr float CARD_SHARE = 1.0f / 3;
    constexpr float ROOM_SHARE = 0.25f;
    for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
        if (!list->IsActiveAndEnabled() || !list->IsHorizontal() || list->IsVertical() || !list->Content() ||
            CanvasGroup::EffectOn(*list->GetTransform()).alpha <= 0.05f) {
            continue;
        }
        const Rect viewport = OnScreen(list->Viewport());
        if (viewport.width < WIDE_SHARE * Screen::Size().x) {
            continue;
        }
        std::optional<Rect> row;
        Ref<Transform> first;
        bool allCards = true;
        for (const Ref<Transform>& child : list->Content()->Children()) {
            const Ref<RectTransform> card = Cast<RectTransform>(child);
            if (!card || !card->GetSceneObject()->IsActiveInHierarchy() ||
                CanvasGroup::EffectOn(*card).alpha <= 0.05f) {
                continue;
            }
            const Rect bounds = OnScreen(card);
            allCards = allCards && bounds.height >= CARD_SHARE * Screen::Size().y;
            row = row ? row->Union(bounds) : bounds;
            first = first ? first : child;
        }
        if (!row || !allCards) {
            continue;
        }
        const float room = viewport.width - row->width;
        if (room > ROOM_SHARE * viewport.width &&
            std::abs(row->Center().x - viewport.Center().x) > room / 4) {
            Note("a short row to one side", screen, shape, NameOf(view, first), NameOf(view, list));
        }
    }
}

bool Layout::IsSolidFace(const Ref<Image>& face) {
    const Ref<Sprite>& sprite = face->ActiveSprite();
    const Bitmap* pixels = sprite && sprite->GetTexture() ? &sprite->GetTexture()->Pixels() : nullptr;
    if (!face->FillsCenter() || face->GetColor().a < SOLID_FACE || !pixels || pixels->Width() <= 0 ||
        pixels->Height() <= 0) {
        return false;
    }
    const Rect middle = sprite->InnerUv();
    return pixels
               ->Pixel(std::clamp(static_cast<int>(middle.Center().x * static_cast<float>(pixels->Width())),
                                  0, pixels->Width() - 1),
                       std::clamp(static_cast<int>(middle.Center().y * static_cast<float>(pixels->Height())),
                                  0, pixels->Height() - 1))
               .a >= CLEAR_ALPHA;
}

bool Layout::OnlyDecorates(const Ref<AView>& view) {
    const Ref<SceneObject>& root = view->GetSceneObject();
    return std::ranges::none_of(root->GetComponentsInChildren<Graphic>(),
                                [](const Ref<Graphic>& graphic) {
                                    const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                                    return ShownAlpha(graphic) > 0.05f && text &&
                                           !Strings::Trim(text->PlainText()).empty();
                                }) &&
           std::ranges::none_of(root->GetComponentsInChildren<Selectable>(),
                                [](const Ref<Selectable>& control) { return control->IsActiveAndEnabled(); });
}

void Layout::CheckRoom(const Ref<AView>& view, std::string_view screen, std::string_view shape,
                       const std::vector<Ref<AView>>& above, const std::vector<Rect>& bars,
                       const std::function<bool(const Ref<Component>&)>& skips) {
    // In the order they are drawn: of two, the later lies over the earlier.
    const std::vector<Ref<Graphic>> graphics =
        Lists::Filter(view->GetSceneObject()->GetComponentsInChildren<Graphic>(),
                      [&](const Ref<Graphic>& graphic) { return ShownAlpha(graphic) > 0.05f; });
    const auto isShownList = [](const Ref<ScrollView>& list) {
        return list->IsActiveAndEnabled() && CanvasGroup::EffectOn(*list->GetTransform()).alpha > 0.05f;
    };
    std::vector<Ref<ScrollView>> lists =
        Lists::Filter(view->GetSceneObject()->GetComponentsInChildren<ScrollView>(), isShownList);
    // What the screens over this one draw lies over its boxes too, as a tab's page over the window of its
    // tabs.
    std::vector<Ref<Graphic>> over;
    for (const Ref<AView>& later : above) {
        Lists::Append(
            over, Lists::Filter(later->GetSceneObject()->GetComponentsInChildren<Graphic>(),
                                [&](const Ref<Graphic>& graphic) { return ShownAlpha(graphic) > 0.05f; }));
        Lists::Append(lists, Lists::Filter(later->GetSceneObject()->GetComponentsInChildren<ScrollView>(),
                                           isShownList));
    }
    // The solid faces of the screens over this one, as a battle's details beside a map, hide what of its
    // boxes they cover: such a box shows at that shape only what lies in front of it.
    std::vector<Rect> hiding;
    for (const Ref<Graphic>& graphic : over) {
        const Ref<Image> image = Cast<Image>(graphic);
        if (image && image->ActiveSprite() && !IsScrim(image) && IsSolidFace(image)) {
            hiding.push_back(OnScreen(image));
        }
    }
    const float least = ROOM_BOX_SHARE * Screen::Size().y;
    const bool decorates = OnlyDecorates(view);
    for (size_t index = 0; index < graphics.size(); ++index) {
        const Ref<Image> face = Cast<Image>(graphics[index]);
        if (!face || face->PreservesAspect() || !face->ActiveSprite() || skips(face)) {
            continue;
        }
        // The template marks the box itself, or the row or column whose background it is: a box inside a
        // box that leaves room is judged on its own.
        const Ref<Transform> holder = face->GetTransform()->Parent();
        Ref<LeavesRoom> room = face->GetSceneObject()->GetComponent<LeavesRoom>();
        if (!room && face->GetSceneObject()->Name() == "Background" && holder) {
            room = holder->GetSceneObject()->GetComponent<LeavesRoom>();
        }
        if (room && !room->KeptFor()) {
            continue;
        }
        const Rect box = OnScreen(face);
        const Ref<Sprite>& sprite = face->ActiveSprite();
        // A screen's backdrop, under all that the screen shows, is the screen's own box; a scrim that
        // dims what lies under a popup is none.
        const bool isBackdrop = index == 0 && face->GetColor().a >= 1.0f - FADING &&
                                box.width >= Screen::Size().x - TOLERANCE &&
                                box.height >= Screen::Size().y - TOLERANCE;
        // A box holds what is drawn over its face: a ring, as a chosen card's highlight, frames what lies
        // under it, and so does a veil, as a lock's dimming of what it locks.
        const bool isFramed = sprite->HasBorder() && face->GetImageType() == Image::ImageType::Sliced &&
                              IsSolidFace(face) && !IsScrim(face);
        if (!isBackdrop && !isFramed) {
            continue;
        }
        // A button's face is a button's, however much room its words leave; a card that a tap opens is a
        // card.
        const Ref<Selectable> control = face->GetSceneObject()->GetComponent<Selectable>();
        if (control && control->TargetGraphic() == face && sprite->Name().starts_with("button")) {
            continue;
        }
        if (box.width < least || box.height < least || IsMasked(face, box)) {
            continue;
        }
        std::vector<Rect> inside;
        // What lies over a screen's backdrop, less the backdrop's own pattern: its glows and stars, and
        // all that a view which only decorates draws.
        std::vector<Rect> overTheBackdrop;
        const auto take = [&](Rect bounds, bool isPattern = false) {
            bounds = bounds.Intersection(box);
            if (bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                inside.push_back(bounds);
                if (!isPattern) {
                    overTheBackdrop.push_back(bounds);
                }
            }
        };
        // The part that the box keeps its room for counts as full, whatever rows it shows.
        if (room) {
            take(OnScreen(room->KeptFor()));
        }
        std::vector<Ref<Graphic>> drawnOver(graphics.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                            graphics.end());
        Lists::Append(drawnOver, over);
        for (const Ref<Graphic>& graphic : drawnOver) {
            const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
            if (text && Strings::Trim(text->PlainText()).empty()) {
                continue;
            }
            const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
            const Ref<Image> image = Cast<Image>(graphic);
            const bool isFace = image && !image->PreservesAspect() &&
                                bounds.width >= FACE_SHARE * box.width &&
                                bounds.height >= FACE_SHARE * box.height;
            if (!isFace) {
                take(bounds, isBackdrop && (graphic->GetTransform()->IsChildOf(*face->GetTransform()) ||
                                            (decorates && graphic->GetTransform()->IsChildOf(
                                                              *view->GetSceneObject()->GetTransform()))));
            }
        }
        // A row of a list lines up what it holds at its two ends, as an offer's rewards and its price, or
        // a name and a count, however wide the list: it is judged across only. A popup's body that fits
        // what it holds is no list.
        const Ref<ScrollView> outer = face->GetSceneObject()->GetComponentInParent<ScrollView>();
        const bool isInARow = outer && !outer->GetSceneObject()->GetComponent<ViewportFit>();
        // A popup's body that fits what it holds, and scrolls only past the most it may take, is judged
        // by what it holds; so is a list within it, by the rows it shows, and a plain scroll view by its
        // content, as its window is meant to be as tall as they are. So is a list within a card of a row
        // that its rows do not fill, as a milestone's rewards: the cards of a track stand alike, and a
        // lone reward packed at one end leaves the rest of its card empty.
        for (const Ref<ScrollView>& list : lists) {
            if (IsDrawnBefore(*list->GetTransform(), *face->GetTransform()) ||
                list->GetSceneObject()->GetComponent<ViewportFit>()) {
                continue;
            }
            const Rect clip = ListClip(list).value_or(OnScreen(list));
            const Ref<WrappedScrollRect> inACard =
                isInARow && list != outer && list->GetTransform()->IsChildOf(*face->GetTransform()->Parent())
                    ? Cast<WrappedScrollRect>(list)
                    : nullptr;
            if (inACard) {
                std::vector<Rect> shown;
                Rect spanned{clip.Center().x, clip.Center().y, 0.0f, 0.0f};
                inACard->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
                    if (row->IsVisible()) {
                        shown.push_back(OnScreen(row).Intersection(clip));
                        spanned = shown.size() == 1 ? shown.back() : spanned.Union(shown.back());
                    }
                });
                const bool vertical = inACard->IsVertical();
                if (Along(spanned, vertical) < Along(clip, vertical) - TOLERANCE) {
                    std::ranges::for_each(shown, take);
                    continue;
                }
            }
            if (!list->GetSceneObject()->GetComponentInParent<ViewportFit>()) {
                take(clip);
                continue;
            }
            const Ref<WrappedScrollRect> rows = Cast<WrappedScrollRect>(list);
            if (!rows) {
                take(list->Content() ? OnScreen(list->Content()).Intersection(clip) : clip);
                continue;
            }
            rows->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
                if (row->IsVisible()) {
                    take(OnScreen(row).Intersection(clip));
                }
            });
        }
        // The bars that stand over every screen fill their part of it.
        if (isBackdrop) {
            for (const Rect& bar : bars) {
                take(bar);
            }
            // So does a world that a scene shows in front of it, as the expedition's gate over its
            // floors.
            for (const Ref<Scene>& scene : Scene::All()) {
                for (const Ref<SceneObject>& root : scene->Roots()) {
                    const Rect world = ModelsOnScreen(root->GetTransform()).Intersection(box);
                    if (world.width > TOLERANCE && world.height > TOLERANCE) {
                        overTheBackdrop.push_back(world);
                    }
                }
            }
        }
        // Across the box, the widest band of nothing anywhere, as a lower half that stands empty. Down
        // it, the widest between two things that it holds: lines and rows start at its left and run on,
        // so what lies past their ends is where they end, and only a stretch between them, as a wide
        // empty middle, is a hole.
        const auto bandOf = [&](bool vertical, const std::vector<Rect>& held) {
            std::vector<std::pair<float, float>> taken;
            for (const Rect& bounds : held) {
                taken.emplace_back(vertical ? bounds.y : bounds.x, vertical ? bounds.YMax() : bounds.XMax());
            }
            std::pair<float, float> span =
                vertical ? std::pair{box.y, box.YMax()} : std::pair{box.x, box.XMax()};
            if (!vertical) {
                if (taken.empty()) {
                    return 0.0f;
                }
                span = {std::ranges::min_element(taken)->first,
                        std::ranges::max(taken, {}, [](const auto& one) { return one.second; }).second};
            }
            return LongestGap(taken, span) / Along(box, vertical);
        };
        // What a box leaves empty across it, all told: the room above and below all that it holds, as
        // round a lone reward set in the middle of a tall panel, whose middle splits it in two bands, or
        // its widest band, when that is wider.
        const auto roomOf = [&](const std::vector<Rect>& held) {
            if (held.empty()) {
                return box.height;
            }
            float low = box.YMax();
            float high = box.y;
            for (const Rect& bounds : held) {
                low = std::min(low, bounds.y);
                high = std::max(high, bounds.YMax());
            }
            return std::max(std::max(low - box.y, 0.0f) + std::max(box.YMax() - high, 0.0f),
                            bandOf(true, held) * box.height);
        };
        // A box that a screen in front hides in part shows there what is not its own: its room is
        // compared across the shapes only where it shows whole.
        const bool isHidden = !isBackdrop && std::ranges::any_of(hiding, [&](const Rect& front) {
            const Rect covered = front.Intersection(box);
            return covered.width > TOLERANCE && covered.height > TOLERANCE;
        });
        for (const bool vertical : {true, false}) {
            if (isInARow && !vertical) {
                continue;
            }
            const float band = bandOf(vertical, inside);
            const std::string name = NameOf(view, face);
            if (band > ROOM_PRINT_SHARE) {
                bands[Format("{0} at {1} {2}", name, shape, vertical ? "across" : "down")] = band;
            }
            if (vertical && !isHidden) {
                float& widest = shapeBands[{std::string(screen), name}][std::string(shape)];
                widest = std::max(widest, isBackdrop ? bandOf(vertical, overTheBackdrop) : band);
                // In the units of the canvas, which a taller shape makes taller.
                const Ref<Canvas> canvas = face->GetRectTransform()->GetCanvas();
                const float toUnits = canvas && canvas->RootCanvas()->ScaleFactor() > 0
                                          ? 1.0f / canvas->RootCanvas()->ScaleFactor()
                                          : 1.0f;
                const Room room{
                    box.height * toUnits,
                    (isBackdrop ? bandOf(vertical, overTheBackdrop) * box.height : roomOf(inside)) * toUnits};
                Room& emptiest = shapeRooms[{std::string(screen), name}][std::string(shape)];
                if (room.empty > emptiest.empty) {
                    emptiest = room;
                }
            }
            if (band > (vertical ? EMPTY_BAND_SHARE : EMPTY_COLUMN_SHARE)) {
                Note("left empty", screen, shape, name, vertical ? "a band across it" : "a band down it");
            }
        }
    }
}

void Layout::CheckStageFloors(const std::vector<Ref<AView>>& screens, std::string_view screen,
                              std::string_view shape) {
    const Vector2 size = Screen::Size();
    for (const Ref<AView>& view : screens) {
        const bool isShowroom = std::ranges::any_of(
            view->GetSceneObject()->GetComponentsInChildren<AUnitBackdrop>(),
            [](const Ref<AUnitBackdrop>& backdrop) { return backdrop->IsActiveAndEnabled(); });
        // A showroom whose screen has put its words away, as a unit's details do while its unlock
        // celebrates, shows the unit alone for that while: what lies under its stage is the celebration's.
        const bool showsWords = std::ranges::any_of(
            view->GetSceneObject()->GetComponentsInChildren<TextGraphic>(), [](const Ref<TextGraphic>& text) {
                return ShownAlpha(text) > 0.05f && !Strings::Trim(text->PlainText()).empty();
            });
        if (!isShowroom || !showsWords) {
            continue;
        }
        const Rect stage = ModelsOnScreen(view->GetSceneObject()->GetTransform());
        if (stage.width <= TOLERANCE || stage.height <= TOLERANCE) {
            continue;
        }
        // Under the stage, what the screens draw: a layer over the whole screen, as a backdrop, and all
        // that a view which only decorates draws are no part of it, nor is what stands on a canvas in the
        // world, as the glow behind the unit.
        std::vector<std::pair<float, float>> taken;
        for (const Ref<AView>& each : screens) {
            if (OnlyDecorates(each)) {
                continue;
            }
            for (const Ref<Graphic>& graphic : each->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                const Ref<Canvas> canvas = graphic->GetRectTransform()->GetCanvas();
                const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
                if (ShownAlpha(graphic) <= 0.05f || (text && Strings::Trim(text->PlainText()).empty()) ||
                    (canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::WorldSpace)) {
                    continue;
                }
                const Rect bounds = Unmasked(graphic, text ? GlyphBounds(text) : OnScreen(graphic));
                if ((bounds.width >= FACE_SHARE * size.x && bounds.height >= FACE_SHARE * size.y) ||
                    bounds.width <= TOLERANCE || bounds.height <= TOLERANCE || bounds.y >= stage.y) {
                    continue;
                }
                taken.emplace_back(std::max(bounds.y, 0.0f), std::min(bounds.YMax(), stage.y));
            }
        }
        const float floor = LongestGap(taken, {0.0f, stage.y});
        if (floor > STAGE_FLOOR_SHARE * size.y) {
            Note("left empty", screen, shape, view->TypeName(), "the floor under its stage");
        }
    }
}

void Layout::CheckStageUnits(const std::vector<Ref<AView>>& views, std::string_view screen,
                             std::string_view shape) {
    const Vector2 size = Screen::Size();
    const Rect whole{0.0f, 0.0f, size.x, size.y};
    std::vector<Element> covers;
    for (const Ref<AView>& view : views) {
        // A popup, or a tooltip shown while the player holds a finger on what it explains, is raised
        // over the stage and put away by the player, and stands over its units as it means to.
        if (IsGuidance(view) || view->Depth() >= ViewDepth::Popup ||
            view->TypeName().ends_with("TooltipView")) {
            continue;
        }
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            const Ref<Canvas> canvas = graphic->GetRectTransform()->GetCanvas();
            if (Is<TextGraphic>(graphic) || ShownAlpha(graphic) < SOLID_FACE || !canvas ||
                graphic->GetSceneObject()->GetComponentInParent<StageMark>() ||
                canvas->RootCanvas()->GetRenderMode() != RenderMode::ScreenSpaceOverlay) {
                continue;
            }
            const Rect bounds = Unmasked(graphic, OnScreen(graphic));
            if (bounds.width <= TOLERANCE || bounds.height <= TOLERANCE ||
                (bounds.width >= size.x - TOLERANCE && bounds.height >= size.y - TOLERANCE)) {
                continue;
            }
            covers.push_back({graphic, NameOf(view, graphic), bounds});
        }
    }
    // Whether the stage that holds the unit is moved aside now, with a gap of its screen that stands off
    // it.
    const auto isMovedAside = [&](const Ref<Transform>& unit) {
        for (const Ref<AView>& view : views) {
            const Ref<SceneObject>& root = view->GetSceneObject();
            if (!unit->IsChildOf(*root->GetTransform())) {
                continue;
            }
            for (const Ref<StageWindow>& window : root->GetComponentsInChildren<StageWindow>()) {
                const Rect gap = OnScreen(window);
                if (window->IsActiveAndEnabled() && whole.Intersection(gap) != gap) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const Ref<UnitSubObjectRefComponent>& unit : StageUnits()) {
        const std::optional<Rect> box = ModelsPastTheScreen(unit->GetTransform());
        if (!box || box->width <= TOLERANCE || box->height <= TOLERANCE ||
            isMovedAside(unit->GetTransform())) {
            continue;
        }
        // What hides each point of the box that one of the unit's models covers, its body, its weapon
        // or its shield, the air between them being none of it: the screen's edge, or each cover over it.
        const std::vector<Rect> parts = ModelPartsPastTheScreen(unit->GetTransform());
        constexpr size_t PAST_THE_EDGE = SIZE_MAX;
        std::map<size_t, int> hidingBox;
        std::map<size_t, int> hidingHead;
        int inBox = 0;
        int inHead = 0;
        int hiddenInBox = 0;
        int hiddenInHead = 0;
        constexpr int HEAD_ROWS = static_cast<int>(UNIT_SAMPLES * UNIT_HEAD_SHARE);
        for (int row = 0; row < UNIT_SAMPLES; ++row) {
            const bool isHead = row >= UNIT_SAMPLES - HEAD_ROWS;
            for (int column = 0; column < UNIT_SAMPLES; ++column) {
                const Vector2 point{box->x + (column + 0.5f) * box->width / UNIT_SAMPLES,
                                    box->y + (row + 0.5f) * box->height / UNIT_SAMPLES};
                if (std::ranges::none_of(parts, [&](const Rect& part) { return part.Contains(point); })) {
                    continue;
                }
                ++inBox;
                inHead += isHead ? 1 : 0;
                std::vector<size_t> hiding;
                if (!whole.Contains(point)) {
                    hiding.push_back(PAST_THE_EDGE);
                } else {
                    for (size_t index = 0; index < covers.size(); ++index) {
                        if (covers[index].bounds.Contains(point)) {
                            hiding.push_back(index);
                        }
                    }
                }
                if (hiding.empty()) {
                    continue;
                }
                ++hiddenInBox;
                hiddenInHead += isHead ? 1 : 0;
                for (const size_t each : hiding) {
                    ++hidingBox[each];
                    hidingHead[each] += isHead ? 1 : 0;
                }
            }
        }
        const auto nameOfTheMost = [&](const std::map<size_t, int>& hiding) {
            const auto most = std::ranges::max_element(
                hiding, [](const auto& one, const auto& other) { return one.second < other.second; });
            return most->first == PAST_THE_EDGE ? std::string("the screen's edge") : covers[most->first].name;
        };
        if (hiddenInBox > 0) {
            hiddenUnits.insert(
                Format("{0} at {1}, {2} in {3:0} {4:0} {5:0} {6:0}: {7:0.00} of it, {8:0.00} of its head",
                       screen, shape, PathOf(unit), box->x, box->y, box->width, box->height,
                       static_cast<float>(hiddenInBox) / std::max(inBox, 1),
                       static_cast<float>(hiddenInHead) / std::max(inHead, 1)));
        }
        if (hiddenInBox > UNIT_HIDDEN_SHARE * inBox) {
            Note("unit hidden", screen, shape, PathOf(unit), nameOfTheMost(hidingBox));
        } else if (hiddenInHead > UNIT_HIDDEN_SHARE * inHead) {
            Note("unit's head hidden", screen, shape, PathOf(unit), nameOfTheMost(hidingHead));
        }
    }
}

bool Layout::StandsOnAPanel(const Ref<AView>& view, const Ref<Selectable>& control, Vector2 point) {
    const auto isPanel = [&](const Transform& at) {
        const Ref<Image> panel = at.GetSceneObject()->GetComponent<Image>();
        return panel && panel->IsRaycastTarget() && ShownAlpha(panel) > 0.05f &&
               OnScreen(panel).Contains(point);
    };
    const Transform& root = *view->GetSceneObject()->GetTransform();
    Ref<Transform> child = control->GetTransform();
    for (Ref<Transform> at = child->Parent(); at && &*at != &root; child = at, at = at->Parent()) {
        if (isPanel(*at) || std::ranges::any_of(at->Children(), [&](const Ref<Transform>& under) {
                return under->SiblingIndex() < child->SiblingIndex() && isPanel(*under);
            })) {
            return true;
        }
    }
    return false;
}

void Layout::CheckShape(const std::string& shape) {
    // A moment that stands only a while, as a celebration's phase, is judged as it stands.
    if (onlyShapes.empty()) {
        WaitForRest();
    }
    const std::vector<Ref<AView>> views = Views();
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (OnlyIsShowing(view)) {
            LayoutReach::Note(view->TemplateName());
            NoteTheHiddenPartsShown(view);
        }
    }
    std::vector<Ref<AView>> screens;
    std::vector<Rect> bars;
    std::vector<std::string> barNames;
    // What passes over a screen keeps clear of the bars' whole lengths: of the top bar, all from its
    // first control to its last.
    std::vector<std::pair<Rect, std::string>> strips;
    for (const Ref<AView>& view : views) {
        if (view->TypeName() == TOP_BAR) {
            std::optional<Rect> strip;
            for (const Ref<Selectable>& control :
                 view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                if (control->IsInteractable() && ShownAlpha(control) > 0.05f) {
                    const Rect bounds = OnScreen(control);
                    bars.push_back(bounds);
                    barNames.push_back(NameOf(view, control));
                    strip = strip ? strip->Union(bounds) : bounds;
                }
            }
            if (strip) {
                strips.emplace_back(*strip, view->TypeName());
            }
        } else if (view->TypeName() == CHAT_STRIP) {
            for (const Ref<Transform>& strip : view->GetSceneObject()->GetComponentsInChildren<Transform>()) {
                if (strip->GetSceneObject()->Name() == "Strip") {
                    bars.push_back(OnScreen(strip));
                    barNames.push_back(NameOf(view, strip));
                    strips.emplace_back(bars.back(), barNames.back());
                }
            }
        } else {
            screens.push_back(view);
        }
    }
    if (screens.empty()) {
        return;
    }
    // The bases that the war lays over its map go where a drag takes the map.
    carriedByADrag.clear();
    if (markerReach) {
        for (const Ref<AView>& view : screens) {
            for (const Ref<ClubWarNodeOverlay>& base :
                 view->GetSceneObject()->GetComponentsInChildren<ClubWarNodeOverlay>()) {
                carriedByADrag.push_back(base->GetTransform());
            }
        }
    }
    const std::string screen = screens.back()->TypeName();
    // What flies over a fight is judged as it stands, before the two pictures a moment apart have it move.
    CheckFlyingTexts(screen, shape);
    const Rect whole{-TOLERANCE, -TOLERANCE, Screen::Size().x + 2 * TOLERANCE,
                     Screen::Size().y + 2 * TOLERANCE};
    const auto isOnScreen = [&](const Rect& bounds) {
        return whole.Contains(bounds.Min()) && whole.Contains(bounds.Max());
    };
    // What passes over the screen, as a toast, lies over none of the bars either. What it passes over for
    // a moment is not judged by how it reads meanwhile.
    std::vector<Rect> passing;
    // What of it stands over a text for as long as it shows, as a toast over a popup's title: the numbers
    // that fly over a fight pass over its units, and not over what the screen writes.
    std::vector<Element> overTexts;
    for (const Ref<AView>& view : Views(true)) {
        const bool standsOver = std::ranges::count(FLYING_OVER_A_FIGHT, view->TypeName()) == 0;
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if (ShownAlpha(graphic) <= 0.05f) {
                continue;
            }
            const Rect bounds = Unmasked(graphic, OnScreen(graphic));
            passing.push_back(bounds);
            if (standsOver && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                overTexts.push_back({graphic, NameOf(view, graphic), bounds});
            }
            for (const auto& [strip, name] : strips) {
                if (Overlap(bounds, strip)) {
                    Note("over a bar", screen, shape, NameOf(view, graphic), name);
                }
            }
        }
    }
    // The guidance stands over the screen that it explains, with its hand, its text and the one who
    // speaks, and a popup that shows while a finger rests on a thing stands over the screen for that
    // moment, taking no tap: what either covers is not judged by how it reads beneath them.
    std::vector<std::pair<Rect, Ref<Transform>>> guidance;
    for (const Ref<AView>& view : views) {
        if (!IsGuidance(view) && !Is<APressedPopupView>(view)) {
            continue;
        }
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if (ShownAlpha(graphic) > 0.05f && !IsScrim(graphic)) {
                guidance.emplace_back(OnScreen(graphic), view->GetSceneObject()->GetTransform());
            }
        }
    }
    // What a template lets stand over anything of its screen for a moment (`overlaps="*"`), as a claim's
    // celebration, is read as the guidance is: what it passes over is not judged by how it reads beneath it.
    for (const Ref<AView>& view : views) {
        for (const Ref<OverlapAllowance>& over :
             view->GetSceneObject()->GetComponentsInChildren<OverlapAllowance>()) {
            if (std::ranges::count(over->Names(), "*") == 0) {
                continue;
            }
            for (const Ref<Graphic>& graphic : over->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (ShownAlpha(graphic) > 0.05f && !IsScrim(graphic)) {
                    guidance.emplace_back(OnScreen(graphic), over->GetTransform());
                }
            }
        }
    }
    // Two pictures a moment apart: a text that pulses or fades is judged at its clearer. Its alpha is
    // read between them too, as a fade out and back in, such as a carousel's turn, may show it faint in
    // both. A text missing from a reading was not drawn then, as the next entry's, which a turn puts up
    // as it fades back in.
    constexpr size_t ALPHA_READINGS = 2;
    std::map<const Component*, std::vector<float>> alphasBefore;
    std::vector<Ref<SceneObject>> drawn;
    for (const Ref<AView>& view : screens) {
        drawn.push_back(view->GetSceneObject());
    }
    for (const Ref<Canvas>& canvas : SceneCanvases()) {
        drawn.push_back(canvas->GetSceneObject());
    }
    const auto readAlphas = [&] {
        for (const Ref<SceneObject>& root : drawn) {
            // What a screen shows as it starts, as the splash behind the title, may go meanwhile.
            if (!root) {
                continue;
            }
            for (const Ref<TextGraphic>& text : root->GetComponentsInChildren<TextGraphic>()) {
                alphasBefore[text.Get()].push_back(ShownAlpha(text));
            }
        }
    };
    readAlphas();
    const Bitmap earlier = TakeScreenshot();
    Wait(SECOND_PICTURE_S / 2);
    readAlphas();
    Wait(SECOND_PICTURE_S / 2);
    const Bitmap picture = TakeScreenshot();
    const float toPixels = picture.Width() / Screen::Size().x;
    if (const char* photos = std::getenv("LAYOUT_PHOTOS")) {
        const std::vector<uint8_t> png = picture.EncodePng();
        Files::Write(std::filesystem::path(photos) /
                         (screen + "_" + Strings::Replace(shape, " ", "_") + photoSuffix + ".png"),
                     {reinterpret_cast<const char*>(png.data()), png.size()});
    }

    // What lies under a popup's scrim is dimmed and out of reach, and no part of what shows.
    const auto shown = std::find_if(screens.rbegin(), screens.rend(), HasScrim);
    const bool isDimmed = shown != screens.rend();
    if (isDimmed) {
        screens.erase(screens.begin(), std::prev(shown.base()));
    }
    // The texts that were still fading in or out as they were drawn, to be judged once they have settled.
    std::vector<Element> fading;
    // How a text of what `owner` draws reads on what lies under it, unless something else lies over it or
    // passes over it, or its template means it to read faint while it is faded.
    const auto judgeContrast = [&](const Element& text, const Transform& owner) {
        // What a drag carries reads on what the drag leaves under it for a moment; it is judged where the
        // map opens.
        if (IsCarried(text.component)) {
            return;
        }
        const Ref<SceneObject> hit = GraphicRaycaster::Raycast(text.bounds.Center());
        if (hit && !hit->GetTransform()->IsChildOf(owner)) {
            return;
        }
        // What of it passes under its list's pinned row is cut there, and not read against it.
        if (const Ref<RectTransform> pinned = PinnedRowOver(text.component);
            pinned && Overlap(text.bounds, pinned->ScreenBounds())) {
            return;
        }
        if (std::ranges::any_of(passing, [&](const Rect& over) { return Overlap(text.bounds, over); })) {
            return;
        }
        if (std::ranges::any_of(guidance, [&](const auto& over) {
                return !text.component->GetTransform()->IsChildOf(*over.second) &&
                       Overlap(text.bounds, over.first);
            })) {
            return;
        }
        const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
        // A face's shine, sweeping over it, lightens it in one of the two pictures at most.
        const std::optional<float> ground = GroundOf(picture, text.bounds, toPixels);
        const std::optional<float> groundBefore = GroundOf(earlier, text.bounds, toPixels);
        if (IsDarkOnABrightFace(label->GetColor(),
                                ground && groundBefore ? std::min(*ground, *groundBefore) : ground)) {
            Note("dark on a bright face", screen, shape, text.name, "what lies under it");
        }
        const std::optional<float> now = ContrastOf(picture, text.bounds, toPixels);
        const std::optional<float> before = ContrastOf(earlier, text.bounds, toPixels);
        const std::optional<float> quick = now && before ? std::max(*now, *before) : now;
        if (!quick || *quick >= MIN_CONTRAST || IsFadedOnPurpose(label)) {
            return;
        }
        const float contrast = CloseContrastOf(label, picture, toPixels);
        if (contrast >= MIN_CONTRAST) {
            return;
        }
        const float alpha = ShownAlpha(label);
        const std::vector<float>& readings = alphasBefore[label.Get()];
        if (readings.size() < ALPHA_READINGS ||
            std::ranges::any_of(readings, [&](float before) { return std::abs(before - alpha) > FADING; })) {
            fading.push_back(text);
        } else {
            NoteLowContrast(screen, shape, text.name, contrast);
        }
    };
    CheckSameWords(views, screen, shape);
    // All that the screens place over the scene.
    std::vector<Element> overScene;
    for (const Ref<AView>& view : screens) {
        const bool isTop = view == screens.back();
        const Ref<Transform> popup = InnerPopup(view);
        const auto isBehindPopup = [&](const Ref<Component>& element) {
            return popup && !element->GetTransform()->IsChildOf(*popup);
        };
        std::vector<Element> texts;
        std::vector<Element> icons;
        CheckTextsAndIcons(
            view->GetSceneObject(), screen, shape,
            [&](const Ref<Component>& element) { return NameOf(view, element); }, isBehindPopup, texts,
            icons);
        for (const Element& text : texts) {
            for (const Element& over : overTexts) {
                if (Overlap(text.bounds, over.bounds) &&
                    !OverlapAllowance::AllowOverlap(*over.component->GetTransform(),
                                                    *text.component->GetTransform())) {
                    Note("passes over a text", screen, shape, over.name, text.name);
                }
            }
        }
        std::vector<Element> faces;
        for (const Ref<AView>& other : screens) {
            if (PanelsOverAPage::DropsOverThePage(other, view, HasScrim(other))) {
                Lists::Append(faces, PanelsOverAPage::SolidFaces(other, [&](const Ref<Component>& face) {
                                  return NameOf(other, face);
                              }));
            }
        }
        std::vector<Element> shownBeneath = texts;
        Lists::Append(shownBeneath, icons);
        for (const auto& [element, face] : PanelsOverAPage::CutByFaces(shownBeneath, faces)) {
            Note("cut by a panel over it", screen, shape, element->name, face->name);
        }

        // A place that the screen keeps for what comes and goes (`with="KeptClear"`), as a battle's hand,
        // has nothing pass over it, whether what it keeps shows now or not: a line that stands there between
        // turns stands over the cards that the next turn brings back under it.
        for (const Ref<KeptClear>& kept : view->GetSceneObject()->GetComponentsInChildren<KeptClear>()) {
            const Rect place = OnScreen(kept);
            for (const Element& over : overTexts) {
                if (Overlap(place, over.bounds) &&
                    !OverlapAllowance::AllowOverlap(*over.component->GetTransform(), *kept->GetTransform())) {
                    Note("passes over a place kept clear", screen, shape, over.name, NameOf(view, kept));
                }
            }
        }
        CheckCorners(view, screen, shape);
        // A locked entry shows its lock and what opens it, and nothing of how its feature stands.
        for (const LockLooks::StateUnderALock& found : LockLooks::StatesUnderLocks(view->GetSceneObject())) {
            Note("a state under a lock", screen, shape, NameOf(view, found.State), NameOf(view, found.Lock));
        }
        CheckTextPlates(view, texts, screen, shape, isBehindPopup);
        CheckPicturesOnFaces(view, screen, shape);
        CheckButtonWords(view, screen, shape);
        CheckButtonLines(view, screen, shape);
        CheckChoiceSizes(view, screen, shape);
        CheckChoiceBoxes(view, screen, shape, isBehindPopup);
        CheckChoiceGaps(view, screen, shape);
        CheckNamesBesideIcons(view, screen, shape, isBehindPopup);
        CheckCostGaps(view, screen, shape);
        CheckSqueezedWords(view, screen, shape, isBehindPopup);
        CheckUnfilledLevels(view, screen, shape, isBehindPopup);
        CheckLists(view, screen, shape, isBehindPopup);
        CheckCutWords(view, screen, shape, isBehindPopup);
        CheckGridRows(view, screen, shape);
        CheckShortRowsOfCards(view, screen, shape);
        const std::vector<Ref<AView>> above(std::ranges::find(screens, view) + 1, screens.end());
        CheckRoom(view, screen, shape, above, bars, isBehindPopup);
        std::vector<Element> placed = texts;
        Lists::Append(placed, icons);
        std::vector<Element> buttons;
        for (const Ref<Selectable>& control : view->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            if (!control->IsInteractable() || ShownAlpha(control) <= 0.05f ||
                !(Is<Button>(control) || Is<Toggle>(control)) || isBehindPopup(control)) {
                continue;
            }
            const Rect bounds = OnScreen(control);
            if (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) {
                // A scrim, which a tap beside a popup closes.
                continue;
            }
            if (const Ref<ScrollView> list = ClippedAcross(control, bounds)) {
                Note("clipped by its list", screen, shape, NameOf(view, control), NameOf(view, list));
            }
            if (IsMasked(control, bounds) || (!isTop && !UiDriver::IsReachable(control))) {
                continue;
            }
            placed.push_back({control, NameOf(view, control), bounds});
            buttons.push_back(placed.back());
            // A line that passes over the middle of a button, as a refusal over the Accept button of the
            // popup that refused what was typed, hides the button's word while the player reads its own.
            for (const Element& over : overTexts) {
                if (over.bounds.Contains(bounds.Center()) &&
                    !OverlapAllowance::AllowOverlap(*over.component->GetTransform(),
                                                    *control->GetTransform())) {
                    Note("passes over a button", screen, shape, over.name, NameOf(view, control));
                }
            }
            // A text that runs under the face of a button that it is no part of, as a page of a popup's
            // rules under the arrows that turn it, reads cut by it, however little of it a tap in the
            // text's middle reaches. One drawn over a face, as a chat line on its bubble, lies on it.
            for (const Element& text : texts) {
                if (Overlap(text.bounds, bounds) && !AreNested(text.component, control) &&
                    !AreCarriedApart(text.component, control) &&
                    IsDrawnBefore(*text.component->GetTransform(), *control->GetTransform()) &&
                    !OverlapAllowance::AllowOverlap(*text.component->GetTransform(),
                                                    *control->GetTransform())) {
                    Note("runs under a button", screen, shape, text.name, NameOf(view, control));
                }
            }
            // A finger needs 44 pixels of a 1280 by 720 screen each way, and as much of a canvas scaled
            // otherwise.
            if (const Ref<Canvas> canvas = control->GetRectTransform()->GetCanvas()) {
                const Ref<Canvas> root = canvas->RootCanvas();
                const Ref<CanvasScaler> scaler = root->GetSceneObject()->GetComponent<CanvasScaler>();
                const float toReference = scaler && root->ScaleFactor() > 0
                                              ? scaler->ScaleFor(REFERENCE_SCREEN) / root->ScaleFactor()
                                              : 1.0f;
                if (std::min(bounds.width, bounds.height) * toReference < MIN_TAP - TOLERANCE) {
                    Note("too small to tap", screen, shape, NameOf(view, control), "a finger");
                }
            }
            // What a tap at the point reaches instead of the control, unless the template allows it.
            const auto coveringAt = [&](Vector2 point) -> std::optional<std::string> {
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(point);
                if (!hit || AreNested(hit->GetTransform(), control) ||
                    AreCarriedApart(hit->GetTransform(), control)) {
                    return std::nullopt;
                }
                const auto owner = std::ranges::find_if(views, [&](const Ref<AView>& each) {
                    return hit->GetTransform()->IsChildOf(*each->GetSceneObject()->GetTransform());
                });
                if (owner != views.end() &&
                    OverlapAllowance::AllowOverlap(*hit->GetTransform(), *control->GetTransform())) {
                    return std::nullopt;
                }
                // A row under its list's pinned row is cut by it, and judged as cut at the list's edge.
                if (const Ref<RectTransform> pinned = PinnedRowOver(control);
                    pinned && hit->GetTransform()->IsChildOf(*pinned)) {
                    return std::nullopt;
                }
                return owner != views.end() ? NameOf(*owner, hit->GetTransform())
                                            : PathOf(hit->GetTransform());
            };
            if (const auto covering = coveringAt(bounds.Center())) {
                Note("covered", screen, shape, NameOf(view, control), *covering);
                continue;
            }
            // A panel over a good part of the face, as the details of a dungeon's battle over its VIP
            // button, leaves a sliver of it that reads as cut off, though a tap in its middle reaches it.
            for (const Vector2 share : PARTLY_COVERED_PROBES) {
                const Vector2 point{bounds.x + share.x * bounds.width, bounds.y + share.y * bounds.height};
                if (const auto covering = coveringAt(point)) {
                    Note("partly covered", screen, shape, NameOf(view, control), *covering);
                    break;
                }
            }
        }
        if (isTop) {
            CheckFacesApart(view, screen, shape, isBehindPopup);
        }
        CheckMarginsBeside(texts, icons, buttons, screen, shape);
        // A button drawn over the middle of an icon that is no part of it hides the icon, as the
        // club's help did the last reward of a finder's row. A tap there reaches the button whether or
        // not the icon is drawn over it, so the order that they are drawn in decides.
        for (const Element& icon : icons) {
            const Ref<SceneObject> hit = GraphicRaycaster::Raycast(icon.bounds.Center());
            if (!hit || AreNested(hit->GetTransform(), icon.component)) {
                continue;
            }
            const Ref<Selectable> over = hit->GetComponentInParent<Selectable>();
            const Ref<Graphic> face = hit->GetComponent<Graphic>();
            if (!over || !(Is<Button>(over) || Is<Toggle>(over)) || AreNested(over, icon.component) ||
                !face || ShownAlpha(face) <= 0.05f || isBehindPopup(over) ||
                AreCarriedApart(over, icon.component) ||
                !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform()) ||
                !IsDrawnBefore(*icon.component->GetTransform(), *hit->GetTransform()) ||
                OverlapAllowance::AllowOverlap(*hit->GetTransform(), *icon.component->GetTransform())) {
                continue;
            }
            Note("icon under a button", screen, shape, icon.name, NameOf(view, over));
        }
        Lists::Append(overScene, placed);
        CheckWindow(view, placed, screen, shape);
        for (const Element& element : placed) {
            // Where a drag leaves a marker off the screen or under a bar, it is judged by whether some
            // other stop shows it clear.
            if (IsCarried(element.component)) {
                continue;
            }
            if (!isOnScreen(element.bounds) && !IsPutAwayOnPurpose(element, whole)) {
                Note("off the screen", screen, shape, element.name, "the screen");
            }
            for (size_t bar = 0; bar < bars.size(); ++bar) {
                if (!Overlap(element.bounds, bars[bar])) {
                    continue;
                }
                // Which of the two a tap where they meet reaches says which is drawn over the other. A
                // popup with a scrim means to lie over the bars.
                const Ref<SceneObject> hit =
                    GraphicRaycaster::Raycast(element.bounds.Intersection(bars[bar]).Center());
                const bool isUnder =
                    hit && !hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform());
                if (isUnder || !HasScrim(view)) {
                    Note(isUnder ? "under a bar" : "over a bar", screen, shape, element.name, barNames[bar]);
                }
            }
        }

        CheckScreenEdges(view, placed, screen, shape, isBehindPopup);

        for (const Element& text : texts) {
            judgeContrast(text, *view->GetSceneObject()->GetTransform());
        }
    }
    // What a scene draws under the screen, unless a popup dims it: its texts and icons overlap no more
    // than a screen's may, and no button of the screen stands over the middle of one of its buttons, as
    // over a node of a map.
    if (!isDimmed) {
        CheckStageFloors(screens, screen, shape);
        CheckStageUnits(views, screen, shape);
        // What passes over the screen keeps clear of the units that its world keeps in sight, as the squad
        // that a lobby lays its notice over: a unit seems to stand in front of it as it fades. A template
        // that means it to pass over them says so, as the toast that tallies a unit's power over its stand.
        for (const Ref<UnitSubObjectRefComponent>& unit : StageUnits()) {
            const Rect models = ModelsOnScreen(unit->GetTransform());
            for (const Element& over : overTexts) {
                if (Overlap(models, over.bounds) &&
                    !OverlapAllowance::AllowOverlap(*over.component->GetTransform(), *unit->GetTransform())) {
                    Note("passes over a unit", screen, shape, over.name, PathOf(unit));
                }
            }
        }
        // What a scene shows off stands clear of the screen, as far as most of it goes.
        for (const Ref<Transform>& showpiece : Showpieces()) {
            const Rect piece = ModelsOnScreen(showpiece);
            if (piece.width <= TOLERANCE || piece.height <= TOLERANCE) {
                continue;
            }
            for (const Element& element : overScene) {
                const Rect shared = piece.Intersection(element.bounds);
                if (shared.width > 0 && shared.height > 0 &&
                    shared.width * shared.height > HIDDEN_SHARE * piece.width * piece.height) {
                    Note("hides the scene", screen, shape, element.name, PathOf(showpiece));
                }
            }
            // The bars stand over every screen, and what is shown off stands clear of their whole
            // lengths, as the card behind a unit does of the counts of the top bar.
            for (const auto& [strip, name] : strips) {
                if (Overlap(piece, strip)) {
                    Note("under a bar", screen, shape, PathOf(showpiece), name);
                }
            }
        }
    }
    // What a screen places over its scene's places is judged wherever no popup dims the screen: a screen
    // whose own background takes a tap beside its markers, as the board's that starts a drag, dims none.
    {
        // What a screen places over its scene's places, as the war's bases over their buildings, home's
        // signs, the expedition's floors and the rooms of its board, is the scene's as much as a scene's
        // own canvas is; so are the floors of a map that a screen scrolls in a list, as the dungeon's.
        std::vector<Ref<Transform>> markers;
        // The markers that a finger moves with their map, as a list's floors or a board's rooms, pass under
        // a panel that covers them, as a scene's do; those over a place of a still scene stand where the
        // place is.
        std::vector<Ref<Transform>> onAMap;
        // A room of the board is a tile of the scene, and the tap area over it is clear: the area is the
        // room's marker, for as long as the room shows.
        std::vector<Element> clearTargets;
        std::vector<Ref<Transform>> maps;
        // The markers of a map that a finger drags, by the names that tell them apart.
        std::map<const Transform*, std::string> dragged;
        for (const Ref<AView>& view : screens) {
            const Ref<SceneObject> root = view->GetSceneObject();
            for (const Ref<ClubWarNodeOverlay>& base : root->GetComponentsInChildren<ClubWarNodeOverlay>()) {
                markers.push_back(base->GetTransform());
                if (IsCarried(base)) {
                    dragged[base->GetTransform().Get()] = NameOf(view, base);
                }
            }
            for (const Ref<HomeViewWorldIcon>& sign : root->GetComponentsInChildren<HomeViewWorldIcon>()) {
                markers.push_back(sign->GetTransform());
            }
            for (const Ref<UIHoverOverSceneObject>& over :
                 root->GetComponentsInChildren<UIHoverOverSceneObject>()) {
                markers.push_back(over->GetTransform());
            }
            // A map's own name and pictures are the map's, as a scene's are, and no part of the screen.
            for (const Ref<ClubDungeonMapWidget>& map :
                 root->GetComponentsInChildren<ClubDungeonMapWidget>()) {
                maps.push_back(map->GetTransform());
                for (const Ref<ClubDungeonNodeWidget>& floor : map->Nodes()) {
                    markers.push_back(floor->GetTransform());
                    onAMap.push_back(floor->GetTransform());
                    if (floor->Node()) {
                        dragged[floor->GetTransform().Get()] =
                            Format("{0} (floor {1})", NameOf(view, floor), floor->Node()->id() + 1);
                    }
                }
                for (const Ref<ClubDungeonDoorWidget>& door : map->Doors()) {
                    markers.push_back(door->GetTransform());
                }
            }
            if (const Ref<ExpeditionBoardView> board = Cast<ExpeditionBoardView>(view)) {
                for (const Ref<ExpeditionRoomTile>& room : board->Tiles()) {
                    const Ref<ExpeditionRoomTileSlot> slot = room ? room->TileSlot : nullptr;
                    if (!slot || !slot->GetSceneObject()->IsActiveInHierarchy() ||
                        room->Visibility() == ExpeditionRoomTile::VisibilityStates::Invisible) {
                        continue;
                    }
                    // A room that answers no tap lets it through to the board: there is nothing of it that
                    // a finger needs to reach.
                    const Ref<Graphic> area = slot->GetSceneObject()->GetComponent<Graphic>();
                    if (!area || !area->IsRaycastTarget()) {
                        continue;
                    }
                    markers.push_back(slot->GetTransform());
                    onAMap.push_back(slot->GetTransform());
                    const std::string name = Format("{0} (room {1}, {2})", NameOf(view, slot),
                                                    room->Data()->x(), room->Data()->y());
                    dragged[slot->GetTransform().Get()] = name;
                    const Rect bounds = OnScreen(slot);
                    if (!IsMasked(area, bounds)) {
                        clearTargets.push_back({area, name, bounds});
                    }
                }
            }
        }
        const auto isOfTheScene = [&](const Element& element) {
            const auto isUnder = [&](const Ref<Transform>& marker) {
                return element.component->GetTransform()->IsChildOf(*marker);
            };
            return std::ranges::any_of(markers, isUnder) || std::ranges::any_of(maps, isUnder);
        };
        // The guidance, and a popup that shows while a finger rests, stand over the scene for a moment, as
        // over the rest of the screen.
        std::vector<Ref<Transform>> forAMoment;
        for (const Ref<AView>& view : screens) {
            if (IsGuidance(view) || Is<APressedPopupView>(view)) {
                forAMoment.push_back(view->GetSceneObject()->GetTransform());
            }
        }
        const auto isForAMoment = [&](const Element& element) {
            return std::ranges::any_of(forAMoment, [&](const Ref<Transform>& over) {
                return element.component->GetTransform()->IsChildOf(*over);
            });
        };
        std::vector<Element> screensOwn;
        std::vector<Element> screensPanels;
        for (const Element& element : overScene) {
            if (!isOfTheScene(element) && !isForAMoment(element)) {
                screensOwn.push_back(element);
            }
        }
        for (const Ref<AView>& view : screens) {
            for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                const Rect bounds = OnScreen(graphic);
                const Element panel{graphic, NameOf(view, graphic), bounds};
                if (graphic->IsRaycastTarget() && ShownAlpha(graphic) > 0.05f && !IsScrim(graphic) &&
                    bounds.width > TOLERANCE && bounds.height > TOLERANCE &&
                    !(bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y) &&
                    !isOfTheScene(panel) && !isForAMoment(panel)) {
                    screensPanels.push_back(panel);
                }
            }
        }
        CheckMapsAtTheirListsEnds(screens, screen, shape);
        for (const Ref<Transform>& marker : markers) {
            std::vector<Element> texts;
            std::vector<Element> icons;
            std::vector<Element> targets;
            for (const Element& area : clearTargets) {
                if (area.component->GetTransform()->IsChildOf(*marker)) {
                    targets.push_back(area);
                }
            }
            for (const Element& element : overScene) {
                if (!element.component->GetTransform()->IsChildOf(*marker)) {
                    continue;
                }
                if (Cast<Selectable>(element.component)) {
                    targets.push_back(element);
                } else if (Cast<TextGraphic>(element.component)) {
                    texts.push_back(element);
                } else {
                    icons.push_back(element);
                }
            }
            const bool isOverItsPlace = std::ranges::count(onAMap, marker) == 0;
            const std::vector<std::pair<std::string, std::string>> found = MarkersUnderTheScreen(
                texts, icons, targets, screensPanels, screensOwn, strips, isOverItsPlace);
            // Where a finger drags the map, a marker under the screen here may stand clear where a drag
            // stops: it is judged once the map has been to each of its ends.
            if (const auto name = dragged.find(marker.Get()); markerReach && name != dragged.end()) {
                MarkerReach& reach = (*markerReach)[name->second];
                reach.Screen = screen;
                const Rect whole{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
                const auto isShown = [&](const std::vector<Element>& elements) {
                    return std::ranges::any_of(elements, [&](const Element& element) {
                        const Rect shown = element.bounds.Intersection(whole);
                        return shown.width > TOLERANCE && shown.height > TOLERANCE;
                    });
                };
                if (isShown(texts) || isShown(icons) || isShown(targets)) {
                    reach.IsSeen = true;
                    reach.IsClear = reach.IsClear || found.empty();
                    if (!found.empty() && reach.Under.first.empty()) {
                        reach.Kind = "a marker under the screen";
                        reach.Under = {name->second, found.front().second};
                    }
                }
                continue;
            }
            for (const auto& [part, over] : found) {
                Note("a marker under the screen", screen, shape, part, over);
            }
        }
        // A scene's own canvas draws under the screens, and a popup's scrim dims it.
        for (const Ref<Canvas>& canvas : isDimmed ? std::vector<Ref<Canvas>>{} : SceneCanvases()) {
            std::vector<Element> texts;
            std::vector<Element> icons;
            // What the screen hides or covers of a scene that a finger drags, as a tower's floors, may
            // stand clear where a drag stops: it is judged once the scene has been to each of its ends.
            std::set<std::string> foundHere;
            const auto noteOnTheScene = [&](std::string_view kind, const std::string& one,
                                            const std::string& other) {
                if (!markerReach) {
                    Note(kind, screen, shape, one, other);
                    return;
                }
                foundHere.insert(one);
                MarkerReach& reach = (*markerReach)[one];
                reach.Screen = screen;
                reach.IsSeen = true;
                if (reach.Under.first.empty()) {
                    reach.Kind = kind;
                    reach.Under = {one, other};
                }
            };
            // A scene's pictures, as a battle's stars and the loot it shows, are textures of their own;
            // those drawn at their own shape are gathered with the icons, the others here.
            for (const Ref<RawImage>& picture :
                 canvas->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
                const Rect bounds = OnScreen(picture);
                if (!picture->PreservesAspect() && picture->GetTexture() && ShownAlpha(picture) > 0.05f &&
                    !IsMasked(picture, bounds) && bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                    icons.push_back({picture, PathOf(picture), bounds});
                }
            }
            CheckTextsAndIcons(
                canvas->GetSceneObject(), screen, shape,
                [](const Ref<Component>& element) { return PathOf(element); },
                [](const Ref<Component>&) { return false; }, texts, icons);
            CheckPlates(screen, shape, texts, icons);
            CheckSceneWords(screen, shape, texts);
            // A scene's texts stand on its pictures, as a tower's floor on its banner: they read as the
            // screen's do.
            for (const Element& text : texts) {
                judgeContrast(text, *canvas->GetTransform());
            }
            // What the screen lays over the scene hides what lies under it, as a node that passes under
            // the details beside it; a text of the scene that it covers in part shows cut off, as a
            // node's name at the edge of a panel, and so does a picture that it covers by less than half.
            std::vector<Element> covers;
            for (const Ref<AView>& view : screens) {
                for (const Ref<Graphic>& graphic :
                     view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                    const Rect bounds = OnScreen(graphic);
                    if (graphic->IsRaycastTarget() && ShownAlpha(graphic) > 0.05f && !IsScrim(graphic) &&
                        bounds.width > TOLERANCE && bounds.height > TOLERANCE) {
                        covers.push_back({graphic, NameOf(view, graphic), bounds});
                    }
                }
            }
            CheckSlivers(canvas, covers, screen, shape);
            const auto isAllowed = [](const Element& element, const Element& cover) {
                return OverlapAllowance::AllowOverlap(*element.component->GetTransform(),
                                                      *cover.component->GetTransform());
            };
            for (const std::vector<Element>* shown : {&texts, &icons}) {
                const bool isText = shown == &texts;
                for (const Element& whole : *shown) {
                    // Only what lies on the screen shows: a node that passes off the edge behind a panel
                    // that runs on past it is hidden, not cut.
                    const Element element{
                        whole.component, whole.name,
                        whole.bounds.Intersection(Rect{0.0f, 0.0f, Screen::Size().x, Screen::Size().y})};
                    if (element.bounds.width <= TOLERANCE || element.bounds.height <= TOLERANCE) {
                        continue;
                    }
                    const auto share = [&](const Element& cover) {
                        const Rect shared = element.bounds.Intersection(cover.bounds);
                        return shared.width > 0 && shared.height > 0
                                   ? shared.width * shared.height /
                                         (element.bounds.width * element.bounds.height)
                                   : 0.0f;
                    };
                    const auto hidesWholly = [&](const Element& cover) {
                        const Rect around{cover.bounds.x - TOLERANCE, cover.bounds.y - TOLERANCE,
                                          cover.bounds.width + 2 * TOLERANCE,
                                          cover.bounds.height + 2 * TOLERANCE};
                        return around.Contains(element.bounds.Min()) && around.Contains(element.bounds.Max());
                    };
                    if (std::ranges::any_of(covers, hidesWholly)) {
                        continue;
                    }
                    // A picture that passes mostly under the screen passes under it; a text that shows in
                    // part shows cut off, however much of it is hidden, unless a template says it may.
                    if (!isText && std::ranges::any_of(covers, [&](const Element& cover) {
                            return share(cover) >= PASSES_UNDER_SHARE;
                        })) {
                        continue;
                    }
                    for (const Element& cover : covers) {
                        if (Overlap(element.bounds, cover.bounds) && !isAllowed(element, cover)) {
                            noteOnTheScene(share(cover) >= PASSES_UNDER_SHARE ? "hidden by the screen"
                                                                              : "cut by the screen",
                                           element.name, cover.name);
                        }
                    }
                }
            }
            // The scene's tap targets, judged as its words and pictures are, and against the screen's
            // panels and buttons too: a tap in a target's middle may still reach it where a button of the
            // screen covers its side.
            std::vector<Element> targets;
            for (const Ref<Selectable>& control :
                 canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                const Rect bounds = OnScreen(control);
                if (control->IsInteractable() && ShownAlpha(control) > 0.05f &&
                    (Is<Button>(control) || Is<Toggle>(control)) && !IsMasked(control, bounds) &&
                    !(bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y)) {
                    targets.push_back({control, PathOf(control), bounds});
                }
            }
            for (const auto& [marker, part] :
                 MarkersUnderTheScreen(texts, icons, targets, covers, screensOwn, strips)) {
                noteOnTheScene("a marker under the screen", marker, part);
            }
            // A button of the screen that a tap at the point reaches, unless it stands on a panel.
            const auto noteIfUnderAButton = [&](std::string_view kind, const std::string& name,
                                                Vector2 point) {
                const Ref<SceneObject> hit = GraphicRaycaster::Raycast(point);
                const Ref<Selectable> over = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
                if (!over || !over->IsInteractable()) {
                    return;
                }
                for (const Ref<AView>& view : screens) {
                    if (hit->GetTransform()->IsChildOf(*view->GetSceneObject()->GetTransform()) &&
                        !StandsOnAPanel(view, over, point)) {
                        noteOnTheScene(kind, name, NameOf(view, hit->GetTransform()));
                    }
                }
            };
            for (const Element& text : texts) {
                noteIfUnderAButton("under a button", text.name, text.bounds.Center());
            }
            for (const Ref<Selectable>& control :
                 canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
                if (!control->IsInteractable() || ShownAlpha(control) <= 0.05f ||
                    !(Is<Button>(control) || Is<Toggle>(control))) {
                    continue;
                }
                const Rect bounds = OnScreen(control);
                if (IsMasked(control, bounds) || !whole.Contains(bounds.Center()) ||
                    (bounds.width >= Screen::Size().x && bounds.height >= Screen::Size().y)) {
                    continue;
                }
                noteIfUnderAButton("covered", PathOf(control), bounds.Center());
            }
            if (markerReach) {
                const Rect screenRect{0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
                for (const std::vector<Element>* judged : {&texts, &icons, &targets}) {
                    for (const Element& element : *judged) {
                        const Rect shown = element.bounds.Intersection(screenRect);
                        if (shown.width <= TOLERANCE || shown.height <= TOLERANCE) {
                            continue;
                        }
                        MarkerReach& reach = (*markerReach)[element.name];
                        reach.Screen = screen;
                        reach.IsSeen = true;
                        reach.IsClear = reach.IsClear || foundHere.count(element.name) == 0;
                    }
                }
            }
        }
    }
    CheckDisabledLooks(screens, screen, shape, picture, toPixels);
    if (fading.empty()) {
        return;
    }
    Wait(FADE_S);
    const Bitmap settled = TakeScreenshot();
    for (const Element& text : fading) {
        const Ref<TextGraphic> label = Cast<TextGraphic>(text.component);
        if (label && label->IsActiveAndEnabled() && ShownAlpha(label) > 0.05f) {
            const float contrast = CloseContrastOf(label, settled, toPixels);
            if (contrast < MIN_CONTRAST) {
                NoteLowContrast(screen, shape, text.name, contrast);
            }
        }
    }
}

void Layout::CheckMapsAtTheirListsEnds(const std::vector<Ref<AView>>& screens, std::string_view screen,
                                       std::string_view shape) {
    for (const Ref<AView>& view : screens) {
        for (const Ref<WrappedScrollRect>& list :
             view->GetSceneObject()->GetComponentsInChildren<WrappedScrollRect>()) {
            if (list->DataCount() <= 0 || !list->ItemTemplate<ClubDungeonMapListItem>()) {
                continue;
            }
            const Rect window = OnScreen(list->Viewport());
            const bool vertical = !list->IsHorizontal();
            // The edge that the list's first map leads with, and its last trails with: the top of one that
            // scrolls down, the left of one that scrolls across.
            const auto leading = [&](const Rect& bounds) { return vertical ? bounds.Max().y : bounds.x; };
            const auto trailing = [&](const Rect& bounds) { return vertical ? bounds.y : bounds.Max().x; };
            const auto judge = [&](int index, bool isFirst) {
                const Ref<ClubDungeonMapListItem> item = Cast<ClubDungeonMapListItem>(list->GetItem(index));
                if (!item || !item->MapWidget() || !item->GetSceneObject()->IsActiveInHierarchy()) {
                    return;
                }
                const Rect bounds = OnScreen(item);
                const bool isAtItsEnd = isFirst
                                            ? (vertical ? leading(bounds) <= leading(window) + TOLERANCE
                                                        : leading(bounds) >= leading(window) - TOLERANCE)
                                            : (vertical ? trailing(bounds) >= trailing(window) - TOLERANCE
                                                        : trailing(bounds) <= trailing(window) + TOLERANCE);
                if (!isAtItsEnd) {
                    return;
                }
                const Rect around{window.x - TOLERANCE, window.y - TOLERANCE, window.width + 2 * TOLERANCE,
                                  window.height + 2 * TOLERANCE};
                for (const Ref<ClubDungeonNodeWidget>& floor : item->MapWidget()->Nodes()) {
                    const Rect place = OnScreen(floor);
                    if (floor->GetSceneObject()->IsActiveInHierarchy() &&
                        !(around.Contains(place.Min()) && around.Contains(place.Max()))) {
                        Note("cut at its list's end", screen, shape,
                             Format("{0} (floor {1})", NameOf(view, floor),
                                    floor->Node() ? floor->Node()->id() + 1 : 0),
                             NameOf(view, list));
                    }
                }
            };
            judge(0, true);
            judge(list->DataCount() - 1, false);
        }
    }
}

void Layout::NoteLowContrast(std::string_view screen, std::string_view shape, const std::string& name,
                             float contrast) {
    Note("low contrast", screen, shape, name, "what lies under it");
    ratios[name + " at " + std::string(shape)] = contrast;
}

void Layout::CheckFlyingTexts(std::string_view screen, std::string_view shape) {
    std::vector<std::pair<Ref<TextGraphic>, std::string>> flying;
    for (const Ref<AView>& view : Views(true)) {
        if (std::ranges::count(FLYING_OVER_A_FIGHT, view->TypeName()) == 0) {
            continue;
        }
        for (const Ref<TextGraphic>& text : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            const std::string words(Strings::Trim(text->PlainText()));
            if (ShownAlpha(text) >= FLYING_READ_ALPHA && !words.empty()) {
                // The pool's texts share their paths: the words tell them apart.
                flying.emplace_back(text, NameOf(view, text) + " \"" + words + "\"");
            }
        }
    }
    if (flying.empty()) {
        return;
    }
    // What a popup's scrim dims, as the fight under the menu, is read as dimmed: by whether it stands on the
    // screen alone. So is what the guidance stands over, as a hit's number that its hint holds mid-fade as it
    // pauses the fight: it is not judged by how it reads beneath it, as no text of a screen is.
    std::optional<int> scrimOrder;
    std::vector<Rect> guidance;
    for (const Ref<AView>& view : Views()) {
        if (const Ref<Canvas> canvas = view->GetSceneObject()->GetComponentInChildren<Canvas>();
            canvas && HasScrim(view)) {
            const int order = canvas->RootCanvas()->SortingOrder();
            scrimOrder = std::max(scrimOrder.value_or(order), order);
        }
        if (!IsGuidance(view)) {
            continue;
        }
        for (const Ref<Graphic>& graphic : view->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
            if (ShownAlpha(graphic) > 0.05f && !IsScrim(graphic)) {
                guidance.push_back(OnScreen(graphic));
            }
        }
    }
    const auto isDimmed = [&](const Ref<TextGraphic>& text) {
        const Ref<Canvas> canvas = text->GetSceneObject()->GetComponentInParent<Canvas>();
        const Rect glyphs = GlyphBounds(text);
        return (scrimOrder && canvas && canvas->RootCanvas()->SortingOrder() < *scrimOrder) ||
               std::ranges::any_of(guidance, [&](const Rect& over) { return Overlap(glyphs, over); });
    };
    const Bitmap picture = TakeScreenshot();
    const float toPixels = picture.Width() / Screen::Size().x;
    const Rect whole{-TOLERANCE, -TOLERANCE, Screen::Size().x + 2 * TOLERANCE,
                     Screen::Size().y + 2 * TOLERANCE};
    for (const auto& [text, name] : flying) {
        const Rect glyphs = GlyphBounds(text);
        if (!whole.Contains(glyphs.Min()) || !whole.Contains(glyphs.Max())) {
            Note("off the screen", screen, shape, name, "the screen");
        }
        if (IsFadedOnPurpose(text) || isDimmed(text)) {
            continue;
        }
        if (const float contrast = CloseContrastOf(text, picture, toPixels); contrast < MIN_CONTRAST) {
            NoteLowContrast(screen, shape, name, contrast);
        }
    }
}

float Layout::CloseContrastOf(const Ref<TextGraphic>& text, const Bitmap& with, float toPixels) {
    const Color color = text->GetColor();
    text->SetColor(color.WithAlpha(0));
    const Bitmap without = TakeScreenshot();
    text->SetColor(color);
    return ContrastUnder(with, without, GlyphBounds(text), toPixels);
}

}  // namespace Taviolo
