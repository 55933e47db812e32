#pragma once

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/transition_context.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class SpellListItem;
class UnitListItem;
struct ACardProgressTracker;
struct AUnitCardProgressTracker;
struct DInventoryDeltaAction;

/// The home screen's hint at one unit or spell that is close to its next step: an unlock, a promotion, an
/// ability upgrade or a gear to equip. It goes to where that step is taken, or to where more of the material
/// is found.
class HomeCardPromotionButton final : public Component, public Handles<DInventoryDeltaAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// Null shows nothing new.
    void SetData(const Ref<ACardProgressTracker>& tracker);
    const Ref<ACardProgressTracker>& Tracker() const { return _tracker; }

private:
    void HandleDispatchAction(DInventoryDeltaAction action) override;
    void ShowPromotion(int64_t tokensOwned, int64_t tokensRequired, int64_t tokenCost, uint64_t materialId);
    void ShowUnitStep(const AUnitCardProgressTracker& tracker, int64_t count, const char* singularKey,
                      const char* pluralKey);
    void ShowTitle(const char* nowKey, const char* singularKey, const char* pluralKey, int64_t required,
                   const std::string& nowArgument);
    void Clicked();
    void GoClicked();
    void FindClicked();
    void EnterUnitDetails(uint64_t unitId);
    void EnterSpellUpgrade(uint64_t spellId);
    void Enter(Type state, const Ref<ITransitionContext>& context);

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Button>, _goButton);
    SERIALIZED(Ref<Button>, _findButton);
    SERIALIZED(Ref<Label>, _titleText);
    SERIALIZED(Ref<Label>, _progressText);
    SERIALIZED(Ref<RawImage>, _promoMaterialIcon);
    SERIALIZED(Ref<UnitListItem>, _unitListItem);
    SERIALIZED(Ref<SpellListItem>, _spellListItem);
    SERIALIZED(Ref<SceneObject>, _progressContainer);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<PlayerDomainController> _playerDc;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<SingleAssetRegistry> _singleAssetRegistry;
    const Gamedata::InventoryItem* _promoMaterial = nullptr;
    const Gamedata::Spell* _spell = nullptr;
    const Gamedata::Unit* _unit = nullptr;
    Ref<ACardProgressTracker> _tracker;
};

}  // namespace Taviolo
