// What the selected stone would do to the unit, and the buttons that make sense for it.

#include <array>

#include "engine/core/saturating.h"
#include "engine/ui/rect_transform.h"

#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "store/thaumar_stone/thaumar_stone_list_item.h"
#include "store/thaumar_stone/thaumar_stone_view.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {
namespace {

using Stat = UnitStatCalculator::StatType;

/// A change of a percent stat smaller than this is not shown.
constexpr float PERCENT_CHANGE_SHOWN = 0.001f;

// Null for no stone and for an item whose sub data is of another type, so callers test the result
// or wrap it in OrEmpty.
const Gamedata::ThaumarStoneSubData* SubDataOf(const Gamedata::InventoryItem* stone) {
    return stone != nullptr ? stone->SubData_as<Gamedata::ThaumarStoneSubData>() : nullptr;
}

// Corners 0 and 2 are diagonally opposite, so their midpoint is the centre wherever the pivot
// lies: (0, 0) and (4, 2) give (2, 1).
Vector3 CentreOf(const RectTransform& rect) {
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

const Gamedata::InventoryItem* ThaumarStoneView::SelectedStone() const {
    return _selectedStoneId != 0 ? _gamedataDC->GetInventoryItem(_selectedStoneId) : nullptr;
}

// Toggles: choosing the stone that is already selected clears the selection, and so does 0. The
// unit must have been set, since the steps below read it. The id is stored before them because
// labels, rows and buttons are all worked out from it.
void ThaumarStoneView::SelectStone(uint64_t stoneId) {
    _selectedStoneId = stoneId == _selectedStoneId ? 0 : stoneId;
    SetEquippedStatLabelColors();
    const bool raises = SetStatDeltas();
    // A stone that raises no stat is refused with a message. The unit's own stone is exempt, so it
    // stays selectable.
    if (_selectedStoneId != 0 && !raises && _selectedStoneId != _unit->thaumar_stone_id()) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("THAUMAR_STONE_NO_STAT_AFFECTED")});
        // This goes one level deep: the selected id differs from 0, so it becomes 0, the deltas
        // just shown are hidden again, and the test above cannot succeed a second time.
        SelectStone(0);
        return;
    }
    SerializedFields& fields = Fields();
    fields.SelectedContextContainer->SetActive(_selectedStoneId != 0);
    // Each bind compares its stone with the selected id, so the old row loses its highlight and
    // the new one gains it.
    fields.StonesScrollRect->BindAllListItemData();
    SetButtonStates();
    if (_selectedStoneId == 0) {
        return;
    }
    const Ref<Transform> panel = fields.SelectedContextContainer->GetTransform();
    panel->SetAsLastSibling();
    PlaceSelectedContextContainer();
    if (fields.SelectedContextContainerTween) {
        fields.SelectedContextContainerTween->Restart();
    }
}

void ThaumarStoneView::PlaceSelectedContextContainer() {
    SerializedFields& fields = Fields();
    const auto stones = List(OrEmpty(CurrentCollection()).Stones());
    int index = 0;
    for (size_t i = 0; i < stones.size(); ++i) {
        if (stones[i] == _selectedStoneId) {
            index = static_cast<int>(i);
            break;
        }
    }
    // The panel lives beside the list, so it follows the row by its place in the world, centre on centre.
    const Ref<WrappedScrollRectListItem> row = fields.StonesScrollRect->GetItem(index);
    // Without a row object the panel keeps its place. TickUpdate calls this again while the panel
    // is shown, so it catches up once there is one.
    if (!row) {
        return;
    }
    const Ref<Transform> panel = fields.SelectedContextContainer->GetTransform();
    const Ref<RectTransform> panelRect = fields.SelectedContextContainer->GetComponent<RectTransform>();
    // Moving by the difference leaves pivots out of it: with the row's centre at 300, the panel's
    // centre at 240 and its position at 200, the panel moves to 260 and its centre to 300.
    const Vector3 offset = CentreOf(*row->GetRectTransform()) - CentreOf(*panelRect);
    panel->SetPosition(panel->Position() + offset);
}

void ThaumarStoneView::SetEquippedStatLabelColors() {
    SerializedFields& fields = Fields();
    // The fitted stone's bonuses are coloured only while nothing is selected. With a selection
    // this is null, and each row goes back to the default colour.
    const Gamedata::ThaumarStoneSubData* equipped =
        _selectedStoneId == 0 && _unit->thaumar_stone_id() != 0 ? SubDataOf(EquippedStone()) : nullptr;
    const auto paint = [&](const StatRow& row, float (Gamedata::ThaumarStoneSubData::*bonus)() const) {
        const bool benefits = equipped != nullptr && (equipped->*bonus)() > 0.0f;
        const Color color = benefits ? fields.EquippedStatBonusColor : fields.DefaultStatColor;
        row.StatNameLabel->SetColor(color);
        row.CurrentValueLabel->SetColor(color);
    };
    using Sub = Gamedata::ThaumarStoneSubData;
    paint(fields.Offense, &Sub::Offense);
    paint(fields.Defense, &Sub::Defense);
    paint(fields.Health, &Sub::Health);
    paint(fields.Recovery, &Sub::Recovery);
    paint(fields.CritChance, &Sub::CritChance);
    paint(fields.CritPower, &Sub::CritPower);
    paint(fields.Speed, &Sub::Speed);
    paint(fields.Potency, &Sub::Potency);
    paint(fields.Tenacity, &Sub::Tenacity);
    paint(fields.Accuracy, &Sub::Accuracy);
    paint(fields.Evasion, &Sub::Evasion);
}

// Updates the new value of each stat row and returns true if at least one stat is higher with the
// selected stone than with no stone at all. With no selection it hides the new values and returns
// false.
bool ThaumarStoneView::SetStatDeltas() {
    SerializedFields& fields = Fields();
    const Gamedata::InventoryItem* stone = SelectedStone();
    const Serverproto::Unit& unit = *_unit;
    const auto whole = [&](Stat stat, auto current, const StatRow& row) {
        return UpdateStatLabelInt(stone, static_cast<int>(stat), static_cast<float>(current), row);
    };
    const auto percent = [&](Stat stat, float current, const StatRow& row) {
        return UpdateStatLabelPercent(stone, static_cast<int>(stat), current, row);
    };
    // Each call also updates its own label, so the results are gathered with |=, which runs them
    // all. A short-circuiting || would leave the later rows stale after the first rise.
    bool raises = false;
    raises |= whole(Stat::Offense, unit.offense(), fields.Offense);
    raises |= whole(Stat::Defense, unit.defense(), fields.Defense);
    raises |= whole(Stat::Health, unit.health(), fields.Health);
    raises |= whole(Stat::Recovery, unit.recovery(), fields.Recovery);
    raises |= percent(Stat::CritChance, unit.crit_chance(), fields.CritChance);
    raises |= percent(Stat::CritPower, unit.crit_power(), fields.CritPower);
    raises |= whole(Stat::Speed, unit.speed(), fields.Speed);
    raises |= percent(Stat::Potency, unit.potency(), fields.Potency);
    raises |= percent(Stat::Tenacity, unit.tenacity(), fields.Tenacity);
    raises |= percent(Stat::Accuracy, unit.accuracy(), fields.Accuracy);
    raises |= percent(Stat::Evasion, unit.evasion(), fields.Evasion);
    UpdatePowerLabel(stone);
    return raises;
}

bool ThaumarStoneView::UpdateStatLabelInt(const Gamedata::InventoryItem* stone, int type, float current,
                                          const StatRow& row) {
    const Ref<Label>& label = row.NewValueLabel;
    if (stone == nullptr) {
        label->GetSceneObject()->SetActive(false);
        return false;
    }
    const auto stat = static_cast<Stat>(type);
    // Two baselines are in play: the label compares with the unit's present value, the result with
    // no stone. If 110 is shown now, 106 comes with this stone and 100 without one, the label
    // reads 106 in the decrease colour, yet the result is true.
    const auto withStone =
        Engine::Saturating::Truncate<int64_t>(_unitStatCalculator->CalculateUnitStat(*_unit, stone, stat));
    const auto without =
        Engine::Saturating::Truncate<int64_t>(_unitStatCalculator->CalculateUnitStat(*_unit, nullptr, stat));
    const auto shown = static_cast<int64_t>(current);
    if (withStone == shown) {
        label->GetSceneObject()->SetActive(false);
    } else {
        TextUtil::SetNumber(label, withStone);
        const SerializedFields& fields = Fields();
        label->SetColor(withStone > shown ? fields.StatIncreaseColor : fields.StatDecreaseColor);
        label->GetSceneObject()->SetActive(true);
    }
    return withStone > without;
}

bool ThaumarStoneView::UpdateStatLabelPercent(const Gamedata::InventoryItem* stone, int type, float current,
                                              const StatRow& row) {
    const Ref<Label>& label = row.NewValueLabel;
    if (stone == nullptr) {
        label->GetSceneObject()->SetActive(false);
        return false;
    }
    const auto stat = static_cast<Stat>(type);
    const float value = _unitStatCalculator->CalculateUnitStat(*_unit, stone, stat);
    // Taken before the display threshold is applied, so a rise too small to be shown still counts.
    const bool raises = value > _unitStatCalculator->CalculateUnitStat(*_unit, nullptr, stat);
    const float change = value - current;
    // Squaring drops the sign, so one test covers rises and falls. From 0.25 to 0.26 the square is
    // 0.0001, above the limit of 0.000001, while 0.25 to 0.2505 stays hidden.
    const bool shown = change * change >= PERCENT_CHANGE_SHOWN * PERCENT_CHANGE_SHOWN;
    label->GetSceneObject()->SetActive(shown);
    if (shown) {
        label->SetText(Format("{0:P2}", value));
        const SerializedFields& fields = Fields();
        label->SetColor(current < value ? fields.StatIncreaseColor : fields.StatDecreaseColor);
    }
    return raises;
}

void ThaumarStoneView::UpdatePowerLabel(const Gamedata::InventoryItem* stone) {
    const Ref<Label>& label = Fields().UnitPower.NewValueLabel;
    if (stone == nullptr) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    const auto power = Saturating::Cast<int64_t>(_unit->power_rating());
    int64_t withStone = power;
    // The fitted stone's share comes off before the selected one's goes on: a rating of 1000 with
    // 50 fitted and 80 selected gives 1030. Selecting the fitted stone itself gives 1000 again,
    // and the label is hidden.
    if (_unit->thaumar_stone_id() != 0) {
        withStone -= static_cast<int64_t>(OrEmpty(SubDataOf(EquippedStone())).UnitPowerValue());
    }
    withStone += static_cast<int64_t>(OrEmpty(SubDataOf(stone)).UnitPowerValue());
    label->GetSceneObject()->SetActive(withStone != power);
    if (withStone != power) {
        TextUtil::SetNumber(label, withStone);
        const SerializedFields& fields = Fields();
        label->SetColor(withStone > power ? fields.StatIncreaseColor : fields.StatDecreaseColor);
    }
}

void ThaumarStoneView::SetButtonStates() {
    SerializedFields& fields = Fields();
    // With no stone selected all three count as met, so the requirement lines are hidden.
    bool levelOk = true;
    bool rarityOk = true;
    bool gearOk = true;
    const Gamedata::InventoryItem* stone = SelectedStone();
    if (stone != nullptr) {
        const Gamedata::ThaumarStoneSubData& sub = OrEmpty(SubDataOf(stone));
        levelOk = _unit->level() >= sub.RequiredUnitLevel();
        rarityOk = _unit->rarity() >= sub.RequiredUnitRarity();
        gearOk = _unit->gear_tier() >= sub.RequiredUnitGearTier();
        if (!levelOk) {
            fields.LevelRequirementLevel->SetText(
                _lm->Localize("THAUMAR_STONE_REQUIREMENT_LEVEL", sub.RequiredUnitLevel()));
        }
        if (!rarityOk) {
            fields.RarityRequirementLabel->SetText(
                _lm->Localize("THAUMAR_STONE_REQUIREMENT_RARITY", sub.RequiredUnitRarity()));
        }
        if (!gearOk) {
            fields.GearTierRequirementLabel->SetText(
                _lm->Localize("THAUMAR_STONE_REQUIREMENT_GEAR_TIER", sub.RequiredUnitGearTier()));
        }
    }
    fields.LevelRequirementLevel->GetSceneObject()->SetActive(!levelOk);
    fields.RarityRequirementLabel->GetSceneObject()->SetActive(!rarityOk);
    fields.GearTierRequirementLabel->GetSceneObject()->SetActive(!gearOk);
    const bool allOk = levelOk && rarityOk && gearOk;

    const uint64_t equipped = _unit->thaumar_stone_id();
    const bool owned = _selectedStoneId != 0 && _playerDC->GetItemCount(_selectedStoneId) >= 1;
    // Requirements play no part here. With stone 7 fitted and a held stone 9 selected that the
    // unit cannot use yet, Unequip is hidden as for any swap, allOk hides Swap, and a requirement
    // line tells why. If 9 is not held, Unequip stays.
    const bool swapCandidate = owned && equipped != 0 && _selectedStoneId != equipped;
    fields.EquipButton->GetSceneObject()->SetActive(allOk && equipped == 0 && owned);
    fields.UnequipButton->GetSceneObject()->SetActive(equipped != 0 && !swapCandidate);
    fields.SwapButton->GetSceneObject()->SetActive(allOk && swapCandidate);
    // A recipe without ingredients counts as none. Crafting and Find are opposites, so exactly one
    // of them is switched on, and with nothing selected it is Find.
    const bool hasRecipe =
        stone != nullptr && stone->Recipe() != nullptr && !List(stone->Recipe()->Ingredients()).empty();
    fields.CraftingButton->GetSceneObject()->SetActive(hasRecipe);
    fields.FindButton->GetSceneObject()->SetActive(!hasRecipe);
}

}  // namespace Taviolo
