/*
 * Lays out and drives one recipe column from a pool of six rows, cloned once from an archetype and
 * then shown or hidden to fit. Rows have to be filled before the layout is set, since the
 * connector takes its colour from the selected row's data. Rows report their own taps; the craft
 * button instead goes through the cost controller and comes back here, ending in a dispatched
 * craft action or in a logged gem conversion.
 */
#include "units/gear/unit_gear_ingredient_column.h"

#include <algorithm>

#include "app/services/telemetry_translator.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/gear/unit_gear_ingredient_item.h"
#include "units/model/unit_gear_actions.h"

namespace Taviolo {

REGISTER_TYPE(UnitGearIngredientColumn);

void UnitGearIngredientColumn::Initialize(const Ref<WidgetDependencyContainer>& dependencies, int columnIndex,
                                          uint64_t craftCurrencyId) {
    _dispatchSystem = dependencies->DispatchSystem();
    _costController = dependencies->Resolve<CostController>();
    _telemetryTranslator = dependencies->Resolve<TelemetryTranslator>();
    _craftCurrencyId = craftCurrencyId;
    // The cost controller keeps callbacks bound to this column until Shutdown unregisters the
    // button.
    _costController->Register(_craftButton, {this, &UnitGearIngredientColumn::CraftClicked}, nullptr,
                              {this, &UnitGearIngredientColumn::InsufficientResult});
    _rows.clear();
    const Ref<SceneObject> archetype = _ingredientItemArchetype->GetSceneObject();
    // The archetype serves as row 0 and starts hidden; SetIngredientTreeLayout later activates as
    // many rows as the recipe needs.
    archetype->SetActive(false);
    _rows.push_back(_ingredientItemArchetype);
    const float height = _ingredientItemArchetype->GetComponent<RectTransform>()->Height();
    for (int i = 1; i < MAX_INGREDIENTS; ++i) {
        const Ref<UnitGearIngredientItem> row =
            Clone(_ingredientItemArchetype, archetype->GetTransform()->Parent());
        row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -(height * static_cast<float>(i))});
        _rows.push_back(row);
    }
    // The clones are all made before this loop, so none is copied from a row that this call has
    // already given its handlers.
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->Initialize(dependencies, columnIndex);
    }
}

void UnitGearIngredientColumn::Shutdown() {
    // A null cost controller means Initialize has not run or Shutdown already has, so there is no
    // registration to remove.
    if (_costController) {
        _costController->Unregister(_craftButton);
    }
    _costController = nullptr;
    _dispatchSystem = nullptr;
    _telemetryTranslator = nullptr;
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->Shutdown();
    }
}

void UnitGearIngredientColumn::TickUpdate() {
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->TickUpdate();
    }
}

void UnitGearIngredientColumn::SetIngredientData(int index, const Gamedata::InventoryItem* item,
                                                 int64_t ownedCount, int64_t requiredCount, bool hasRecipe,
                                                 bool canCraft, bool canCraftRequired) {
    // Covers an empty pool as well as a bad index: before Initialize even index 0 is logged and
    // dropped.
    if (index < 0 || index >= MAX_INGREDIENTS || index >= static_cast<int>(_rows.size())) {
        Log::Error(LogCategory::Ui, "Ingredient index: {0} beyond max range of {1}", index, MAX_INGREDIENTS);
        return;
    }
    _rows[index]->SetData(item, ownedCount, requiredCount, hasRecipe, canCraft, canCraftRequired);
}

// Only a full column uses the small size. With the default sizes six rows take 6 * 110 = 660,
// barely more than five at 5 * 130 = 650.
float UnitGearIngredientColumn::GetHeight(int numIngredients) const {
    return numIngredients == MAX_INGREDIENTS ? _smallSize : _normalSize;
}

// Places everything by row index, with y running downwards from 0. Call it after
// SetIngredientData, or the line colour comes from the rows' former counts.
void UnitGearIngredientColumn::SetIngredientTreeLayout(int rowCount, int selected, int previous) {
    const float size = GetHeight(rowCount);
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        const Ref<RectTransform> rect = _rows[i]->GetComponent<RectTransform>();
        rect->SetAnchoredPosition({0, -size * static_cast<float>(i)});
        rect->SetHeight(size);
        _rows[i]->GetSceneObject()->SetActive(i < rowCount);
    }
    const Ref<RectTransform> craft = _craftButton->GetRectTransform();
    craft->SetAnchoredPosition(
        {craft->AnchoredPosition().x, -size * static_cast<float>(rowCount) - _craftContainerPadding});

    const Ref<RectTransform> line = _line->GetRectTransform();
    const float lineWidth = line->Width();
    // The line spans the centres of the rows it joins, plus one line width for the half-width caps
    // at both ends. It reaches down to the arrow's row even when this column has fewer rows: 2
    // rows entered at index 3 give 3 row heights, not 1.
    line->SetHeight(size * static_cast<float>(std::max(rowCount - 1, previous)) + lineWidth);
    _currentSelectedIngredientContainer->SetHeight(_craftContainerPadding +
                                                   size * static_cast<float>(std::max(rowCount, previous)) +
                                                   _normalSize * 0.5f);
    const Ref<RectTransform> arrow = _arrow->GetRectTransform();
    arrow->SetAnchoredPosition(
        {arrow->AnchoredPosition().x, -size * static_cast<float>(previous) - size * 0.5f});

    // The fill runs from the arrow's row to the selected one. A column of one row entered at its top has
    // nothing to run along, and shows the cap alone.
    const bool fromTop = previous < rowCount - 1;
    // Keeps the division for the fill amount away from zero when a single row meets a line without
    // width.
    const float lineHeight = std::max(line->Height(), 1.0f);
    float fraction = 0.0f;
    // With 4 rows, the arrow at 0 and row 2 selected, the fill starts at the top and covers 2 / 3.
    // With 2 rows, the arrow at 3 and row 1 selected, it starts at the other end and covers (3 -
    // 1) / 3.
    if (fromTop && rowCount > 1) {
        fraction = static_cast<float>(selected) / static_cast<float>(rowCount - 1);
    } else if (!fromTop && previous > 0) {
        fraction = static_cast<float>(previous - selected) / static_cast<float>(previous);
    }
    _selectedLineFill->SetFillOrigin(fromTop ? 1 : 0);
    _selectedLineFill->SetFillAmount(lineWidth * 0.5f / lineHeight + fraction);

    // Stays in use when no valid row is selected, for example with an index of -1.
    Color color = _unselectedLineColor;
    if (selected >= 0 && selected < MAX_INGREDIENTS && selected < static_cast<int>(_rows.size())) {
        color = _rows[selected]->HasEnoughOfItem() ? _sufficientSelectedLineColor
                                                   : _insufficientSelectedLineColor;
    }
    _arrow->SetColor(color);
    _selectedLineFill->SetColor(color);
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        // Each row is told its state, so the row selected before is cleared in the same pass.
        _rows[i]->SelectItem(i == selected, i == selected ? color : _unselectedLineColor);
    }
}

// The container is shown and hidden together with the button, while `canCraft` only decides
// whether a visible button reacts.
void UnitGearIngredientColumn::SetCraftState(uint64_t craftCurrencyCost, bool canCraft,
                                             bool showCraftButton) {
    _craftButton->GetSceneObject()->SetActive(showCraftButton);
    _craftButton->SetInteractable(canCraft);
    _craftButton->SetCost(craftCurrencyCost, _craftCurrencyId);
    _currentSelectedIngredientContainer->GetSceneObject()->SetActive(showCraftButton);
}

// Filling a row hides its notch, so this has to follow both the data and the selection.
void UnitGearIngredientColumn::ShowSelectedIngredientNotch() {
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->TryShowSelectedIngredientNotch();
    }
}

void UnitGearIngredientColumn::PlayCraftGearAnimation(float scale, float duration, float elasticity) {
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->TryPlayCraftGearAnimation(scale, duration, elasticity);
    }
}

void UnitGearIngredientColumn::RefreshRequestButtonAndTimer() {
    for (const Ref<UnitGearIngredientItem>& row : _rows) {
        row->RefreshRequestButtonAndTimer();
    }
}

// Sends the column's root item, which is the thing being crafted, and not the ingredient selected
// in the column.
void UnitGearIngredientColumn::CraftClicked() {
    if (_dispatchSystem && _rootItem != nullptr) {
        _dispatchSystem->Dispatch(
            DUnitGearIngredientColumnAction{DUnitGearIngredientColumnAction::Type::Craft, _rootItem->Id()});
    }
}

void UnitGearIngredientColumn::InsufficientResult(const Ref<CostController::InsufficientContext>& context) {
    // Only a gem conversion is logged. A context of another type fails the cast and is dropped
    // without a message.
    const auto converted = Cast<CostController::GemsConvertedContext>(context);
    if (!converted || !_dispatchSystem || _rootItem == nullptr) {
        return;
    }
    AnalyticsData data;
    data["ITEM"] = _rootItem->Id();
    // The translator needs no check of its own, because it is set and cleared together with the
    // dispatch system tested above.
    data["ITEM_CATEGORY"] = _telemetryTranslator->TelemetryItemCategory(_rootItem->Id());
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = converted->AnalyticsReferenceId,
                                                      .Name = std::to_string(_unitId),
                                                      .St1 = "PROG",
                                                      .St2 = "CRAFTING",
                                                      .St3 = "CONVERT",
                                                      .Val = 0,
                                                      .Data = std::move(data)});
}

}  // namespace Taviolo
