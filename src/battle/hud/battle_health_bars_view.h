#pragma once

#include <set>
#include <vector>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "engine/core/ordered_map.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"

namespace Tessark::UI {
class SpriteSheetNameLookup;
}

namespace Taviolo {

class BattleBuffIconComponent;
class BattleBuffIconUiData;
class BattleBuffPools;
class BattleBuffStatsComponent;
class BattleHealthBar;
class GamedataDomainController;

/// The bars over the units' heads. It gives one to each unit that spawns, hands it what the engine reports,
/// and draws the bars of nearer units over those of farther ones.
class BattleHealthBarsView final
    : public AStandardView,
      public Handles<DBattleUnitsControllerAction, DBattleHealthAction, DBattleHpDecayAction,
                     DShowHealthBarAction, DDisableHealthBarAction, DBattleUnitEffectStatusesChangedAction,
                     DEmphasizeUnitAbilityStrength, DBattleCinematicAction,
                     DBattleMsgAction<BattleUpdate::HudElementData>,
                     DBattleMsgAction<BattleUpdate::HudElementValueData>> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<BattleHealthBar>, HealthBarArchetype);
        SERIALIZED(Ref<BattleBuffIconComponent>, BuffIconTemplate);
        SERIALIZED(Ref<BattleBuffStatsComponent>, BuffStatsTemplate);
        SERIALIZED(Ref<BattleBuffIconUiData>, BuffIconUiData);
        SERIALIZED(Ref<SpriteSheetNameLookup>, AffinitySpriteLookup);
    };

    /// What lends a bar the picture and the labels of an effect, and takes them back.
    using SpawnBattleBuffIcon = Callback<Ref<BattleBuffIconComponent>(const Ref<Transform>& parent)>;
    using DespawnBattleBuffIcon = Callback<void(const Ref<BattleBuffIconComponent>& icon)>;
    using SpawnBattleBuffStats = Callback<Ref<BattleBuffStatsComponent>(const Ref<Transform>& parent)>;
    using DespawnBattleBuffStats = Callback<void(const Ref<BattleBuffStatsComponent>& stats)>;

    static constexpr int INITIAL_HEALTH_BAR_POOL_SIZE = 20;

    void TickUpdate();
    /// The icon types of all the buffs that the bars show.
    std::set<uint32_t> GetAllCurrentBuffTypes() const;
    /// Null for a unit without a bar.
    Ref<BattleHealthBar> FindHealthBar(uint32_t unitId) const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    /// Answers "*health_bar:UNIT" and "*effect_icon:TYPE:UNIT".
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleHealthAction action) override;
    void HandleDispatchAction(DBattleHpDecayAction action) override;
    void HandleDispatchAction(DShowHealthBarAction action) override;
    void HandleDispatchAction(DDisableHealthBarAction action) override;
    void HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) override;
    void HandleDispatchAction(DEmphasizeUnitAbilityStrength action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::HudElementData> action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::HudElementValueData> action) override;

    void SpawnHealthBar(const Ref<BattleUnit>& unit, const Message<BattleBootstrap::Unit>& unitData,
                        uint32_t maxHp);
    void DespawnHealthBar(const BattleUnit& unit);
    void SetAllVisible(bool visible);

    Inject<GamedataDomainController> _gamedataDC{this};
    Ref<ComponentArchetypePool<BattleHealthBar>> _healthBarPool;
    Ref<BattleBuffPools> _buffPools;
    OrderedMap<uint32_t, Ref<BattleHealthBar>> _activeHealthBars;
    /// From the farthest to the nearest.
    std::vector<BattleHealthBar*> _sortedActiveHealthBars;
    uint32_t _maxOverheadIconCount = 0;
    /// The HUD elements asked for and not yet attached, by unit id and asset id.
    std::set<std::pair<uint32_t, std::string>> _loadingHudElements;
};

}  // namespace Taviolo
