#pragma once

#include <set>
#include <span>
#include <vector>

#include "battle/hud/battle_buff_items.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/model/battle_records.h"
#include "framework/logging/log.h"

namespace Taviolo {

/// The grid of a unit's status effects on its health bar, with a marker when there are more than fit.
class BattleHealthBarBuffIconsComponent final : public Component, public Loggable<LogCategory::Ui> {
public:
    enum class Alignments { Center, Left, Right };
    using Effects = std::span<const Message<BattleUpdate::Effect>>;

    // Where the bar's icons and labels come from, set by the view that owns the bar. Setting them also makes
    // room for as many effects as a bar commonly shows.
    void SetBuffIconPoolDelegates(BattleHealthBarsView::SpawnBattleBuffIcon spawn,
                                  BattleHealthBarsView::DespawnBattleBuffIcon despawn);
    void SetBuffStatsPoolDelegates(BattleHealthBarsView::SpawnBattleBuffStats spawn,
                                   BattleHealthBarsView::DespawnBattleBuffStats despawn);
    /// Gives the number of effects shown. Those that `uiData` does not know are left out. An effect whose
    /// icon or labels cannot be had is skipped.
    int UpdateBuffIcons(uint32_t maxBuffIconCount, Effects effects, const BattleBuffIconUiData& uiData,
                        LocalizationManager& lm);
    void ResetState();

    void GetAllCurrentBuffTypes(std::set<uint32_t>& iconTypes) const;
    Ref<RectTransform> GetBuffIconPointAt(uint32_t iconType) const;

private:
    struct BattleBuff {
        Ref<BattleBuffIconComponent> IconComponent;
        Ref<BattleBuffStatsComponent> StatsComponent;
    };

    /// Hides both parts and gives them back.
    void ReturnBuff(const BattleBuff& buff);
    void SetBuffLayoutPosition(const BattleBuff& buff, int index, int count) const;

    SERIALIZED(Ref<RectTransform>, _iconParent);
    SERIALIZED(int, _maxBuffIconsInRow, 4);
    SERIALIZED(int, _buffIconHMargin);
    SERIALIZED(int, _buffIconVMargin);
    SERIALIZED(Ref<SceneObject>, _moreBuffsIcon);
    SERIALIZED(Alignments, _alignment);

    std::vector<BattleBuff> _allBuffs;
    /// The effects being shown, kept for their room.
    std::vector<Message<BattleUpdate::Effect>> _effects;
    BattleHealthBarsView::SpawnBattleBuffIcon _spawnBuffIcon;
    BattleHealthBarsView::DespawnBattleBuffIcon _despawnBuffIcon;
    BattleHealthBarsView::SpawnBattleBuffStats _spawnBuffStats;
    BattleHealthBarsView::DespawnBattleBuffStats _despawnBuffStats;
};

}  // namespace Taviolo
