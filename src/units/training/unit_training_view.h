#pragma once

#include <cstdint>
#include <limits>

#include "engine/animation/animation_player.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label_button.h"
#include "framework/controls/slider_ex.h"
#include "framework/popups/popup_view.h"
#include "framework/widgets/tally_label.h"
#include "player/services/cost_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class HudController;
class PlayerDomainController;
class UnitStatCalculator;

/// Picks the level to train a unit to, between its own and the player's, with the cost and the stats at that
/// level; then celebrates the new level and power.
class UnitTrainingView final : public APopupView {
public:
    /// What stands for a level that the balances do not cap.
    static constexpr int32_t NO_CAP = std::numeric_limits<int32_t>::max();

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<LabelButton>, TrainButton);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<SliderEx>, LevelSlider);
        SERIALIZED(Ref<Label>, TrainingMatCostLabel);
        SERIALIZED(Ref<Label>, CurrencyCostLabel);
        SERIALIZED(Ref<RawImage>, UnitTrainingMatIcon);
        SERIALIZED(Ref<RawImage>, UnitTrainingCurrencyIcon);
        SERIALIZED(Color, InsufficientCurrencyLabelColor, 1, 0.36f, 0.3f);
        SERIALIZED(Ref<SceneObject>, SliderContainerParent);
        SERIALIZED(Ref<SceneObject>, CelebrationContainerParent);
        SERIALIZED(Ref<Label>, CelebrationLevelLabel);
        SERIALIZED(float, PowerTallyDuration, 1.0f);
        SERIALIZED_OPTIONAL(Ref<AnimationPlayer>, CelebrationAnimation);
        SERIALIZED(Ref<RectTransform>, CappedByCurrencyContainer);
        SERIALIZED(Ref<Button>, CappedByCurrencyButton);
        SERIALIZED(Ref<Label>, CappedByCurrencyLabel);
        SERIALIZED(float, CappedByCurrencyMinAnchor, 0.06f);
        SERIALIZED(Ref<SceneObject>, CurrentLevelContainer);
        SERIALIZED(Ref<Label>, OldOffenseLabel);
        SERIALIZED(Ref<Label>, NewOffenseLabel);
        SERIALIZED(Ref<Image>, OffenseCarat);
        SERIALIZED(Ref<Label>, OldDefenseLabel);
        SERIALIZED(Ref<Label>, NewDefenseLabel);
        SERIALIZED(Ref<Image>, DefenseCarat);
        SERIALIZED(Ref<Label>, OldHealthLabel);
        SERIALIZED(Ref<Label>, NewHealthLabel);
        SERIALIZED(Ref<Image>, HealthCarat);
        SERIALIZED(Ref<Label>, OldPowerLabel);
        SERIALIZED(Ref<TallyLabelUnsigned>, NewPowerLabel);
    };

    void SetData(uint64_t unitId);
    void Celebrate();
    int32_t MinTrainableLevel() const { return _currentLevel + 1; }

    int32_t CappedLevel() const { return _cappedLevel; }
    bool HasCelebrated() const { return _hasCelebrated; }

private:
    struct Costs {
        uint64_t Material = 0;
        uint64_t Currency = 0;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    /// The highest level that may be chosen: the player's, unless the table ends sooner.
    int32_t MaxLevel() const;
    Costs CostsUpTo(int32_t level) const;
    void SliderChanged(float value);
    /// The step up is greyed at the top of the slider; a tap on it says what holds the level there.
    void MaximumTapped();
    void SetNewStat(const Ref<Label>& label, const Ref<Image>& carat, int32_t level, int stat,
                    uint64_t current);
    void TrainPressed();
    void InsufficientFundsResult(const Ref<CostController::InsufficientContext>& context);
    void ContinuePressed();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<UnitStatCalculator> _unitStatCalculator{this};
    Inject<HudController> _hudController{this};
    Inject<CostController> _costController{this};

    const Gamedata::UnitTrainingTable* _trainingTable = nullptr;
    Message<Serverproto::Unit> _unit;
    Color _defaultCostColor;
    int64_t _currencyBalance = 0;
    int64_t _materialBalance = 0;
    int32_t _currentLevel = 0;
    int32_t _cappedLevel = NO_CAP;
    uint64_t _levelToTrain = 0;
    bool _hasCelebrated = false;
};

}  // namespace Taviolo
