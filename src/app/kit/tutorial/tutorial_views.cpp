#include "app/kit/tutorial/tutorial_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

#include "app/kit/tween_util.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/util/engine_util.h"
#include "framework/views/view_controller.h"

namespace Taviolo {
namespace {

constexpr float BOUNCE_DURATION_S = 0.75f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float CENTER = 0.5f;
/// Where the pointer's picture is measured across and along, in shares of its rectangle: its edges are
/// mostly clear, as around a hand.
constexpr float POINTER_BODY_STEPS[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
/// How far past the screen's edge, in canvas units, a pointer may stand and still count as whole on it.
constexpr float POINTER_EDGE_SLACK = 1.0f;

/// Makes the text box reach from the pointer towards the middle of the screen.
float PivotAt(float normalizedPosition) {
    constexpr float MIDDLE_FROM = 0.4f;
    constexpr float MIDDLE_TO = 0.6f;
    return normalizedPosition >= MIDDLE_TO ? 1.0f : (normalizedPosition > MIDDLE_FROM ? CENTER : 0.0f);
}

/// The other ways from the pointer that the text box may stand, once the one towards the middle of the
/// screen would hide what it must not: above and below first, where a row of the screen's words leaves
/// room soonest, then beside, then at the corners.
constexpr Vector2 BOX_WAYS[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
/// How far out along each way, in shares of the pointer's reach: nearer first. Nearer than the reach, the
/// box is judged against the pointer's bounce itself. No farther: a text that stood across the screen from
/// its pointer, where it hid nothing, read as a note of its own and left the pointer to say nothing.
constexpr float BOX_REACHES[] = {1.0f, 0.6f};
/// How far a box above, below or beside the pointer slides across its way, in shares of its own breadth, as
/// along a row of buttons to the gap between two of their names, or over the whole of a word rather than
/// across it: at most half of it, so that a corner of the box stays over against the pointer. A box at a
/// corner slides only back across the pointer: slid away, it left it.
constexpr float BOX_SLIDES[] = {0.0f, -0.5f, 0.5f, -0.25f, 0.25f};

struct BoxWay {
    Vector2 Way;
    float Slide = 0.0f;
    float Reach = 1.0f;
};

/// Every place but the first, the one towards the middle of the screen, in the order they are tried.
constexpr auto BOX_OTHER_PLACES = [] {
    constexpr auto isKept = [](Vector2 way, float slide) {
        return way.x == 0 || way.y == 0 || slide == 0.0f || slide * way.x < 0.0f;
    };
    constexpr size_t PER_REACH = [&] {
        size_t count = 0;
        for (const float slide : BOX_SLIDES) {
            for (const Vector2 way : BOX_WAYS) {
                count += isKept(way, slide) ? 1 : 0;
            }
        }
        return count;
    }();
    std::array<BoxWay, PER_REACH * std::size(BOX_REACHES)> places{};
    size_t next = 0;
    for (const float reach : BOX_REACHES) {
        for (const float slide : BOX_SLIDES) {
            for (const Vector2 way : BOX_WAYS) {
                if (isKept(way, slide)) {
                    places[next++] = {way, slide, reach};
                }
            }
        }
    }
    return places;
}();
constexpr size_t BOX_PLACES = 1 + BOX_OTHER_PLACES.size();
/// Where every place above cuts through something of the screen, as over a row of the home's signs, the box
/// is tried once more at every step of this many units about the pointer, its nearest edge no farther from
/// the tip than this share of its usual stand-off.
constexpr float FINE_STEP = 20.0f;
constexpr float FINE_REACH = 1.1f;
/// A text counts as hidden by the box only past this much of it, as the shadow of a letter at its edge.
constexpr float TEXT_SLACK = 2.0f;
/// A box that leaves the screen is worse than one that hides anything on it.
constexpr float OFF_THE_SCREEN = 1e12f;
/// Cutting through a word or an icon weighs as much as hiding this many as large whole: so much that any
/// place that cuts nothing is better, however much more it hides whole, for what is hidden whole is only
/// one less thing to read under the veil, and what is cut reads as broken.
constexpr float CUT_WEIGHT = 1000.0f;
/// Covering what the owner named, as a unit of a battle, weighs a quarter of cutting as much.
constexpr float OTHERS_WEIGHT = CUT_WEIGHT / 4;
/// Hiding what the pointer points at, or the pointer, weighs more than cutting as much.
constexpr float TARGET_WEIGHT = CUT_WEIGHT * 2.5f;

/// The whole of `inner` lies inside `outer`, edges included: unlike comparing it with the two's intersection,
/// whose edges a rounding may move, as for a box beside another's corner.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.XMax() <= outer.XMax() && inner.y >= outer.y &&
           inner.YMax() <= outer.YMax();
}

float OverlapArea(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return both.IsEmpty() ? 0.0f : both.width * both.height;
}

Rect Grown(const Rect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

/// In the space of `rect`, whose origin is its pivot; empty where the screen cannot be seen in it.
Rect ScreenToLocal(const RectTransform& rect, const Rect& screen) {
    const std::optional<Vector2> min = rect.ScreenToLocal(screen.Min());
    const std::optional<Vector2> max = rect.ScreenToLocal(screen.Max());
    return min && max ? Rect::FromMinMax(*min, *max) : Rect{};
}

/// What the screens drawn under the guidance show that a box laid over them must not cut through, in screen
/// pixels: their words, around their letters, the world's signs among them, and their icons, pictures drawn
/// at their own shape, that are no larger than `largest` (a larger one is a backdrop that a box stands on).
/// The views of the guidance's own depth, as the guide beside it, are none of the screen.
struct ScreenBeneath {
    std::vector<Rect> Texts;
    std::vector<Rect> Icons;
    /// The faces of its buttons, of any size.
    std::vector<Rect> Buttons;
};

ScreenBeneath WhatTheScreenShowsBeneath(const Transform& guidance, Vector2 largest) {
    constexpr float SEEN_ALPHA = 0.05f;
    ScreenBeneath beneath;
    const int guidanceOrder = static_cast<int>(ViewDepth::Tutorial) * ViewController::VIEW_DEPTH_INNER_OFFSET;
    const auto seen = [](const Graphic& graphic) {
        return graphic.IsActiveAndEnabled() &&
               graphic.GetColor().a * CanvasGroup::EffectOn(*graphic.GetTransform()).alpha >= SEEN_ALPHA;
    };
    for (Canvas* canvas : Canvas::Enabled()) {
        const bool isUnder =
            canvas->SortingLayer() == AView::BACKDROP_SORTING_LAYER || canvas->SortingOrder() < guidanceOrder;
        if (!canvas->IsRootCanvas() || !isUnder || canvas->GetTransform()->IsChildOf(guidance) ||
            canvas->GetTransform().Get() == &guidance) {
            continue;
        }
        for (const Ref<TextGraphic>& text :
             canvas->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (!seen(*text) || text->PlainText().empty()) {
                continue;
            }
            // Around its letters: a label's box is often wider than its words.
            const Rect letters = text->TextBounds();
            const RectTransform& rect = *text->GetRectTransform();
            const Vector2 one = rect.LocalToScreen(letters.Min());
            const Vector2 other = rect.LocalToScreen(letters.Max());
            const Rect bounds = Grown(Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                                       {std::max(one.x, other.x), std::max(one.y, other.y)}),
                                      -TEXT_SLACK);
            if (!bounds.IsEmpty()) {
                beneath.Texts.push_back(bounds);
            }
        }
        if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
            continue;
        }
        const auto addIcon = [&](const Graphic& picture) {
            const Rect bounds = Grown(picture.GetRectTransform()->ScreenBounds(), -TEXT_SLACK);
            if (seen(picture) && !bounds.IsEmpty() && bounds.width <= largest.x &&
                bounds.height <= largest.y) {
                beneath.Icons.push_back(bounds);
            }
        };
        for (const Ref<Image>& image : canvas->GetSceneObject()->GetComponentsInChildren<Image>()) {
            if (image->PreservesAspect()) {
                addIcon(*image);
            }
        }
        for (const Ref<RawImage>& image : canvas->GetSceneObject()->GetComponentsInChildren<RawImage>()) {
            if (image->PreservesAspect()) {
                addIcon(*image);
            }
        }
        for (const Ref<Selectable>& button :
             canvas->GetSceneObject()->GetComponentsInChildren<Selectable>()) {
            const Ref<Graphic> face = button->TargetGraphic();
            if (face && seen(*face)) {
                const Rect bounds = Grown(face->GetRectTransform()->ScreenBounds(), -TEXT_SLACK);
                if (!bounds.IsEmpty()) {
                    beneath.Buttons.push_back(bounds);
                }
            }
        }
    }
    return beneath;
}

/// What a box hides of what it must not cut: each thing that its edge cuts through weighs `cutWeight`
/// times its area, each that it hides whole its area.
float Hidden(const Rect& box, const std::vector<Rect>& things, float cutWeight) {
    float hidden = 0.0f;
    for (const Rect& each : things) {
        if (OverlapArea(box, each) > 0.0f) {
            hidden += (Holds(box, each) ? 1.0f : cutWeight) * each.width * each.height;
        }
    }
    return hidden;
}

/// Calls its owner after every frame's layout, as long as it is enabled.
class EveryFrame final : public Component {
public:
    Action Call;

private:
    void OnLateUpdate() override {
        if (Call) {
            Call();
        }
    }
};

}  // namespace

REGISTER_VIEW(TutorialPointAtView);
REGISTER_VIEW(TutorialMessageBubbleView);

void TutorialPointAtView::ViewAssetLoaded() {
    _pointerSequence = Tweens::Sequence(Fields().TweenRoot)->Keep()->Unscaled()->SetLoops(-1, LoopType::Yoyo);
    // The arrow of a tap anywhere swings wide; the hand only lifts off and taps again, as a bounce as wide
    // as the arrow's kept it a hand's length off the small button it pointed at for most of each beat.
    _pointerSequence->Append(Tweens::To({this, [this] { return _bounce; }},
                                        {this, [this](float bounce) { PlaceBounce(bounce); }}, 1.0f,
                                        BOUNCE_DURATION_S)
                                 ->SetEase(Ease::OutQuad));
    _pointerSequence->Pause();
    ResetState();
}

void TutorialPointAtView::ViewShuttingDown() {
    KillTween(_pointerSequence);
}

void TutorialPointAtView::ViewShown() {
    AView::ViewShown();
    if (_pointerSequence) {
        _pointerSequence->Play();
    }
    _canvasSize = Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size();
    _pointerDimension = Fields().Pointer->Size().x * Fields().Pointer->LocalScale().x;
    _pointerBreadth = Fields().Pointer->Size().y * Fields().Pointer->LocalScale().y;
    // Chosen before the sizes were known, the box's place is chosen again.
    _boxPlace.reset();
    Aim();
}

void TutorialPointAtView::ViewHidden() {
    AView::ViewHidden();
    if (_pointerSequence) {
        _pointerSequence->Rewind();
    }
}

void TutorialPointAtView::ResetState() {
    _followTarget = nullptr;
    _followTargetWorldCamera = nullptr;
    _keepClear.clear();
    _boxPlace.reset();
    _turn.reset();
    SetMessageText("");
    ShowTapAnywhere(false);
}

void TutorialPointAtView::SetFollowTarget(const Ref<RectTransform>& target, const Ref<Camera>& worldCamera) {
    ResetState();
    _followTarget = target;
    _followTargetWorldCamera = worldCamera;
    TickUpdate();
}

void TutorialPointAtView::SetPosition(Vector3 screenPosition, bool reset) {
    if (reset) {
        ResetState();
    }
    Fields().PointerPosition->SetPosition({screenPosition.x, screenPosition.y, 0});
    Aim();
}

void TutorialPointAtView::TickUpdate() {
    if (_followTarget) {
        SetPosition(_followTargetWorldCamera
                        ? _followTargetWorldCamera->WorldToScreenPoint(_followTarget->Position())
                        : EngineUtil::ToScreenPos(_followTarget),
                    false);
    }
}

void TutorialPointAtView::Aim() {
    // The screen may have changed its shape since the view showed, as a window does when it is resized.
    _canvasSize = Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size();
    const Vector3 local = Fields().PointerPosition->LocalPosition();
    const Vector2 position{local.x, local.y};
    const bool isBoxShown = Fields().MessageRoot->GetSceneObject()->IsActiveSelf();
    if (isBoxShown && !(_boxPlace && _boxPlacedOn == _canvasSize)) {
        // The box's height follows its text, which may have been set since the last layout.
        Canvas::ForceUpdate();
    }
    const KeptClear keepClear = WhatTheBoxKeepsClearOf();
    // The words that the spotlight shows: the veil sets back the rest of the screen while the tip is up, and
    // where the target stands in a corner no way keeps the pointer clear of every word beside it.
    const Rect lit = ScreenToCanvas(Spotlight());
    std::vector<Rect> litTexts;
    std::ranges::copy_if(keepClear.Texts, std::back_inserter(litTexts),
                         [&lit](const Rect& text) { return text.Overlaps(lit); });
    Fields().PointerPosition->SetLocalEulerAngles({0, 0, TurnAt(position, litTexts)});
    PlaceVeil();
    if (isBoxShown) {
        PlaceBox(position, keepClear);
    }
}

float TutorialPointAtView::TurnAt(Vector2 position, const std::vector<Rect>& texts) {
    const float away = std::atan2(position.y, position.x) * DEGREES_PER_RADIAN;
    // The pointer's corners and the middles of its sides, in the frame of its place, which turns with it: at
    // rest on its tip and laid back by the whole of its bounce.
    const Transform& place = *Fields().PointerPosition;
    const RectTransform& pointer = *Fields().Pointer;
    const float reach = Fields().ArrowPointAt->IsActiveSelf() ? ARROW_BOUNCE_DISTANCE : HAND_TAP_DISTANCE;
    const Rect drawn = pointer.GetRect();
    const auto inPlace = [&](float across, float down, float bounce) {
        const Vector3 point = place.InverseTransformPoint(
            pointer.TransformPoint({drawn.x + across * drawn.width, drawn.y + down * drawn.height, 0}));
        return Vector2{point.x + reach * (_bounce - bounce), point.y};
    };
    std::vector<Vector2> outline;
    for (const float across : {0.0f, 0.5f, 1.0f}) {
        for (const float down : {0.0f, 1.0f}) {
            for (const float bounce : {0.0f, 1.0f}) {
                outline.push_back(inPlace(across, down, bounce));
            }
        }
    }
    // Points of what the pointer draws, its picture's edges left out, through the whole of its bounce.
    std::vector<Vector2> body;
    for (const float across : POINTER_BODY_STEPS) {
        for (const float down : POINTER_BODY_STEPS) {
            for (const float bounce : {0.0f, CENTER, 1.0f}) {
                body.push_back(inPlace(across, down, bounce));
            }
        }
    }
    const auto turned = [&](Vector2 point, float degrees) {
        const float cos = std::cos(degrees / DEGREES_PER_RADIAN);
        const float sin = std::sin(degrees / DEGREES_PER_RADIAN);
        return position + Vector2{point.x * cos - point.y * sin, point.x * sin + point.y * cos};
    };
    const Vector2 half = _canvasSize * CENTER;
    // How far the pointer turned so stands out over the screen's edges, at most.
    const auto leftOver = [&](float degrees) {
        float over = 0.0f;
        for (const Vector2 point : outline) {
            const Vector2 at = turned(point, degrees);
            over = std::max({over, std::abs(at.x) - half.x, std::abs(at.y) - half.y});
        }
        return over;
    };
    // The words within the pointer's reach that it may lie over, but the one that its tip is on, which it
    // points at.
    float length = 0.0f;
    for (const Vector2 point : outline) {
        length = std::max(length, point.Length());
    }
    std::vector<Rect> near;
    for (const Rect& text : texts) {
        const Vector2 nearest{std::clamp(position.x, text.x, text.XMax()),
                              std::clamp(position.y, text.y, text.YMax())};
        if (!text.Contains(position) && (nearest - position).Length() < length) {
            near.push_back(text);
        }
    }
    // How many of its points lie over a word of the screen.
    const auto overWords = [&](float degrees) {
        int over = 0;
        for (const Vector2 point : body) {
            const Vector2 at = turned(point, degrees);
            over += std::ranges::any_of(near, [at](const Rect& text) { return text.Contains(at); }) ? 1 : 0;
        }
        return over;
    };
    // Standing out by less than a rounding is standing whole.
    const auto isWhole = [&](float over) { return over <= POINTER_EDGE_SLACK; };
    const auto fits = [&](float degrees) { return isWhole(leftOver(degrees)) && overWords(degrees) == 0; };
    // A way that fits is kept, so that the pointer does not swing while the screen moves under it.
    if (_turn && fits(*_turn)) {
        return *_turn;
    }
    // Away from the middle, or the nearest way to it that stays whole on the screen and lies over no word, as
    // beside a button whose timer stands over it. Where every way that stays whole lies over some word, the
    // one that lies over fewest; where no way keeps it whole, as at a tip nearer two edges than half its
    // breadth, the way that leaves least of it off.
    float best = away;
    float leastOver = leftOver(away);
    int fewestWords = isWhole(leastOver) ? overWords(away) : std::numeric_limits<int>::max();
    constexpr int HALF_TURN = 180;
    for (int degrees = 1; degrees <= HALF_TURN && (!isWhole(leastOver) || fewestWords > 0); ++degrees) {
        for (const int side : {1, -1}) {
            const float turn = away + static_cast<float>(side * degrees);
            const float over = leftOver(turn);
            if (!isWhole(over)) {
                if (over < leastOver) {
                    best = turn;
                    leastOver = over;
                }
                continue;
            }
            if (const int words = overWords(turn); !isWhole(leastOver) || words < fewestWords) {
                best = turn;
                leastOver = over;
                fewestWords = words;
            }
        }
    }
    _turn = best;
    return best;
}

std::pair<Vector2, Vector2> TutorialPointAtView::BoxPlace(size_t place, Vector2 position) const {
    // Past the pointer's reach by half its breadth too: it is turned, and a box that stood off by its length
    // alone met its corners wherever the box reaches to both sides of the way it points.
    const float standOff = _pointerDimension + ARROW_BOUNCE_DISTANCE + _pointerBreadth / 2;
    if (place == 0) {
        const Vector2 anchor{position.x / _canvasSize.x + CENTER, position.y / _canvasSize.y + CENTER};
        const Vector2 pivot{PivotAt(anchor.x), PivotAt(anchor.y)};
        if (pivot == Vector2{CENTER, CENTER}) {
            return {{0, 1}, {}};
        }
        return {pivot, position - position.Normalized() * standOff};
    }
    if (place >= BOX_PLACES) {
        const FineGrid grid = Grid();
        const size_t cell = place - BOX_PLACES;
        const Vector2 step{static_cast<float>(static_cast<int>(cell % grid.Columns) - grid.Columns / 2),
                           static_cast<float>(static_cast<int>(cell / grid.Columns) - grid.Rows / 2)};
        return {{CENTER, CENTER}, position + step * FINE_STEP};
    }
    const auto& [way, slide, reach] = BOX_OTHER_PLACES.at(place - 1);
    // The box's edge, or its corner, that faces the pointer stands that far off it, slid across the way.
    const Vector2 size = Fields().MessageRoot->Size();
    const Vector2 across = way.y != 0 ? Vector2{slide * size.x, 0} : Vector2{0, slide * size.y};
    return {Vector2{CENTER, CENTER} - way * CENTER, position + way.Normalized() * standOff * reach + across};
}

Rect TutorialPointAtView::ScreenToCanvas(const Rect& screen) const {
    return ScreenToLocal(*Fields().MessageRoot->ParentRect(), screen);
}

TutorialPointAtView::KeptClear TutorialPointAtView::WhatTheBoxKeepsClearOf() const {
    KeptClear keepClear;
    const ScreenBeneath beneath = WhatTheScreenShowsBeneath(*GetSceneObject()->GetTransform(),
                                                            Fields().MessageRoot->ScreenBounds().Size());
    for (const Rect& each : beneath.Texts) {
        keepClear.Texts.push_back(ScreenToCanvas(each));
    }
    for (const Rect& each : beneath.Icons) {
        keepClear.Icons.push_back(ScreenToCanvas(each));
    }
    for (const Rect& each : _keepClear) {
        keepClear.Others.push_back(ScreenToCanvas(each));
    }
    return keepClear;
}

TutorialPointAtView::FineGrid TutorialPointAtView::Grid() const {
    const Vector2 size = Fields().MessageRoot->Size();
    const float reach = FINE_REACH * (_pointerDimension + ARROW_BOUNCE_DISTANCE + _pointerBreadth / 2);
    const int columns = 2 * static_cast<int>(std::ceil((size.x / 2 + reach) / FINE_STEP)) + 1;
    const int rows = 2 * static_cast<int>(std::ceil((size.y / 2 + reach) / FINE_STEP)) + 1;
    return {columns, rows};
}

float TutorialPointAtView::Covered(size_t place, Vector2 position, const KeptClear& keepClear,
                                   float* cut) const {
    const auto [pivot, at] = BoxPlace(place, position);
    const Vector2 size = Fields().MessageRoot->Size();
    const Rect box{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
    const Rect canvas{-_canvasSize.x / 2, -_canvasSize.y / 2, _canvasSize.x, _canvasSize.y};
    if (!Holds(canvas, box)) {
        return OFF_THE_SCREEN;
    }
    if (place >= BOX_PLACES) {
        const Vector2 nearest{std::clamp(position.x, box.x, box.XMax()),
                              std::clamp(position.y, box.y, box.YMax())};
        if ((nearest - position).Length() >
            FINE_REACH * (_pointerDimension + ARROW_BOUNCE_DISTANCE + _pointerBreadth / 2)) {
            return OFF_THE_SCREEN;
        }
    }
    // The veil dims every word and icon but the target's: one that the box hides whole is one less to read,
    // but one that its edge cuts through reads as a fault.
    float covered = Hidden(box, keepClear.Texts, CUT_WEIGHT) + Hidden(box, keepClear.Icons, CUT_WEIGHT);
    for (const Rect& each : keepClear.Others) {
        covered += OTHERS_WEIGHT * OverlapArea(box, each);
    }
    // The target and the pointer, through every beat of its bounce.
    const Rect target = ScreenToCanvas(Spotlight());
    const Rect pointer = Fields().Pointer->ScreenBounds();
    const float reach = Fields().ArrowPointAt->IsActiveSelf() ? ARROW_BOUNCE_DISTANCE : HAND_TAP_DISTANCE;
    const Transform& turned = *Fields().PointerPosition;
    const auto shifted = [&](float along) {
        const Vector3 by = turned.TransformPoint({along, 0, 0}) - turned.TransformPoint({});
        return ScreenToCanvas({pointer.x + by.x, pointer.y + by.y, pointer.width, pointer.height});
    };
    const Rect reached = shifted(reach * _bounce).Union(shifted(-reach * (1.0f - _bounce)));
    const float overTarget = OverlapArea(box, target) + OverlapArea(box, reached);
    if (cut) {
        const auto cutOf = [&](const std::vector<Rect>& things) {
            return Hidden(box, things, 1.0f) - Hidden(box, things, 0.0f);
        };
        *cut = cutOf(keepClear.Texts) + cutOf(keepClear.Icons) + overTarget;
    }
    return covered + TARGET_WEIGHT * overTarget;
}

void TutorialPointAtView::PlaceBox(Vector2 position, const KeptClear& keepClear) {
    RectTransform& box = *Fields().MessageRoot;
    const bool isChosen = _boxPlace && _boxPlacedOn == _canvasSize;
    // What the screen shows moves and fades in under the box, as home's signs do while home comes in: a
    // place that has come to hide some of it is chosen again, and kept where no other hides less.
    const float coveredNow = isChosen ? Covered(*_boxPlace, position, keepClear) : 0.0f;
    if (!isChosen) {
        _isFinelySought = false;
    }
    if (!isChosen || coveredNow > 0.0f) {
        float least = coveredNow;
        float leastCut = 0.0f;
        if (isChosen) {
            Covered(*_boxPlace, position, keepClear, &leastCut);
            // The screen has moved under it, as home's signs while home comes in: sought again.
            _isFinelySought = _isFinelySought && leastCut <= _cutWhenPlaced;
        }
        for (size_t place = 0; place < BOX_PLACES; ++place) {
            float cut = 0.0f;
            const float covered = Covered(place, position, keepClear, &cut);
            if ((!isChosen && place == 0) || covered < least) {
                least = covered;
                leastCut = cut;
                _boxPlace = place;
            }
            if (covered == 0.0f) {
                break;
            }
        }
        // Once for a target, a text and a shape: a box that cuts something wherever it stands near the
        // pointer keeps to the best place found then.
        if ((leastCut > 0.0f || least >= OFF_THE_SCREEN) && !_isFinelySought) {
            _isFinelySought = true;
            const FineGrid grid = Grid();
            const size_t cells = static_cast<size_t>(grid.Columns) * static_cast<size_t>(grid.Rows);
            for (size_t cell = 0; cell < cells; ++cell) {
                float cut = 0.0f;
                const float covered = Covered(BOX_PLACES + cell, position, keepClear, &cut);
                if (covered < least && cut < leastCut) {
                    least = covered;
                    leastCut = cut;
                    _boxPlace = BOX_PLACES + cell;
                }
            }
        }
        _boxPlacedOn = _canvasSize;
        _cutWhenPlaced = leastCut;
    }
    const auto [pivot, at] = BoxPlace(*_boxPlace, position);
    box.SetPivot(pivot);
    if (*_boxPlace == 0 && pivot != Vector2{0, 1}) {
        const Vector2 anchor{position.x / _canvasSize.x + CENTER, position.y / _canvasSize.y + CENTER};
        box.SetAnchors(anchor, anchor);
        box.SetAnchoredPosition(at - position);
        return;
    }
    box.SetAnchors({CENTER, CENTER}, {CENTER, CENTER});
    box.SetAnchoredPosition(at);
}

Rect TutorialPointAtView::Spotlight() const {
    if (_followTarget) {
        Rect bounds = _followTarget->ScreenBounds();
        if (_followTargetWorldCamera) {
            std::optional<Rect> seen;
            for (const Vector3& corner : _followTarget->WorldCorners()) {
                const Vector3 point = _followTargetWorldCamera->WorldToScreenPoint(corner);
                const Rect dot{point.x, point.y, 0, 0};
                seen = seen ? seen->Union(dot) : dot;
            }
            bounds = *seen;
        }
        const float margin = Fields().SpotlightMargin * Fields().MainCanvas->ScaleFactor();
        return Grown(bounds, margin);
    }
    const Vector3 tip = Fields().PointerPosition->Position();
    const float half = Fields().SpotlightSize * Fields().MainCanvas->ScaleFactor() / 2;
    return {tip.x - half, tip.y - half, 2 * half, 2 * half};
}

void TutorialPointAtView::PlaceVeil() {
    const auto& parts = Fields().VeilParts;
    if (parts.size() != 4) {
        return;
    }
    const RectTransform& veil = *Fields().Veil;
    const Rect whole = veil.GetRect();
    // A hard edge between the dim and the light reads as a pale box laid behind the target: the light fades
    // into the veil over a band about the hole, about a target's rectangle along its sides and round its
    // corners, and about a spot, which has no rectangle of its own, as a round light.
    const Ref<RectTransform>& edge = Fields().VeilEdge;
    const Ref<RectTransform>& spot = Fields().VeilSpot;
    float band = 0.0f;
    if (const Ref<Image> image = edge ? edge->GetSceneObject()->GetComponent<Image>() : nullptr;
        image && image->ActiveSprite()) {
        band = image->ActiveSprite()->Border().left / image->PixelsPerUnit();
    }
    const Rect lit = Grown(ScreenToLocal(veil, Spotlight()), band);
    const bool isSpot = !_followTarget;
    EngineUtil::SetActive(edge, !isSpot);
    EngineUtil::SetActive(spot, isSpot);
    if (const Ref<RectTransform>& light = isSpot ? spot : edge) {
        light->SetAnchors({}, {});
        light->SetPivot({});
        light->SetAnchoredPosition(lit.Min() - whole.Min());
        light->SetSizeDelta(lit.Size());
    }
    const Rect hole = lit;
    // From the veil's bottom left corner.
    const Vector2 origin = whole.Min();
    const float x0 = std::clamp(hole.x - origin.x, 0.0f, whole.width);
    const float x1 = std::clamp(hole.XMax() - origin.x, x0, whole.width);
    const float y0 = std::clamp(hole.y - origin.y, 0.0f, whole.height);
    const float y1 = std::clamp(hole.YMax() - origin.y, y0, whole.height);
    const Rect strips[] = {
        {0, 0, whole.width, y0},
        {0, y1, whole.width, whole.height - y1},
        {0, y0, x0, y1 - y0},
        {x1, y0, whole.width - x1, y1 - y0},
    };
    for (size_t each = 0; each < parts.size(); ++each) {
        RectTransform& part = *parts[each];
        part.SetAnchors({}, {});
        part.SetPivot({});
        part.SetAnchoredPosition(strips[each].Min());
        part.SetSizeDelta(strips[each].Size());
    }
}

void TutorialPointAtView::SetMessageText(std::string_view text) {
    EngineUtil::SetActive(Fields().MessageRoot, !text.empty());
    Fields().MessageLabel->SetText(text);
    // The box keeps its place until the next aim, which chooses it anew for this text.
    _boxPlace.reset();
}

void TutorialPointAtView::KeepClearOf(std::vector<Rect> screenRects) {
    _keepClear = std::move(screenRects);
    _boxPlace.reset();
    Aim();
}

void TutorialPointAtView::ShowTapAnywhere(bool show) {
    EngineUtil::SetActive(Fields().FullScreenClickCatcher, show);
    Fields().ArrowPointAt->SetActive(show);
    Fields().HandTapAt->SetActive(!show);
    PlaceBounce(_bounce);
}

void TutorialPointAtView::PlaceBounce(float bounce) {
    _bounce = bounce;
    const float reach = Fields().ArrowPointAt->IsActiveSelf() ? ARROW_BOUNCE_DISTANCE : HAND_TAP_DISTANCE;
    Fields().TweenRoot->SetAnchoredPosition({-reach * bounce, 0});
}

Ref<RectTransform> TutorialPointAtView::GetFullScreenClickCatcher() const {
    return HasFields() ? Fields().FullScreenClickCatcher->GetRectTransform() : nullptr;
}

Ref<RectTransform> TutorialPointAtView::ChooseTapObject(const Ref<RectTransform>& target, bool tapAnywhere) {
    const Ref<Graphic> graphic = target->GetComponent<Graphic>();
    const bool canBeTapped = graphic
                                 ? graphic->IsRaycastTarget()
                                 : !target->GetSceneObject()->GetComponents<IPointerClickHandler>().empty();
    if (canBeTapped && !tapAnywhere) {
        return target;
    }
    ShowTapAnywhere(true);
    return GetFullScreenClickCatcher();
}

void TutorialMessageBubbleView::ViewAssetLoaded() {
    const RectTransform& root = *Cast<RectTransform>(Fields().TweenRoot->GetTransform());
    _ownPosition = root.AnchoredPosition();
    _ownWidth = root.Size().x;
    // The screen beneath moves and fades in, as home's signs do while home comes in.
    const Ref<EveryFrame> everyFrame = GetSceneObject()->AddComponent<EveryFrame>();
    everyFrame->Call = {this, [this] {
                            _shownForS += Time::UnscaledDeltaS();
                            KeepClear();
                        }};
    _showSequence = TweenUtil::CreatePopInSequence(Fields().TweenRoot);
    _showSequence->Pause();
    Fields().ContinueButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DTutorialMessageBubbleViewAction{}); }});
}

void TutorialMessageBubbleView::ViewShuttingDown() {
    KillTween(_showSequence);
}

void TutorialMessageBubbleView::ViewShown() {
    AView::ViewShown();
    _place.reset();
    _shownForS = 0.0f;
    KeepClear();
    if (_showSequence) {
        _showSequence->Restart();
    }
}

void TutorialMessageBubbleView::KeepClear() {
    if (_isPlacedByItsOwner || !IsShowing()) {
        return;
    }
    RectTransform& root = *Cast<RectTransform>(Fields().TweenRoot->GetTransform());
    const RectTransform& parent = *root.ParentRect();
    const Vector2 canvas = Cast<RectTransform>(Fields().MainCanvas->GetTransform())->Size();
    const float narrowest = std::min(Fields().NarrowestWidth, _ownWidth);
    const ScreenBeneath beneath = [&] {
        ScreenBeneath screen =
            WhatTheScreenShowsBeneath(*GetSceneObject()->GetTransform(), root.ScreenBounds().Size());
        for (std::vector<Rect>* each : {&screen.Texts, &screen.Icons, &screen.Buttons}) {
            for (Rect& rect : *each) {
                rect = ScreenToLocal(parent, rect);
            }
        }
        return screen;
    }();
    const auto boxAt = [&](Vector2 move, Vector2 size) {
        const Vector2 at = _ownPosition + move;
        return Rect{at.x - root.Pivot().x * size.x, at.y - root.Pivot().y * size.y, size.x, size.y};
    };
    // The companion, at its full size, beside the corner of the box that it stands at.
    std::optional<std::pair<Vector2, Rect>> companion;
    if (_companion && _companion->GetSceneObject()->IsActiveInHierarchy() && _place) {
        const Rect shown = _companion->ScreenBounds();
        const Vector3 pivot = _companion->Position();
        const float scale = _companion->LocalScale().x > 0.0f ? _companion->LocalScale().x : 1.0f;
        const Vector2 origin{pivot.x, pivot.y};
        const Rect full = Rect::FromMinMax(origin + (shown.Min() - origin) / scale,
                                           origin + (shown.Max() - origin) / scale);
        const Rect figure =
            Grown(ScreenToLocal(parent, full), -_companionInset * std::min(full.width, full.height));
        const Rect box = boxAt(_place->second, root.Size());
        const Vector2 corner{figure.Center().x < box.Center().x ? 0.0f : 1.0f,
                             figure.Center().y < box.Center().y ? 0.0f : 1.0f};
        companion = {corner,
                     {figure.x - (box.x + corner.x * box.width), figure.y - (box.y + corner.y * box.height),
                      figure.width, figure.height}};
    }
    // What it cuts at a place, or more than any such cut when it or its companion leaves the screen.
    const Rect whole{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
    const auto cutsAt = [&](Vector2 move, Vector2 size) {
        const Rect box = boxAt(move, size);
        if (!Holds(whole, box)) {
            return OFF_THE_SCREEN;
        }
        // Only what its edge cuts through: what it hides whole is not missed while it asks to be read.
        const auto cut = [&](const std::vector<Rect>& things) {
            return Hidden(box, things, 1.0f) - Hidden(box, things, 0.0f);
        };
        float cuts = cut(beneath.Texts) + cut(beneath.Icons) + cut(beneath.Buttons);
        if (companion) {
            const auto& [corner, offset] = *companion;
            const Rect figure{box.x + corner.x * box.width + offset.x,
                              box.y + corner.y * box.height + offset.y, offset.width, offset.height};
            if (!Holds(whole, figure)) {
                return OFF_THE_SCREEN;
            }
            for (const Rect& each : beneath.Texts) {
                cuts += OverlapArea(figure, each);
            }
        }
        return cuts;
    };
    // Where it stands, at the width it has: kept unless it has come to cut more than when it was chosen.
    // A new shape of the screen lays the screen beneath out anew, as home's signs follow its scene.
    if (_place && _placedOn != canvas) {
        _shownForS = 0.0f;
    }
    const bool isChosen = _place && _placedOn == canvas;
    const bool isSettled = _shownForS > Fields().SettlesInS;
    const float cutNow = isChosen && !isSettled ? cutsAt(_place->second, root.Size()) : 0.0f;
    if (isChosen && (isSettled || cutNow <= _cutWhenPlaced)) {
        return;
    }
    // Nearer its own place first, and at its own width before narrower: the first that cuts nothing, or
    // else the one that cuts least.
    std::vector<Vector2> moves;
    const int steps = static_cast<int>(Fields().FarthestMove / std::max(Fields().MoveStep, 1.0f));
    for (int x = -steps; x <= steps; ++x) {
        for (int y = -steps; y <= steps; ++y) {
            moves.push_back(Vector2{static_cast<float>(x), static_cast<float>(y)} * Fields().MoveStep);
        }
    }
    std::ranges::stable_sort(moves, {}, [](Vector2 move) { return move.Length(); });
    std::optional<std::pair<float, Vector2>> best = isChosen ? _place : std::nullopt;
    float least = cutNow;
    constexpr float WIDTHS[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const float narrowed : WIDTHS) {
        const float width = _ownWidth - narrowed * (_ownWidth - narrowest);
        // Its height follows its text, which wraps to its width.
        root.SetWidth(width);
        Canvas::ForceUpdate();
        const Vector2 size = root.Size();
        for (const Vector2 move : moves) {
            const float cut = cutsAt(move, size);
            if (!best || cut < least) {
                best = {width, move};
                least = cut;
            }
            if (cut == 0.0f) {
                break;
            }
        }
        if (least == 0.0f) {
            break;
        }
    }
    _place = best;
    _placedOn = canvas;
    _cutWhenPlaced = least;
    root.SetWidth(_place->first);
    root.SetAnchoredPosition(_ownPosition + _place->second);
}

void TutorialMessageBubbleView::KeepClearWith(const Ref<RectTransform>& companion, float inset) {
    _companion = companion;
    _companionInset = inset;
    // Chosen again with it beside.
    _cutWhenPlaced = -1.0f;
    _shownForS = 0.0f;
    KeepClear();
}

void TutorialMessageBubbleView::ViewHidden() {
    AView::ViewHidden();
    if (_showSequence) {
        _showSequence->Rewind();
    }
}

void TutorialMessageBubbleView::Configure(std::string_view messageKey, std::string_view buttonKey,
                                          std::optional<Vector2> positionOffset) {
    Fields().MessageLabel->SetText(_lm->Localize(messageKey));
    Fields().ContinueButton->GetLabel()->SetText(_lm->Localize(buttonKey));
    RectTransform& root = *Cast<RectTransform>(Fields().TweenRoot->GetTransform());
    _isPlacedByItsOwner = positionOffset.has_value();
    if (positionOffset) {
        root.SetWidth(_ownWidth);
        root.SetAnchoredPosition(*positionOffset);
        return;
    }
    // Chosen again for this text.
    _companion = nullptr;
    _place.reset();
    _shownForS = 0.0f;
    KeepClear();
}

}  // namespace Taviolo
