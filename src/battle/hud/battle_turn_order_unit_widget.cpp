/*
 * Shows one unit as a portrait and plays the tween that marks it as the one on turn. SetData comes
 * first for a new unit: it undoes the former pose, hides the details and starts or reuses the
 * icon; MakeDetailReady and ShowDetail then fill and reveal the details. Whether the details are
 * active also decides the portrait's tint, so the order of these calls matters.
 */
#include "battle/hud/battle_turn_order_unit_widget.h"

#include "battle/hud/battle_turn_order_view.h"
#include "battle/stage/battle_unit.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(BattleTurnOrderUnitWidget);

void BattleTurnOrderUnitWidget::Initialize() {
    _button->Clicked.Add({this, &BattleTurnOrderUnitWidget::HandleClick});
    // Built once and replayed, so later changes to the serialized tween values have no effect.
    _currentTurnSequence = Tweens::Sequence(this)->Reusable()->Unscaled();
    const Quaternion tilt = Quaternion::AngleAxis(_tweenRotation, Vector3::Forward());
    _currentTurnSequence->Append(Tweens::LocalRotate(_tweenRoot, tilt, _tweenDuration))
        ->Join(Tweens::Scale(_tweenRoot, _tweenScale, _tweenDuration)->SetEase(Ease::OutBack));
}

void BattleTurnOrderUnitWidget::Reinitialize() {
    ClearIcon();
    _detailedUnit = nullptr;
    GetSceneObject()->SetActive(false);
}

void BattleTurnOrderUnitWidget::Shutdown() {
    _button->Clicked.Clear();
    ClearIcon();
    KillTween(_currentTurnSequence);
}

void BattleTurnOrderUnitWidget::SetData(uint32_t unitId, uint32_t turnOrder, std::string_view icon,
                                        Color borderColor) {
    _currentTurnSequence->Rewind();
    _tweenRoot->SetLocalRotation({});
    _tweenRoot->SetLocalScale(Vector3::One());
    GetSceneObject()->SetActive(true);
    // Comes before the icon branch, whose tint reads this state: a reused portrait goes back to
    // the inactive colour.
    _detailsRoot->SetActive(false);
    _unitId = unitId;
    _turnOrder = turnOrder;
    _border->SetColor(borderColor);
    if (icon.empty()) {
        ClearIcon();
    } else if (icon == _lastTexturePath) {
        SetUnitIconGrayscale();
    } else {
        // Stored before the load ends, so a second call with the same icon does not start another.
        _lastTexturePath = icon;
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _unitIconAssetRegistry, _unitIcon, 1.0f,
                                                {this, &BattleTurnOrderUnitWidget::SetUnitIconGrayscale});
    }
}

void BattleTurnOrderUnitWidget::MakeDetailReady(const BattleUnit& unit) {
    const BattleBootstrap::Unit& data = *unit.UnitData();
    // Stores the new record and compares it with the old in one step.
    if (std::exchange(_detailedUnit, &data) == &data) {
        return;
    }
    _levelLabel->SetText(_lm->Localize("BATTLE_UNIT_CARD_LEVEL_ABBREVIATED_FORMAT", data.level()));
    EngineUtil::SetActive(_gearTierLabel, data.gear_tier() != 0);
    if (data.gear_tier() != 0) {
        TextUtil::SetNumber(_gearTierLabel, data.gear_tier());
        _gearTierLabel->SetColor(_gamedataDc->GetGearTierColor(data.gear_tier()));
    }
    TextUtil::SetNumber(_starLabel, data.rarity());
    Graphic::MakeReadyWithin(*_detailsRoot);
}

void BattleTurnOrderUnitWidget::ShowDetail(const BattleUnit& unit) {
    MakeDetailReady(unit);
    _detailsRoot->SetActive(true);
    SetUnitIconGrayscale();
}

void BattleTurnOrderUnitWidget::PlayCurrentTurnTween(bool immediate) {
    if (immediate) {
        // Jumps to the final pose, for a queue shown again within the same turn.
        _currentTurnSequence->Seek(_currentTurnSequence->Duration());
    } else {
        _currentTurnSequence->Play();
    }
}

void BattleTurnOrderUnitWidget::ClearIcon() {
    _unitIcon->SetTexture(nullptr);
    _unitIcon->SetAlpha(0.0f);
    _unitIconAssetRegistry->Unload();
    // Makes the next SetData load even the same icon again.
    _lastTexturePath.clear();
}

void BattleTurnOrderUnitWidget::SetUnitIconGrayscale() {
    // An empty image must keep the zero alpha from ClearIcon, which a new colour would overwrite.
    if (_unitIcon->GetTexture()) {
        _unitIcon->SetColor(_detailsRoot->IsActiveSelf() ? Color::White() : _inactiveColor);
    }
}

void BattleTurnOrderUnitWidget::HandleClick() {
    _dispatch->Dispatch(DBattleTurnOrderWidgetAction{DBattleTurnOrderWidgetAction::Type::Clicked, this});
}

}  // namespace Taviolo
