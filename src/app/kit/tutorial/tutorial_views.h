#pragma once

// The guidance that tutorials and tips lay over any screen. Their owners decide what to show.

#include <optional>
#include <vector>

#include "app/kit/dialogs/dialog_view.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "framework/controls/label_button.h"

namespace Taviolo {

/// A tapping hand, or an arrow, that bounces at a widget or a spot, with an optional text beside it. A veil
/// dims all of the screen but what it points at, which is all that the player may tap meanwhile, and the text
/// stands where it hides neither that nor the words of the screen beside it.
class TutorialPointAtView final : public AView {
public:
    static constexpr float ARROW_BOUNCE_DISTANCE = 150.0f;
    /// How far the hand lifts off its target between taps: within the half of the smallest button that it
    /// points at, so that its fingertip never leaves what it asks to be tapped.
    static constexpr float HAND_TAP_DISTANCE = 24.0f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, PointerPosition);
        SERIALIZED(Ref<RectTransform>, Pointer);
        SERIALIZED(Ref<RectTransform>, TweenRoot);
        SERIALIZED(Ref<RectTransform>, MessageRoot);
        SERIALIZED(Ref<Label>, MessageLabel);
        SERIALIZED(Ref<Button>, FullScreenClickCatcher);
        SERIALIZED(Ref<SceneObject>, ArrowPointAt);
        SERIALIZED(Ref<SceneObject>, HandTapAt);
        /// Covers the canvas; its four strips frame the hole over the target.
        SERIALIZED(Ref<RectTransform>, Veil);
        SERIALIZED(std::vector<Ref<RectTransform>>, VeilParts);
        /// Fades the light into the veil about a target's rectangle: clear over the hole, dim at its rim, as
        /// far past the hole as its sprite's sliced border reaches.
        SERIALIZED(Ref<RectTransform>, VeilEdge);
        /// The round light about a spot, as far across as the hole and the edge's band: clear at its middle,
        /// dim at its rim.
        SERIALIZED(Ref<RectTransform>, VeilSpot);
        /// The hole about a spot that has no rectangle of its own, as a unit on the stage.
        SERIALIZED(float, SpotlightSize, 300.0f);
        /// How far the hole reaches past the target's rectangle.
        SERIALIZED(float, SpotlightMargin, 14.0f);
    };

    ViewDepth Depth() const override { return ViewDepth::Tutorial; }
    bool CanTriggerContextualMessages() const override { return false; }

    /// Starts afresh. A target in the world comes with the camera that sees it.
    void SetFollowTarget(const Ref<RectTransform>& target, const Ref<Camera>& worldCamera = nullptr);
    /// None while the pointer stands where it was put.
    const Ref<RectTransform>& FollowTarget() const { return _followTarget; }
    const Ref<Camera>& FollowTargetWorldCamera() const { return _followTargetWorldCamera; }
    void SetPosition(Vector3 screenPosition, bool reset);
    /// Follows the target.
    void TickUpdate();
    /// Localized already. An empty text hides its box.
    void SetMessageText(std::string_view text);
    /// What the text box keeps clear of besides the target and the texts of the screen, in screen pixels, as
    /// the units of a battle. A new target forgets it.
    void KeepClearOf(std::vector<Rect> screenRects);
    /// The veil's hole, in screen pixels: what it leaves wholly clear. Its light fades into the veil over a
    /// band about it.
    Rect Spotlight() const;
    void ShowTapAnywhere(bool show);
    Ref<RectTransform> GetFullScreenClickCatcher() const;
    /// Gives what the player has to tap: the target or, if that cannot or need not be tapped, the whole
    /// screen.
    Ref<RectTransform> ChooseTapObject(const Ref<RectTransform>& target, bool tapAnywhere);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    void ResetState();
    void Aim();
    /// The way the pointer is turned, in degrees: away from the middle of the screen, or, where it would
    /// leave the screen so at some beat of its bounce, as at a corner of a screen much wider than high, or
    /// lie over one of `texts` (in the canvas) but the one its tip is on, the nearest way that keeps all of
    /// it on the screen and off the words. A way so found is kept while it still does.
    float TurnAt(Vector2 position, const std::vector<Rect>& texts);
    /// Lays the pointer back from its tip along the way it points, by `bounce` of its mode's reach.
    void PlaceBounce(float bounce);
    void PlaceVeil();
    /// Where the box stands at place `place`: its pivot, and that pivot's position in the canvas.
    std::pair<Vector2, Vector2> BoxPlace(size_t place, Vector2 position) const;
    /// What the box keeps clear of, in the canvas: the screen's texts, and what its owner named.
    struct KeptClear {
        std::vector<Rect> Texts;
        /// The screen's icons that the box could hide whole.
        std::vector<Rect> Icons;
        std::vector<Rect> Others;
    };
    /// Puts the text box at the first of its places beside the pointer that covers nothing that the player
    /// should read or tap, or where it covers least. The first is the one that faces the middle of the
    /// screen.
    void PlaceBox(Vector2 position, const KeptClear& keepClear);
    /// How much of what the box must not hide it hides at that place, or more than any such sum when it
    /// leaves the screen. Besides those, it keeps clear of the target and the pointer's whole reach.
    /// `cut`, when given, takes how much of the screen's words and icons the box cuts through there, and of
    /// the target and the pointer it covers.
    float Covered(size_t place, Vector2 position, const KeptClear& keepClear, float* cut = nullptr) const;
    /// The places tried at fine steps about the pointer, as a grid of box middles about its tip.
    struct FineGrid {
        int Columns = 1;
        int Rows = 1;
    };
    FineGrid Grid() const;
    KeptClear WhatTheBoxKeepsClearOf() const;
    Rect ScreenToCanvas(const Rect& screen) const;

    Ref<TweenSequence> _pointerSequence;
    /// From 0, the tip on its target, to 1, the farthest the bounce lays it back.
    float _bounce = 0.0f;
    Ref<RectTransform> _followTarget;
    Ref<Camera> _followTargetWorldCamera;
    Vector2 _canvasSize = Vector2::One();
    float _pointerDimension = 0.0f;
    /// The pointer's height times its vertical scale: how broad it stands across the way it points.
    float _pointerBreadth = 0.0f;
    std::vector<Rect> _keepClear;
    /// The box's place, chosen once for a target, a text and a shape of the screen.
    std::optional<size_t> _boxPlace;
    /// The pointer's way, in degrees, once turned from its usual one.
    std::optional<float> _turn;
    Vector2 _boxPlacedOn{};
    bool _isFinelySought = false;
    float _cutWhenPlaced = 0.0f;
};

struct DTutorialMessageBubbleViewAction {
    enum class Type { Continue };

    Type ActionType{};
};

/// A speech bubble with one button. It stands where its template puts it, unless its edge would cut through
/// a word or an icon of the screen beneath: then it narrows and moves a little to where it cuts none, as the
/// screen beneath changes too, for a word half under a box reads as broken. An owner's own place holds.
class TutorialMessageBubbleView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<CanvasGroup>, TweenRoot);
        SERIALIZED(Ref<Label>, MessageLabel);
        SERIALIZED(Ref<LabelButton>, ContinueButton);
        /// How narrow the bubble may grow, and how far it may move from its place, to cut nothing; it moves
        /// by steps this long.
        SERIALIZED(float, NarrowestWidth, 520.0f);
        SERIALIZED(float, FarthestMove, 480.0f);
        SERIALIZED(float, MoveStep, 20.0f);
        /// For this long after it shows, as the screen beneath comes in, the bubble may move again to keep
        /// clear of it; then it stays, so as not to move from under a finger on its way to the button.
        SERIALIZED(float, SettlesInS, 0.6f);
    };

    ViewDepth Depth() const override { return ViewDepth::Tutorial; }
    bool CanTriggerContextualMessages() const override { return false; }

    void Configure(std::string_view messageKey, std::string_view buttonKey,
                   std::optional<Vector2> positionOffset = {});
    /// What stands on the bubble and moves with it, as a guide at its corner: its words and that are kept
    /// clear of the screen's words together. `inset` is the share of it on each side that is only air. The
    /// next `Configure` forgets it.
    void KeepClearWith(const Ref<RectTransform>& companion, float inset = 0.0f);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    /// Chooses the bubble's place again when the screen's shape has changed or the place it stands at has
    /// come to cut something.
    void KeepClear();

    Ref<TweenSequence> _showSequence;
    /// The template's place and width, the first that the bubble tries.
    Vector2 _ownPosition{};
    float _ownWidth = 0.0f;
    /// Given by the owner, the bubble stands there.
    bool _isPlacedByItsOwner = false;
    /// The chosen width and move, and the screen's shape that they were chosen for.
    std::optional<std::pair<float, Vector2>> _place;
    Vector2 _placedOn{};
    float _cutWhenPlaced = 0.0f;
    /// Since it showed, or since what stands on it changed.
    float _shownForS = 0.0f;
    Ref<RectTransform> _companion;
    float _companionInset = 0.0f;
};

class TutorialDialogView final : public ADialogView {
public:
    ViewDepth Depth() const override { return ViewDepth::Tutorial; }
};

}  // namespace Taviolo
