#pragma once

#include <array>
#include <map>
#include <vector>

#include "battle/model/battle_actions.h"
#include "framework/views/view.h"

namespace Taviolo {

class BattleBossHudWidget;
class BattleBuffIconComponent;
class BattleBuffIconUiData;
class BattleBuffPools;
class BattleBuffStatsComponent;
class RaidHealthBarWidget;
class RaidImportantMutatorsWidget;

/// The top of a raid battle's screen: a panel for the boss, or one each for the first two, and a bar for the
/// health that is left in the whole raid.
class BattleBossHudView final
    : public AStandardView,
      public Handles<DBattleCinematicAction, DBattleUnitsControllerAction, DBattleEndedAction,
                     DBattleHealthAction, DBattleUnitEffectStatusesChangedAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<RaidHealthBarWidget>, RaidHealthBar);
        SERIALIZED(Ref<BattleBossHudWidget>, SingleTargetWidget);
        SERIALIZED(Ref<BattleBossHudWidget>, LeftTargetWidget);
        SERIALIZED(Ref<BattleBossHudWidget>, RightTargetWidget);
        SERIALIZED(Ref<RectTransform>, TooltipExclusionArea);
        SERIALIZED(Ref<BattleBuffIconComponent>, BuffIconTemplate);
        SERIALIZED(Ref<BattleBuffStatsComponent>, BuffStatsTemplate);
        SERIALIZED(Ref<BattleBuffIconUiData>, BuffIconUiData);
        SERIALIZED(Ref<RaidImportantMutatorsWidget>, MutatorsWidget);
    };

    /// `unitsPerEncounter` counts the persistent units of each encounter, or battle, of the raid.
    void Initialize(const Serverproto::RaidStatus& raidStatus, std::vector<int> unitsPerEncounter,
                    int battleIndex);
    /// `currentEncounter` counts from 1.
    void SetCurrentRound(int currentEncounter, int totalRounds);
    void SetVisible(bool show);
    void TickUpdate();

private:
    struct UnitInfo {
        Ref<BattleBossHudWidget> Hud;
        Ref<Taviolo::BattleUnit> BattleUnit;
        uint32_t MaxHealth = 0;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;
    void HandleDispatchAction(DBattleHealthAction action) override;
    void HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) override;

    std::array<Ref<BattleBossHudWidget>, 3> Panels() const;
    void UnitSpawned(const Ref<BattleUnit>& unit, uint32_t maxHealth);
    void RegisterUnit(const Ref<BattleUnit>& unit, uint32_t maxHealth);
    void UpdateWidgets();
    void UpdateRaidHealthbar();
    float RaidHealth() const;
    float ShareOfEncounter(float health, int encounterIndex) const;

    std::vector<UnitInfo> _bossUnits;
    std::vector<Ref<BattleUnit>> _allPersistentUnits;
    /// By unit id.
    std::map<int, float> _healthLookup;
    /// The last health record of each unit, by unit id, for a boss that moves to another panel.
    std::map<int, DBattleHealthAction> _lastHealth;
    std::vector<int> _unitsPerEncounter;
    int _currentEncounterIndex = 0;
    int _totalEncounters = 0;
    Ref<BattleBuffPools> _buffPools;
    /// Empty in a raid whose enemies are fought in sequence.
    std::vector<Serverproto::UnitBattleState> _nonSeqUnits;
    int _currentBattleIndex = 0;
};

}  // namespace Taviolo
