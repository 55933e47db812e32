/*
 * Declares the energy popup's view and the action by which it reports taps. The view changes
 * nothing on the server: it reads the player's record and game data to draw itself, and the
 * controller answers its actions, then calls the setters again. The game data passed to the
 * setters is not kept, which is why they take it anew each time.
 */
#pragma once

#include <string>

#include "framework/controls/cost_button.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "social/club/widgets/club_support_request_button.h"

namespace Taviolo {

class CostController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

// Carries only the kind of tap; which energy it concerns is known to the controller from its
// context.
struct DEnergyRefreshViewAction {
    enum class Type { Refresh, Bonus, BonusGenerate, ShowVip };

    Type ActionType{};
};

/// Shows when the next energy comes, and every way to get more of it now.
class EnergyRefreshView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<CostButton>, PurchaseButton);
        SERIALIZED(Ref<Button>, MaxedButton);
        SERIALIZED(Ref<SceneObject>, MaxedContainer);
        SERIALIZED(Ref<RawImage>, EnergyImage);
        SERIALIZED(Ref<Label>, PurchasePromptLabel);
        SERIALIZED(Ref<Label>, PurchasesMaxedLabel);
        SERIALIZED(Ref<Label>, NextEnergyGenerateLabel);
        SERIALIZED(Ref<Label>, EnergyMaxedLabel);
        // Holds the generation display, hidden as a whole once the count reaches the level's cap.
        SERIALIZED(Ref<SceneObject>, EnergyGenerateParent);
        // Shown in turn with MaxedContainer: exactly one of the two is active after each refill
        // update.
        SERIALIZED(Ref<SceneObject>, ActionButtonContainer);
        SERIALIZED(Ref<Label>, EnergyGenerateLabel);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Taviolo::ClubSupportRequestButton>, ClubSupportRequestButton);
        // Active while at least one of the two video buttons is shown, even if it is greyed.
        SERIALIZED(Ref<SceneObject>, AdsContainer);
        SERIALIZED(Ref<Button>, BonusButton);
        SERIALIZED(Ref<Button>, BonusGenerateButton);
        SERIALIZED(Ref<SceneObject>, VipContainer);
        SERIALIZED(Ref<Button>, VipBonusRefreshButton);
        SERIALIZED(Ref<Label>, VipBonusRefreshPrompt);
    };

    using Energy = Gamedata::EnergyConstants;

    void SetData(const Energy& energy, const Gamedata::InventoryItem& item);
    void SetNextEnergyGenerateTimeUtc(DateTime nextGenerateTime, const Energy& energy,
                                      const Gamedata::InventoryItem& item);
    void SetClubSuppotRequestType(Serverproto::ClubSupportRequestType requestType);
    // Has to be set before the player can close the popup, as ClosePopupView calls it without a
    // check.
    void SetCloseHandler(Action closeCallback) { _closeCallback = std::move(closeCallback); }
    /// Lets the gain fly into the top bar.
    void CelebrateEnergyRefresh(const Serverproto::InventoryDelta& delta);
    void TickUpdate();
    void ClosePopupView() override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    // Looks up the tracker by _energyItemId, so it tells nothing of the right energy before
    // SetData.
    const Serverproto::PlayerEnergyTracker& Tracker() const;
    void UpdateBonusGenerateElements(const Energy& energy, const Gamedata::InventoryItem& item);
    void ShowRefreshOffer(const Energy& energy, int64_t count, uint32_t grantAmount);
    void ShowVipOffer();
    Action Sending(DEnergyRefreshViewAction::Type type);
    void HookVideoButton(const Ref<Button>& button, DEnergyRefreshViewAction::Type type,
                         const char* maxedKey);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};

    // Null until the asset has loaded; the controller ticks the view only once it has one.
    Ref<TimerLabel> _nextGenerateTimer;
    // Set by SetData and read by the tracker and VIP lookups, which take no id of their own.
    uint64_t _energyItemId = 0;
    /// Why no refill is offered, told when the greyed "Max" is tapped.
    std::string _maxedReasonKey = "ENERGY_MAXED";
    Action _closeCallback;
};

}  // namespace Taviolo
