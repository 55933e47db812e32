#pragma once

#include "battle/hud/battle_unit_detail_popup_controller.h"
#include "battle/model/battle_buff_icon_ui_data.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// One effect on a unit: what it does, how long it lasts and how often it is stacked.
class BattleUnitDetailPopupEffectListItem final : public Component {
public:
    void Initialize(const Ref<LocalizationManager>& lm) { _lm = lm; }
    void SetIconData(const BattleBuffIconUiDatum& datum, bool isPermanent, uint32_t durationTurns,
                     uint32_t stackCount);

private:
    SERIALIZED(Ref<Image>, _icon);
    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Label>, _durationLabel);
    SERIALIZED(Ref<Label>, _countLabel);
    Ref<LocalizationManager> _lm;
};

/// A window at one side of the battle, with a unit's name and its effects.
class BattleUnitDetailPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<RectTransform>, RightSidePlacement);
        SERIALIZED(Ref<RectTransform>, LeftSidePlacement);
        SERIALIZED(Ref<RectTransform>, WindowRoot);
        SERIALIZED(Ref<CanvasGroup>, TweenRoot);
        SERIALIZED(Ref<Label>, UnitNameLabel);
        SERIALIZED(Ref<BattleBuffIconUiData>, BuffIconData);
        SERIALIZED(Ref<BattleUnitDetailPopupEffectListItem>, EffectListItem);
        SERIALIZED(Ref<ScrollView>, EffectScroll);
    };

    /// False when the unit has effects, but none that can be shown.
    bool ShowForUnit(const BattleUnit& unit, BattleUnitDetailPopupController::AnchorPos anchorPos);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    /// Gives the number of rows.
    size_t AddEffectRows(const BattleUnit& unit);
    void FitWindowToRows(const RectTransform& placement);

    Ref<TweenSequence> _popInSequence;
};

}  // namespace Taviolo
