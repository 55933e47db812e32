#pragma once

// The steps by which a sequence tells the HUD something about a unit. Outside a battle they do nothing.

#include <limits>
#include <optional>
#include <string>

#include "framework/sequencer/sequence_action.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class BattleUnit;
class BattleUnitsController;

/// A step that is about the unit whose model is its target.
class AUnitHudAction : public Sequencer::ASequenceAction {
protected:
    /// Null without a target, outside a battle, and when nobody could be told.
    Ref<BattleUnit> TargetUnit() const;

    SERIALIZED(Sequencer::BoundSceneObject, _target);
    InjectOptional<DispatchSystem> _dispatch{this};

private:
    InjectOptional<BattleUnitsController> _battleUnitsController{this};
};

/// Shows or hides a unit's health bar.
class ShowHealthBarAction final : public AUnitHudAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(Sequencer::BoundEnum, _healthBarVisibility);
};

/// Pops a text up over a unit or, without a target, at a point.
class FlyingTextAction final : public AUnitHudAction {
public:
    void Initialize(const Sequencer::BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(Sequencer::BoundVector3, _targetPos);
    SERIALIZED(Sequencer::BoundString, _locKey);
    SERIALIZED(Sequencer::BoundEnum, _flyingTextType);
    InjectOptional<LocalizationManager> _locMgr{this};
    std::optional<std::string> _localizedText;
};

/// Announces a timed icon on a unit for as long as the step lasts.
class BuffIconTimerAction final : public AUnitHudAction {
public:
    static constexpr uint32_t INVALID_BUFF_ICON_ID = std::numeric_limits<uint32_t>::max();

    float Duration() const override { return _durationS.Value(); }
    void Initialize(const Sequencer::BindingList& bindings) override;

private:
    void InternalPlay() override;
    void InternalExit() override;

    SERIALIZED(Sequencer::BoundFloat, _durationS);
    SERIALIZED(Sequencer::BoundEnum, _buffIconType);
    uint32_t _buffIconId = INVALID_BUFF_ICON_ID;
};

}  // namespace Taviolo
