#pragma once

#include <array>
#include <cstdint>

#include "app/kit/pressed/press_event_handler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/widgets/unit_rarity_widget.h"
#include "units/widgets/unit_stat_list_item.h"

namespace Taviolo {

class GamedataDomainController;

/// Every stat of one unit in a scrolling list, under its portrait, name, categories, role, stars, power,
/// level and gear tier.
class UnitStatsView final : public APopupView {
public:
    static constexpr size_t STAT_COUNT = 11;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<RawImage>, UnitImage);
        SERIALIZED(Ref<WrappedScrollRect>, StatsScrollRect);
        SERIALIZED(Ref<Label>, CategoriesLabel);
        SERIALIZED(Ref<Label>, UnitNameLabel);
        SERIALIZED(Ref<Label>, UnitPowerLabel);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<UnitRarityWidget>, UnitRarityWidget);
        SERIALIZED(Ref<Image>, RoleIcon);
        SERIALIZED(Ref<Label>, RoleLabel);
        SERIALIZED(Ref<Graphic>, GearColorImage);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
        SERIALIZED(Ref<PressEventHandler>, RolePressHandler);
        SERIALIZED(Ref<Sprite>, OffenseTexture);
        SERIALIZED(Ref<Sprite>, DefenseTexture);
        SERIALIZED(Ref<Sprite>, HealthTexture);
        SERIALIZED(Ref<Sprite>, RecoveryTexture);
        SERIALIZED(Ref<Sprite>, CritChanceTexture);
        SERIALIZED(Ref<Sprite>, CritPowerTexture);
        /// Carried for the templates' sake; attack speed is not listed.
        SERIALIZED_OPTIONAL(Ref<Sprite>, AttackSpeedTexture);
        SERIALIZED(Ref<Sprite>, SpeedTexture);
        SERIALIZED(Ref<Sprite>, PotencyTexture);
        SERIALIZED(Ref<Sprite>, TenacityTexture);
        SERIALIZED(Ref<Sprite>, AccuracyTexture);
        SERIALIZED(Ref<Sprite>, EvasionTexture);
    };

    /// An owned unit, as the server last sent it.
    void SetUnit(const Serverproto::Unit& unit);
    /// A unit that is not owned: its base stats at level 1.
    void SetUnit(const Gamedata::Unit* unitDef);

    uint64_t UnitDefinitionId() const { return _unitDefinitionId; }
    const std::array<UnitStatListItem::DData, STAT_COUNT>& Stats() const { return _stats; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void SetCommon(const Gamedata::Unit* unitDef, const Serverproto::Unit* unit);
    void BindRow(const Ref<UnitStatListItem>& row, int index);
    void InitializeRow(const Ref<UnitStatListItem>& row);
    void RolePressed();

    Inject<GamedataDomainController> _gamedataDC{this};
    std::array<UnitStatListItem::DData, STAT_COUNT> _stats;
    uint64_t _unitDefinitionId = 0;
};

}  // namespace Taviolo
