#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"

namespace Tessark {
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class ClubServiceUtility;
class DeepLinkHandler;
class GamedataDomainController;
class InventoryItemDetailsView;
class PassportSeasonUtility;
class PlayerDomainController;
struct DClubItemRequestedAction;
struct DHomeClubDonationsResponse;
struct DInventoryItemDetailsViewAction;
struct DUnitGearUsedByAction;

/// The popup that tells what an item is, how many the player and the club hold, and where it is found and
/// used.
class InventoryItemDetailsController final
    : public APopupController,
      public Handles<DInventoryItemDetailsViewAction, DUnitGearUsedByAction, DClubItemRequestedAction,
                     DHomeClubDonationsResponse> {
public:
    struct Context : ITransitionContext {
        /// What choosing a unit in the list of those that use the gear does.
        enum class UnitGearUsedByAction { UnitDetails, Close };

        Context(uint64_t itemId, bool allowNavigateAway, uint64_t ignoreUnitUsedById = 0,
                UnitGearUsedByAction unitGearUsedByActionType = UnitGearUsedByAction::UnitDetails,
                bool isVipExclusive = false)
            : ItemId(itemId),
              AllowNavigateAway(allowNavigateAway),
              IgnoreUnitUsedById(ignoreUnitUsedById),
              UnitGearUsedByActionType(unitGearUsedByActionType),
              IsVipExclusive(isVipExclusive) {}

        uint64_t ItemId;
        /// Whether the popup may send the player to another screen.
        bool AllowNavigateAway;
        /// A unit left out of the gear's used-by list; 0 for none.
        uint64_t IgnoreUnitUsedById = 0;
        UnitGearUsedByAction UnitGearUsedByActionType = UnitGearUsedByAction::UnitDetails;
        bool IsVipExclusive = false;
        /// With `Close`, the screen that takes the unit chosen once the popup has closed.
        Ref<Object> UsedByOwner{};
    };

    /// The action that opens it for a tapped item.
    static DPopupRequestAction Request(uint64_t itemId, bool allowNavigateAway, bool isVipExclusive = false) {
        const auto context = New<Context>(itemId, allowNavigateAway);
        context->IsVipExclusive = isVipExclusive;
        return {TypeOf<InventoryItemDetailsController>(), context};
    }

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DInventoryItemDetailsViewAction action) override;
    void HandleDispatchAction(DUnitGearUsedByAction action) override;
    void HandleDispatchAction(DClubItemRequestedAction action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;

    void Go();
    void Request();
    void EnterUnitDetails(uint64_t unitId);
    Ref<InventoryItemDetailsView> View() const;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Ref<Context> _context;
    const Gamedata::InventoryItem* _item = nullptr;
};

}  // namespace Taviolo
