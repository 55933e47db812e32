#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "battle/model/battle_bar_actions.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/util/archetype_copies.h"

namespace Taviolo {

/// One number or word that pops up, drifts and fades, in the battle's time.
class BattleFlyingText final : public Component, public IComponentArchetypePooledItem {
public:
    using AnimType = FlyingTextAnimType;

    static constexpr std::string_view EMPTY_HEADER = " ";

    /// A text that a fight may show on a copy, in its look.
    struct Word {
        std::string Text;
        FlyingTextType Look = FlyingTextType::Default;
    };

    void Initialize() override;
    void Reinitialize() override;
    void Shutdown() override;

    /// A negative amount is a heal. The number stays where the unit is now.
    void InitWithDamage(int32_t amount, std::string_view header, const BattleUnit& targetUnit,
                        AnimType animType);
    void InitWithText(std::string_view text, const Ref<BattleUnit>& targetUnit, AnimType animType,
                      FlyingTextType textType);
    void InitWithTextAndWorldPosition(std::string_view text, Vector3 worldPosition, AnimType animType,
                                      FlyingTextType textType);
    void InitWithTextAndScreenPosition(std::string_view text, Vector3 screenPosition, AnimType animType);

    /// Shapes and lays out now, hidden, what a fight can show on this copy: each header in the looks of a
    /// hit, which its label then remembers, every digit, and each word, so that a copy's first showing of any
    /// of them neither shapes text, rasterizes a glyph nor allocates. Gives what the copy takes of its
    /// canvas's list at most, showing its longest text under its longest header.
    DrawRoom MakeReady(std::span<const std::string> headers, std::span<const Word> words);

    void TickUpdate() { UpdatePosition(); }
    bool FinishedAnimating() const { return !_currentSequence || !_currentSequence->IsPlaying(); }

    /// Where its glyphs are drawn, in screen pixels, no larger than they grow as they pop in: a crit's punch
    /// past that is left out. None while it is hidden.
    std::optional<Rect> SettledBox() const;
    /// Rises so many pixels further from now on, as a newer text below makes room for itself; gives how far
    /// it rose, which the top of the screen may hold to less.
    float Lift(float pixels);

private:
    enum class PositioningMode { Unit, WorldPosition, ScreenPosition };

    struct Motion {
        Ref<TweenSequence> Sequence;
        /// In pixels a second.
        float VerticalVelocity = 0.0f;
        /// What the tween root's scale settles at.
        float Scale = 1.0f;
    };

    /// The tween sequences of every motion, each with its drift and settled scale.
    void CreateMotions();
    /// With a `punchScale` the text overshoots to that before it settles.
    Ref<TweenSequence> CreateSequence(float scale, float fadeOutS, std::optional<float> punchScale = {});
    void SetFontType(FlyingTextType textType);
    void StartAnim(std::string_view text, std::string_view header, AnimType animType);
    void UpdatePosition();
    void Place(std::optional<Vector3> point);
    /// None while there is nothing to follow.
    std::optional<Vector3> ScreenPoint() const;

    SERIALIZED(Ref<CanvasGroup>, _rootCanvasGroup);
    SERIALIZED(Ref<RectTransform>, _tweenRoot);
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Label>, _headerLabel);
    SERIALIZED(Ref<Material>, _defaultTextMaterial);
    SERIALIZED(Ref<Material>, _critTextMaterial);
    SERIALIZED(Ref<Material>, _healTextMaterial);
    SERIALIZED(Ref<Material>, _manaTextMaterial);
    SERIALIZED(Ref<Material>, _alertTextMaterial);
    SERIALIZED(Ref<Material>, _strongDmgTextMaterial);
    SERIALIZED(Ref<Material>, _weakDmgTextMaterial);
    SERIALIZED(Ref<Material>, _procTextMaterial);
    SERIALIZED(Vector3, _globalOffset, 0.0f, 25.0f, 0.0f);
    SERIALIZED(float, _horizontalOffsetRange, 20.0f);
    SERIALIZED(float, _minDistanceToTopOfScreen, 25.0f);
    SERIALIZED(float, _generalTextScale, 1.6f);
    SERIALIZED(float, _damageScale, 1.0f);
    SERIALIZED(float, _critScale, 1.2f);
    SERIALIZED(float, _critPunchScale, 2.5f);
    SERIALIZED(float, _procScale, 1.2f);

    /// Fades both labels alike, as their own alphas would, so that the canvas draws a text that grows,
    /// shrinks and fades with the vertices it was first given.
    Ref<CanvasGroup> _labelsGroup;
    std::map<AnimType, Motion> _motions;
    Ref<TweenSequence> _currentSequence;
    float _settledScale = 1.0f;
    PositioningMode _positioningMode{};
    Ref<BattleUnit> _targetUnit;
    /// In the world or on the screen, by the mode.
    Vector3 _position;
    Vector3 _offset;
    Vector3 _velocity;
};

}  // namespace Taviolo
