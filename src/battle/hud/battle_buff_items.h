#pragma once

// What shows one status effect on a health bar, and the pools that lend it.

#include <vector>

#include "battle/model/battle_buff_icon_ui_data.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/util/component_archetype_pool.h"

namespace Taviolo {

/// A pooled part of an effect's icon, hidden unless it is lent.
class ABattleBuffItem : public UiComponent, public IComponentArchetypePooledItem {
public:
    void Initialize() final { Hide(); }
    void Reinitialize() final { Hide(); }
    void Shutdown() override { Hide(); }
    virtual void Hide();

protected:
    void SetColor(Color color);

private:
    SERIALIZED(std::vector<Ref<Graphic>>, _coloredGraphics);
};

/// The picture of an effect.
class BattleBuffIconComponent final : public ABattleBuffItem {
public:
    void SetupBuffIcon(uint32_t iconType, uint32_t stackId, const BattleBuffIconUiDatum& reference);
    void Hide() override;

    uint32_t IconType = 0;
    uint32_t StackId = 0;
    int SortOrder = 0;

private:
    SERIALIZED(Ref<Image>, _iconImage);
};

/// The turns left and the stack count, which lie over an effect's picture.
class BattleBuffStatsComponent final : public ABattleBuffItem {
public:
    void Shutdown() override;
    /// Keeps `lm` for the stack count.
    void Setup(const BattleBuffIconUiDatum& reference, LocalizationManager& lm);
    /// Empty for a permanent effect.
    void SetDuration(bool isPermanent, uint32_t durationTurns);
    /// Empty below two.
    void SetStackCount(uint32_t stackCount);
    /// Lays out now, hidden, every number that the labels may show, so that the first showing of any
    /// neither shapes text, rasterizes a glyph nor allocates.
    void MakeReady(LocalizationManager& lm);

private:
    SERIALIZED(Ref<Label>, _durationLabel);
    SERIALIZED(Ref<Label>, _countLabel);
    Ref<LocalizationManager> _locManager;
};

/// A view's icons and labels, which move between its bars without being made anew.
class BattleBuffPools final : public Object {
public:
    static constexpr int INITIAL_BUFF_ICON_POOL_SIZE = 10;
    static constexpr int INITIAL_BUFF_STATS_POOL_SIZE = 10;

    /// Items that come back are kept under `home`.
    BattleBuffPools(const Ref<Container>& diContainer, const Ref<BattleBuffIconComponent>& iconTemplate,
                    const Ref<BattleBuffStatsComponent>& statsTemplate, Ref<Transform> home);

    Ref<BattleBuffIconComponent> SpawnBuffIconComponent(const Ref<Transform>& parent);
    Ref<BattleBuffStatsComponent> SpawnBuffStatsComponent(const Ref<Transform>& parent);
    void DespawnBuffIconComponent(const Ref<BattleBuffIconComponent>& icon);
    void DespawnBuffStatsComponent(const Ref<BattleBuffStatsComponent>& stats);
    /// Makes every copy ready as its view loads: the pictures of all effects are painted and go to the
    /// driver, and the icons and labels built, so that an effect first shown in the middle of a fight
    /// neither paints, uploads nor allocates.
    void MakeReady(const BattleBuffIconUiData& uiData, LocalizationManager& lm);
    void Destroy();

private:
    Ref<ComponentArchetypePool<BattleBuffIconComponent>> _buffIconPool;
    Ref<ComponentArchetypePool<BattleBuffStatsComponent>> _buffStatsPool;
    Ref<Transform> _home;
};

}  // namespace Taviolo
