/*
 * Lets the player choose a target level on a slider, showing its cost and the stats it brings.
 * SetData takes a snapshot of the unit and the two balances, works out how far they reach and
 * places the slider; SliderChanged then repaints costs, stats and buttons for the chosen level.
 * TrainPressed reads the slider again and either dispatches the training or opens the insufficient
 * funds message. Celebrate swaps the slider for the new level and power. The training table is
 * fetched when the asset loads, so SetData must come after that.
 */
#include "units/training/unit_training_view.h"

#include <algorithm>
#include <utility>

#include "engine/core/saturating.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/services/hud_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/model/unit_details_actions.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {

REGISTER_VIEW(UnitTrainingView);

namespace {
using Stat = UnitStatCalculator::StatType;
}

void UnitTrainingView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.TrainButton->Clicked.Add({this, &UnitTrainingView::TrainPressed});
    fields.ContinueButton->Clicked.Add({this, &UnitTrainingView::ContinuePressed});
    // The tap only moves the slider to the last level the balances pay for; costs, stats and
    // buttons follow through SliderChanged. Without a cap it does nothing.
    fields.CappedByCurrencyButton->Clicked.Add({this, [this] {
                                                    if (_cappedLevel != NO_CAP) {
                                                        Fields().LevelSlider->SetValue(
                                                            static_cast<float>(_cappedLevel));
                                                    }
                                                }});
    fields.LevelSlider->Initialize(WidgetDependencies());
    fields.LevelSlider->SetValueChangedCallback({this, &UnitTrainingView::SliderChanged});
    fields.LevelSlider->SetMaximumTappedCallback({Weak{this}, &UnitTrainingView::MaximumTapped});
    fields.NewPowerLabel->SetDuration(fields.PowerTallyDuration);
    // Read before any shortage has recoloured the label, because SliderChanged restores this
    // colour to both cost labels. Read later, it could be the shortage colour.
    _defaultCostColor = fields.CurrencyCostLabel->GetColor();
    _trainingTable = _gamedataDC->GetUnitTrainingTable();
    const Gamedata::UnitTrainingTable& table = OrEmpty(_trainingTable);
    const auto iconOf = [this](uint64_t itemId) {
        return Str(OrEmpty(_gamedataDC->GetInventoryItem(itemId, false)).Icon());
    };
    AssetUtil::LoadTextureAssetIntoRawImage(iconOf(table.TrainingCurrencyItem()), _assetRegistry,
                                            fields.UnitTrainingCurrencyIcon);
    AssetUtil::LoadTextureAssetIntoRawImage(iconOf(table.TrainingMaterial()), _assetRegistry,
                                            fields.UnitTrainingMatIcon);
}

void UnitTrainingView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.TrainButton->Clicked.Clear();
    fields.ContinueButton->Clicked.Clear();
    fields.CappedByCurrencyButton->Clicked.Clear();
    fields.LevelSlider->Shutdown();
    APopupView::ViewShuttingDown();
}

// A recipe's index is the level it leads to, so 86 entries make 85 the last level, and a player at
// level 40 is held to 40. An empty table gives 0: without the max, the -1 would become a huge
// unsigned number in the comparison. Comparing as uint64_t cuts a large player level down before
// it is cast to 32 bits.
int32_t UnitTrainingView::MaxLevel() const {
    const auto recipes = List(OrEmpty(_trainingTable).LevelRecipe());
    const int32_t lastLevel = std::max(static_cast<int32_t>(recipes.size()) - 1, 0);
    return static_cast<int32_t>(std::min<uint64_t>(_playerDC->Record().level(), lastLevel));
}

// Adds up the steps above the current level, up to and including the target: from 10 to 13 it
// takes recipes 11, 12 and 13. A target at or below the current level adds nothing, and neither do
// levels past the table's end.
UnitTrainingView::Costs UnitTrainingView::CostsUpTo(int32_t level) const {
    const auto recipes = List(OrEmpty(_trainingTable).LevelRecipe());
    Costs costs;
    for (int32_t next = _currentLevel + 1; next <= level && next < static_cast<int32_t>(recipes.size());
         ++next) {
        const Gamedata::UnitTrainingRecipe& recipe = OrEmpty(recipes[next]);
        costs.Material += recipe.XpAmount();
        costs.Currency += recipe.CurrencyCost();
    }
    return costs;
}

void UnitTrainingView::SetData(uint64_t unitId) {
    SerializedFields& fields = Fields();
    // The popup is filled more than once, so the cap and the celebration of an earlier fill are
    // cleared before anything else.
    _cappedLevel = NO_CAP;
    _hasCelebrated = false;
    fields.CelebrationContainerParent->SetActive(false);
    fields.SliderContainerParent->SetActive(true);

    _unit = _playerDC->GetUnit(unitId);
    // Stopping here leaves _unit null, on which SliderChanged, TrainPressed and Celebrate return
    // at once.
    if (!_unit) {
        return;
    }
    _currentLevel = static_cast<int32_t>(_unit->level());
    TextUtil::SetNumber(fields.OldOffenseLabel, _unit->offense());
    TextUtil::SetNumber(fields.OldDefenseLabel, _unit->defense());
    TextUtil::SetNumber(fields.OldHealthLabel, _unit->health());
    TextUtil::SetNumber(fields.OldPowerLabel, _unit->power_rating());

    const Gamedata::UnitTrainingTable& table = OrEmpty(_trainingTable);
    _materialBalance = _playerDC->GetItemCount(table.TrainingMaterial());
    _currencyBalance = _playerDC->GetItemCount(table.TrainingCurrencyItem());

    const auto recipes = List(table.LevelRecipe());
    const int32_t lastLevel = std::max(static_cast<int32_t>(recipes.size()) - 1, 0);
    const int32_t maxLevel = MaxLevel();
    int32_t affordable = _currentLevel;
    uint64_t material = 0;
    uint64_t currency = 0;
    // Buys one level after another with running totals until a step is too dear or the table ends.
    // At level 10 with 250 material, enough currency and steps of 100, the totals are 100, 200 and
    // 300; the third exceeds 250, so 12 is the level reached.
    for (int32_t next = _currentLevel + 1;; ++next) {
        // The balances outlast the table, so no cap is set. A unit already at the last level ends
        // here on the first pass.
        if (next >= static_cast<int32_t>(recipes.size())) {
            affordable = lastLevel;
            break;
        }
        const Gamedata::UnitTrainingRecipe& recipe = OrEmpty(recipes[next]);
        material += recipe.XpAmount();
        currency += recipe.CurrencyCost();
        // The totals are unsigned, so a negative balance is raised to 0 first; cast as it is, it
        // would become a huge amount that pays for everything.
        if (material > static_cast<uint64_t>(std::max<int64_t>(_materialBalance, 0)) ||
            currency > static_cast<uint64_t>(std::max<int64_t>(_currencyBalance, 0))) {
            affordable = next - 1;
            // A cap is recorded only when the balances stop the player before the slider's end
            // does. With a maximum of 12 and balances that reach 15, the slider ends at 12 anyway
            // and needs no mark.
            if (affordable < maxLevel) {
                _cappedLevel = affordable;
            }
            break;
        }
    }

    // A cap at the current level means that not even one step is paid for. The mark would have no
    // level to offer and is hidden, but the slider still gets its capped colour below.
    const bool showCap = _cappedLevel != NO_CAP && _cappedLevel != _currentLevel;
    fields.CappedByCurrencyContainer->GetSceneObject()->SetActive(showCap);
    if (_cappedLevel != NO_CAP) {
        const int32_t span = maxLevel - _currentLevel;
        // The cap's place along the slider: from level 10 to 20, a cap at 12 gives 0.2. A span of
        // 0 would divide by zero and counts as 0.
        const float fraction =
            span > 0 ? static_cast<float>(_cappedLevel - _currentLevel) / static_cast<float>(span) : 0;
        // Keeps the mark off the ends: with a minimum anchor of 0.1, a fraction of 0 becomes 0.1
        // and 0.97 becomes 0.9. The minimum must not exceed 0.5, since std::clamp requires its
        // lower bound to be no greater than the upper.
        const float anchor =
            std::clamp(fraction, fields.CappedByCurrencyMinAnchor, 1 - fields.CappedByCurrencyMinAnchor);
        RectTransform& container = *fields.CappedByCurrencyContainer;
        // Both anchors get the same x, which pins the mark to a fraction of the parent's width
        // whatever that width is. The x offset is zeroed so that it adds nothing to this; the
        // vertical layout is kept.
        container.SetAnchors({anchor, container.AnchorMin().y}, {anchor, container.AnchorMax().y});
        container.SetAnchoredPosition({0, container.AnchoredPosition().y});
        fields.CappedByCurrencyLabel->SetText(_lm->Localize("UNIT_TRAINING_MAX", _cappedLevel));
        fields.LevelSlider->SetCappedColorData(SliderEx::DCappedColorData{
            static_cast<float>(_cappedLevel), fields.InsufficientCurrencyLabelColor});
    } else {
        fields.LevelSlider->SetCappedColorData(std::nullopt);
    }

    SliderEx& slider = *fields.LevelSlider;
    slider.SetMinValue(static_cast<float>(_currentLevel));
    slider.SetMaxValue(static_cast<float>(maxLevel));
    // Starts at the highest level paid for, but at least one step up, so the price of the next
    // level shows even when it is out of reach. From level 10 with a maximum of 20, a reach of 12
    // starts at 12 and a reach of 10 at 11; with a maximum of 10 it stays at 10.
    const int32_t start = std::min(maxLevel, std::max(affordable, _currentLevel + 1));
    slider.SetValue(static_cast<float>(start));
    // Called directly, so that the labels are repainted for the new unit and balances even if the
    // slider's value is the same as before.
    SliderChanged(slider.Value());
}

void UnitTrainingView::SliderChanged(float value) {
    if (!_unit) {
        return;
    }
    SerializedFields& fields = Fields();
    // The fraction is dropped, so 12.9 counts as 12. TrainPressed casts the same way, which keeps
    // the level sent equal to the one priced here.
    const auto level = static_cast<int32_t>(value);
    const Costs costs = CostsUpTo(level);
    TextUtil::SetNumber(fields.TrainingMatCostLabel, costs.Material);
    TextUtil::SetNumber(fields.CurrencyCostLabel, costs.Currency);
    const bool materialShort = _materialBalance < static_cast<int64_t>(costs.Material);
    const bool currencyShort = _currencyBalance < static_cast<int64_t>(costs.Currency);
    fields.TrainingMatCostLabel->SetColor(materialShort ? fields.InsufficientCurrencyLabelColor
                                                        : _defaultCostColor);
    fields.CurrencyCostLabel->SetColor(currencyShort ? fields.InsufficientCurrencyLabelColor
                                                     : _defaultCostColor);

    const Gamedata::Constants* constants = &_gamedataDC->Constants();
    const bool materialBuyable = GemToCurrencyConversionUtility::GetCanConvert(
        constants, _gamedataDC->GetInventoryItem(OrEmpty(_trainingTable).TrainingMaterial(), false));
    const bool currencyBuyable = GemToCurrencyConversionUtility::GetCanConvert(
        constants, _gamedataDC->GetInventoryItem(_gamedataDC->CurrencyIds().Grind(), false));
    // A shortage does not by itself disable the button: where conversion is possible the tap is
    // let through, and TrainPressed opens the insufficient funds message instead of training.
    fields.TrainButton->SetInteractable(level != _currentLevel && (!materialShort || materialBuyable) &&
                                        (!currencyShort || currencyBuyable));

    SetNewStat(fields.NewOffenseLabel, fields.OffenseCarat, level, static_cast<int>(Stat::Offense),
               _unit->offense());
    SetNewStat(fields.NewDefenseLabel, fields.DefenseCarat, level, static_cast<int>(Stat::Defense),
               _unit->defense());
    SetNewStat(fields.NewHealthLabel, fields.HealthCarat, level, static_cast<int>(Stat::Health),
               _unit->health());

    // The cap's mark moves the slider to the level paid for: standing there already, it takes no tap.
    fields.CappedByCurrencyButton->SetEnabled(level != _cappedLevel);

    // At the slider's lower end there is nothing to train, so the current level container takes
    // the place of the button.
    const bool atMinimum = level == static_cast<int32_t>(fields.LevelSlider->MinValue());
    fields.CurrentLevelContainer->SetActive(atMinimum);
    fields.TrainButton->GetSceneObject()->SetActive(!atMinimum);
}

void UnitTrainingView::MaximumTapped() {
    const auto recipes = List(OrEmpty(_trainingTable).LevelRecipe());
    const int32_t lastLevel = std::max(static_cast<int32_t>(recipes.size()) - 1, 0);
    // With a last level of 85, a player at level 40 is told that the player level is the limit; at
    // 85 or above the unit's own maximum is named.
    const char* key = MaxLevel() < lastLevel ? "UNIT_TRAINING_STATUS_CAPPED_AT_PLAYER_LEVEL"
                                             : "UNIT_TRAINING_STATUS_UNIT_MAX_LEVEL";
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Negative});
}

void UnitTrainingView::SetNewStat(const Ref<Label>& label, const Ref<Image>& carat, int32_t level, int stat,
                                  uint64_t current) {
    // A stat of the data past every integer is shown at the end of the range, never cast past it.
    const auto value = Engine::Saturating::Truncate<int64_t>(
        _unitStatCalculator->CalculateUnitStat(*_unit, level, static_cast<Stat>(stat)));
    TextUtil::SetNumber(label, value);
    // std::cmp_not_equal compares a signed and an unsigned number by their true values; a plain
    // comparison would first turn a value of -1 into 18446744073709551615. An unchanged stat hides
    // both its label and its carat.
    const bool differs = std::cmp_not_equal(value, current);
    label->GetSceneObject()->SetActive(differs);
    carat->GetSceneObject()->SetActive(differs);
}

void UnitTrainingView::TrainPressed() {
    if (!_unit) {
        return;
    }
    const auto level = static_cast<int32_t>(Fields().LevelSlider->Value());
    // Stored in a field because InsufficientFundsResult logs it once the conversion is over. Held
    // at 0 before the cast to unsigned.
    _levelToTrain = static_cast<uint64_t>(std::max(level, 0));
    if (level <= _currentLevel) {
        return;
    }
    const Costs costs = CostsUpTo(level);
    const Gamedata::UnitTrainingTable& table = OrEmpty(_trainingTable);
    const CostController::ResultCallback result{this, &UnitTrainingView::InsufficientFundsResult};
    // Only one shortage is raised per tap, the currency's first. If both are short, the material's
    // message comes with a later tap, after the currency has been made up. The full cost is
    // passed, not the missing part.
    if (_currencyBalance < static_cast<int64_t>(costs.Currency)) {
        _costController->ShowInsufficientFundsMessage(table.TrainingCurrencyItem(), costs.Currency, result);
    } else if (_materialBalance < static_cast<int64_t>(costs.Material)) {
        _costController->ShowInsufficientFundsMessage(table.TrainingMaterial(), costs.Material, result);
    } else {
        _dispatchSystem->Dispatch(DUnitTrainingViewAction{_levelToTrain});
    }
}

/// The popup does not train by itself after a conversion: the purchase's success fills it again.
void UnitTrainingView::InsufficientFundsResult(const Ref<CostController::InsufficientContext>& context) {
    const auto converted = Cast<CostController::GemsConvertedContext>(context);
    // A result of another kind casts to null and logs nothing. The reference id below comes from
    // the conversion, which ties this event to it.
    if (!converted || !_unit) {
        return;
    }
    const std::string unitId = std::to_string(_unit->definition_id());
    AnalyticsData data;
    data["ITEM"] = unitId;
    data["ITEM_CATEGORY"] = std::string("Character");
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = converted->AnalyticsReferenceId,
                                                      .Name = unitId,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_TRAIN",
                                                      .St3 = "CONVERT",
                                                      .Val = static_cast<int64_t>(_levelToTrain),
                                                      .Data = std::move(data)});
}

void UnitTrainingView::Celebrate() {
    if (!_unit) {
        return;
    }
    SerializedFields& fields = Fields();
    _hudController->Show(false);
    // Tells the controller on closing to show the top bar again, which was hidden just above.
    _hasCelebrated = true;
    // Read before _unit is replaced by the fresh record, since the tally counts from the old power
    // to the new, say from 5000 to 5600. If the record is not found, both ends are the same.
    const uint64_t oldPower = _unit->power_rating();
    if (const Message<Serverproto::Unit> fresh = _playerDC->GetUnit(_unit->definition_id())) {
        _unit = fresh;
    }
    TextUtil::SetNumber(fields.OldPowerLabel, oldPower);
    fields.NewPowerLabel->SetDuration(fields.PowerTallyDuration);
    fields.NewPowerLabel->SetTallyValues(oldPower, _unit->power_rating());
    fields.NewPowerLabel->Tally();
    fields.CelebrationLevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", _unit->level()));
    fields.CelebrationContainerParent->SetActive(true);
    fields.SliderContainerParent->SetActive(false);
    // The animation may be unset; the celebration is then shown without it.
    if (fields.CelebrationAnimation) {
        fields.CelebrationAnimation->Play();
    }
}

void UnitTrainingView::ContinuePressed() {
    ClosePopupView();
}

}  // namespace Taviolo
