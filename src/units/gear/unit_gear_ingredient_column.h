/*
 * Declares a column whose fixed set of rows is reused for whichever item's recipe it shows.
 * Initialize builds the rows, so it has to run before data or layout is set. After that the root
 * item and ingredients come first, then the layout, and the notch last.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/image.h"
#include "framework/controls/cost_button.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

class TelemetryTranslator;
class UnitGearIngredientItem;

/// One column of a gear's recipe tree: the ingredients of one item, the connector from the row chosen in
/// the column before, and the craft button of that item.
class UnitGearIngredientColumn final : public Component {
public:
    // Both the size of the row pool and the count at which GetHeight changes to the small row
    // size.
    static constexpr int MAX_INGREDIENTS = 6;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int columnIndex,
                    uint64_t craftCurrencyId);
    void Shutdown();
    void TickUpdate();

    // Only the pointer is kept, so the record must stay alive while the column uses it. With null,
    // craft clicks and conversion logs are dropped.
    void SetColumnRootItem(const Gamedata::InventoryItem* item) { _rootItem = item; }
    // Used only as the name of the conversion event; the craft action does not carry it.
    void SetUnit(uint64_t unitId) { _unitId = unitId; }
    void SetIngredientData(int index, const Gamedata::InventoryItem* item, int64_t ownedCount,
                           int64_t requiredCount, bool hasRecipe, bool canCraft, bool canCraftRequired);
    /// `previousColumnSelectedItemIndex` is where the arrow from the column before comes in.
    void SetIngredientTreeLayout(int totalIngredientCount, int selectedIngredientIndex,
                                 int previousColumnSelectedItemIndex);
    // Takes effect at once and is independent of the row layout, apart from the button's position.
    void SetCraftState(uint64_t craftCurrencyCost, bool canCraft, bool showCraftButton);
    void ShowSelectedIngredientNotch();
    void PlayCraftGearAnimation(float scale, float duration, float elasticity);
    void RefreshRequestButtonAndTimer();
    const Ref<CostButton>& CraftButton() const { return _craftButton; }
    const Ref<RawImage>& CraftCostImage() const { return _craftButton->CostImage(); }
    float GetHeight(int numIngredients) const;
    // Returns the whole pool, so rows past the current ingredient count are included, inactive and
    // perhaps still holding an earlier item.
    const std::vector<Ref<UnitGearIngredientItem>>& Rows() const { return _rows; }

private:
    void CraftClicked();
    void InsufficientResult(const Ref<CostController::InsufficientContext>& context);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<CostController> _costController;
    Ref<TelemetryTranslator> _telemetryTranslator;
    std::vector<Ref<UnitGearIngredientItem>> _rows;
    const Gamedata::InventoryItem* _rootItem = nullptr;
    uint64_t _craftCurrencyId = 0;
    uint64_t _unitId = 0;

    SERIALIZED(Ref<Taviolo::UnitGearIngredientItem>, _ingredientItemArchetype);
    SERIALIZED(Ref<CostButton>, _craftButton);
    SERIALIZED(Ref<Graphic>, _arrow);
    SERIALIZED(Ref<Graphic>, _line);
    SERIALIZED(Ref<Image>, _selectedLineFill);
    SERIALIZED(Color, _unselectedLineColor, 1, 1, 1, 0.3f);
    SERIALIZED(Color, _sufficientSelectedLineColor, 0.44f, 0.83f, 0.44f);
    SERIALIZED(Color, _insufficientSelectedLineColor, 1, 0.36f, 0.3f);
    SERIALIZED(Ref<RectTransform>, _currentSelectedIngredientContainer);
    SERIALIZED(float, _normalSize, 130.0f);
    SERIALIZED(float, _smallSize, 110.0f);
    SERIALIZED(float, _craftContainerPadding, 20.0f);
};

}  // namespace Taviolo
