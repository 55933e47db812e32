#pragma once

#include <string>

#include "battle/model/battle_records.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/util/archetype_copies.h"

namespace Tessark {
class DispatchSystem;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class BattleUnit;
class GamedataDomainController;

/// A unit's portrait in the turn order. It is dimmed unless it shows the unit's details.
class BattleTurnOrderUnitWidget final : public Component, public IComponentArchetypePooledItem {
public:
    void Initialize() override;
    void Reinitialize() override;
    void Shutdown() override;

    uint32_t UnitId() const { return _unitId; }
    uint32_t TurnOrder() const { return _turnOrder; }

    void SetData(uint32_t unitId, uint32_t turnOrder, std::string_view icon, Color borderColor);
    /// Fills the hidden details with the unit's and lays them out, once for each unit the widget is given, so
    /// that showing them on the unit's turn neither shapes text nor paints a picture.
    void MakeDetailReady(const BattleUnit& unit);
    void ShowDetail(const BattleUnit& unit);
    void PlayCurrentTurnTween(bool immediate);

private:
    void ClearIcon();
    void SetUnitIconGrayscale();
    void HandleClick();

    Inject<SingleAssetRegistry> _unitIconAssetRegistry{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GamedataDomainController> _gamedataDc{this};

    SERIALIZED(Ref<RawImage>, _unitIcon);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Image>, _border);
    SERIALIZED(Ref<RectTransform>, _tweenRoot);
    SERIALIZED(float, _tweenDuration, 0.3f);
    SERIALIZED(float, _tweenRotation, -10.0f);
    SERIALIZED(float, _tweenScale, 1.15f);
    SERIALIZED(Ref<SceneObject>, _detailsRoot);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _gearTierLabel);
    SERIALIZED(Ref<Label>, _starLabel);
    SERIALIZED(Color, _inactiveColor, Color::Gray());

    uint32_t _unitId = INVALID_BYTE_ID;
    /// The record of the unit whose details were made ready. Not its id: the engine gives a fallen unit's id
    /// to a later one.
    const BattleBootstrap::Unit* _detailedUnit = nullptr;
    uint32_t _turnOrder = 0;
    std::string _lastTexturePath;
    Ref<TweenSequence> _currentTurnSequence;
};

}  // namespace Taviolo
