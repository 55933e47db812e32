#pragma once

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Tessark {
class Badge;
class SingleAssetRegistry;
namespace UI {
class ButtonConfirmation;
class ButtonCooldown;
class CostButton;
class InteractableOverrideButton;
class LabelButton;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class CostController;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class StoreItemData;

/// The buy control of an offer wherever one is sold. Of its five buttons it shows the one that the offer
/// calls for: a price in a game currency, the platform's price, a free one, a video one or one that leads to
/// the store. While the offer's purchase limit runs, a countdown stands in for the button's captions. Every
/// tap goes to the owner's one callback.
class StoreItemBuyButtons final : public Component, public Loggable<LogCategory::Store> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Action buyClicked);
    void Shutdown();
    /// The owner calls it every frame.
    void TickUpdate();

    /// `isSrchomeScreen` is for the special-offer popup over the home screen alone.
    void ConfigureForItem(const StoreItemData& itemData, bool forceSuppressConfirmComponent,
                          bool isSrchomeScreen);
    void ConfigureForOfferWall();
    /// Without a cost item, the free button.
    void SetCost(uint64_t cost, const Gamedata::InventoryItem* costItem);
    /// Follows the call that chose the button.
    void SetPurchaseLimitElapsedTime(DateTime expiryUtc);
    void Hide();

    /// The currency that the shown price is in; 0 unless that is the shown button.
    uint64_t GetIngameCurrencyCostItemId() const;
    /// Makes a tap on a currency price buy at once, for a tutorial's single tap.
    Ref<RectTransform> GetActiveButtonForContextualMessagePointAt();
    const Ref<InteractableOverrideButton>& ActiveButton() const { return _activeButton; }

    void ClickedOnCooldown();

private:
    void SetActiveButton(const Ref<InteractableOverrideButton>& button, const Ref<ButtonCooldown>& cooldown);
    void ShowActiveButton();
    void ResetCooldown();
    void ShowCurrencyPrice(uint64_t amount, const Gamedata::InventoryItem& costItem);
    bool IsActive(const Ref<InteractableOverrideButton>& button) const;
    bool CanAfford(uint64_t itemId, uint64_t count) const;

    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<CostController> _costController;
    Ref<KelvoSdkController> _kelvoSdkController;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<SingleAssetRegistry> _iconRegistry;
    Action _buyClicked;

    /// What `ConfigureForItem` last showed; none after any other call.
    struct ShownPrice {
        uint64_t ItemId = 0;
        uint64_t CostItemId = 0;
        uint64_t CostAmount = 0;
        Ref<InteractableOverrideButton> Button;
        bool operator==(const ShownPrice&) const = default;
    };

    Ref<InteractableOverrideButton> _activeButton;
    Ref<ButtonCooldown> _activeButtonCooldown;
    ShownPrice _shownPrice;
    bool _forceSuppressConfirmComponent = false;
    bool _isItemLocked = false;

    SERIALIZED(Ref<CostButton>, _buyWithIngameCurrencyButton);
    SERIALIZED(Ref<ButtonConfirmation>, _buyWithIngameCurrencyConfirmation);
    SERIALIZED_OPTIONAL(Ref<ButtonCooldown>, _buyWithIngameCurrencyCooldown);
    SERIALIZED(Ref<LabelButton>, _buyWithRealCurrencyButton);
    SERIALIZED_OPTIONAL(Ref<ButtonCooldown>, _buyWithRealCurrencyCooldown);
    SERIALIZED(Ref<LabelButton>, _getButton);
    SERIALIZED_OPTIONAL(Ref<ButtonCooldown>, _getButtonCooldown);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<LabelButton>, _videoAdButton);
    SERIALIZED(Ref<Image>, _videoAdImage);
    SERIALIZED_OPTIONAL(Ref<ButtonCooldown>, _videoAdButtonCooldown);
    SERIALIZED_OPTIONAL(Ref<LabelButton>, _deepLinkToStoreButton);
};

}  // namespace Taviolo
