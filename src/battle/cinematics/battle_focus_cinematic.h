#pragma once

#include "battle/cinematics/battle_cinematic.h"

namespace Taviolo {

class BattleUnitsController;
class UnitVisualSequencer;

/// A cinematic that may centre on one unit, such as the entrance of a boss.
class BattleCinematic final : public ABattleCinematic {
public:
    enum class FocusType { Boss, CpuAlly, HideEveryone, EnemyFromDefId };

    /// The track of this name is bound to the focus unit.
    static constexpr std::string_view FOCUS_UNIT_TRACK_NAME = "unit";

    FocusType FocusOn() const { return _focusType; }
    /// The unit on the stage that its focus type asks for; null when there is none.
    Ref<BattleUnit> GetFocusUnit(uint8_t playerId, uint8_t playerTeamId) const;
    void SetFocusUnit(const BattleUnit& unit) { _focusUnitObj = unit.GetSceneObject(); }

    bool NeedsBossIntroUnitVisualSequencer() const;
    void SetBossIntroUnitVisualSequencer(const Ref<UnitVisualSequencer>& sequencer);

    void Play() override;

private:
    void FinishedPlaying() override { ShowHiddenUnits(); }
    void BindTimelineOutput(const Ref<TimelineTrack>& output) override;
    Vector3 StagePosition() const;

    /// Absent where a cinematic is shown outside a battle.
    InjectOptional<BattleUnitsController> _unitsController{this};

    SERIALIZED(FocusType, _focusType);
    SERIALIZED(bool, _hideAllExceptFocus);
    /// For `EnemyFromDefId`: unit definitions, the most wanted first.
    SERIALIZED(std::vector<uint64_t>, _focusUnitDefIdPriorityList);

    Ref<SceneObject> _focusUnitObj;
};

}  // namespace Taviolo
