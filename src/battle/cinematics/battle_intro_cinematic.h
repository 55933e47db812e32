#pragma once

#include "battle/cinematics/battle_cinematic.h"

namespace Engine {
class TargetGroup;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// An environment's own intro. It puts its cameras' targets, and its cards, where the units stand.
class BattleIntroCinematic : public ABattleCinematic {
public:
    void Initialize(LocalizationManager& lm);
    void Shutdown();

    /// Summoned friends, and units for which a group has no slot, are hidden while it plays.
    void SetUnits(std::optional<Units> friendlies, std::optional<Units> enemies) override;

protected:
    void FinishedPlaying() override { ShowHiddenUnits(); }

private:
    using Anchors = std::vector<Ref<Transform>>;

    void SetTargetWeights(const Units& units, const Ref<TargetGroup>& group);
    void FillAllTargetGroup();
    void PlaceCards(const Anchors& cards, const Units& units) const;

    SERIALIZED_OPTIONAL(Ref<TargetGroup>, _friendliesTargetGroup);
    SERIALIZED_OPTIONAL(Ref<TargetGroup>, _enemiesTargetGroup);
    SERIALIZED_OPTIONAL(Ref<TargetGroup>, _allTargetGroup);
    SERIALIZED(std::string, _titleLocKey);
    SERIALIZED(std::string, _subtitleLocKey);
    SERIALIZED_OPTIONAL(Anchors, _playerCards);
    SERIALIZED_OPTIONAL(Anchors, _enemyCards);

    Anchors _allTargets;
};

/// A short pause, for an environment without an intro.
class BattleIntroCinematicFallback final : public BattleIntroCinematic {
public:
    static constexpr float DEFAULT_DURATION_S = 1.5f;

    void UseDefaultDuration() { _durationS = DEFAULT_DURATION_S; }
    void SetUnits(std::optional<Units>, std::optional<Units>) override {}
    void Play() override { _playState = PlayState::Playing; }

private:
    void OnUpdate() override;

    SERIALIZED(float, _durationS);
    float _timer = 0.0f;
};

}  // namespace Taviolo
