#pragma once

#include <vector>

#include "app/kit/tooltip_actions.h"
#include "battle/hud/battle_hand_actions.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/views/view.h"
#include "units/widgets/ability_card_widget.h"

namespace Taviolo {

class AbilityDescriptionFormatUtil;
class BattleAbilityCardData;
struct DHideAurasAction;

/// Explains a card, an aura or a battle choice for as long as the player holds a finger on it.
class BattleAbilityTooltipView final
    : public AStandardView,
      public Handles<DShowAuraAction, DHideAurasAction, DShowBattleChoiceIconAction, DTooltipOffsetAction,
                     DBattleUnitsControllerAction, DAbilityCardIconLoadedAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<RectTransform>, SafeArea);
        SERIALIZED(Ref<CanvasGroup>, TweenRoot);
        SERIALIZED(Ref<RectTransform>, AbilityTooltipRoot);
        SERIALIZED(Ref<AbilityCardWidget>, AbilityCard);
        SERIALIZED(Ref<Label>, AbilityNameLabel);
        SERIALIZED(Ref<Label>, AbilityDescriptionLabel);
        /// Between the panel and what was pressed.
        SERIALIZED(float, OuterPadding, 30.0f);
    };

    void TickUpdate();
    void ShowTooltip(const Ref<BattleAbilityCardWidget>& card);

private:
    /// How much of the top of the screen one source wants kept free.
    struct SafeAreaOffset {
        float TopOffset = 0.0f;
        Weak<Object> Source;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    void HandleDispatchAction(DShowAuraAction action) override;
    void HandleDispatchAction(DHideAurasAction action) override;
    void HandleDispatchAction(DShowBattleChoiceIconAction action) override;
    void HandleDispatchAction(DTooltipOffsetAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DAbilityCardIconLoadedAction action) override;

    void SetAbility(const BattleAbilityCardData& card);
    void SetBadge(std::string_view iconPath, std::string_view nameKey);
    std::string DescribeChoice(const DShowBattleChoiceIconAction& choice);
    void ShowAtLocation(const RectTransform& anchor);
    Vector3 PanelCentreBeside(const RectTransform& anchor) const;

    Inject<AbilityDescriptionFormatUtil> _descFormatUtil{this};

    /// Null for an aura or a choice.
    Ref<BattleAbilityCardData> _data;
    Ref<TweenSequence> _popInSequence;
    std::vector<SafeAreaOffset> _offsets;
};

}  // namespace Taviolo
