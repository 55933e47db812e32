#pragma once

#include <set>
#include <span>
#include <vector>

#include "battle/hud/battle_buff_items.h"
#include "battle/model/battle_records.h"
#include "framework/logging/log.h"

namespace Taviolo {

/// The grid of a unit's status effects on its health bar, with a marker when there are more than fit.
class BattleHealthBarBuffIconsComponent final : public Component, public Loggable<LogCategory::Ui> {
public:
    enum class Alignments { Center, Left, Right };
    using Effects = std::span<const Message<BattleUpdate::Effect>>;

    /// With the battle's load, which also makes room for as many effects as a bar commonly shows.
    void SetBuffPools(Ref<BattleBuffPools> pools);
    /// Gives the number of effects shown. Those that `uiData` does not know are left out.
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

    void SetBuffCount(size_t count);
    void SetBuffLayoutPosition(const BattleBuff& buff, int index, int count) const;

    SERIALIZED(Ref<RectTransform>, _iconParent);
    SERIALIZED(int, _maxBuffIconsInRow, 4);
    SERIALIZED(int, _buffIconHMargin);
    SERIALIZED(int, _buffIconVMargin);
    SERIALIZED(Ref<SceneObject>, _moreBuffsIcon);
    SERIALIZED(Alignments, _alignment);

    std::vector<BattleBuff> _allBuffs;
    /// The effects shown at the last update, kept for their room.
    std::vector<Message<BattleUpdate::Effect>> _known;
    Ref<BattleBuffPools> _pools;
};

}  // namespace Taviolo
