/*
 * Holds the top bar's entry points and the state behind them. Callers choose the row's contents
 * with Configure, and the private handlers keep it current as actions arrive. The slot pool keeps
 * its size after loading, while _shownItemIds tells how much of it is in use. Pools, energy items
 * and the bag's sequence are empty or null until ViewAssetLoaded has run, so the public methods
 * that touch them need a loaded view.
 */
#pragma once

#include <set>
#include <vector>

#include "framework/badges/badge.h"
#include "framework/states/application_lifecycle_actions.h"
#include "framework/views/view.h"
#include "framework/widgets/particle_flyup.h"
#include "home/model/hud_actions.h"
#include "home/widgets/hud_item_component.h"
#include "home/widgets/title_tween.h"
#include "player/model/player_actions.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class ClubDomainController;
class EnergyGenerateController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// The top bar: its buttons, a row of item slots that follow the player's record, and the rewards that fly to
/// them.
class HudView final
    : public AView,
      public Handles<DPlayerChangeAction, DPlayerLevelUpAction, DInventoryDeltaProcessedAction,
                     DPlayerEnergyUpdateProcessedAction, DBonusEnergyGenerateBeginAction,
                     DApplicationFocusAction, DHudFlyupAction, DHudFlyupPosAction, DHudFlyupStopAction> {
public:
    /// What the row is laid out for. It has as many slots as there are fly-ups.
    static constexpr int MAX_HUD_ITEMS = 4;
    // Sizes both pools, because CreatePools grows them together. Raising it therefore also raises
    // the number of items that Configure can show.
    static constexpr int MAX_FLYUPS = 8;

    VIEW_FIELDS(AView) {
        SERIALIZED_OPTIONAL(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<Button>, BackButton);
        SERIALIZED(Ref<Button>, HomeButton);
        SERIALIZED(Ref<Button>, SettingsButton);
        // Becomes the first slot of the pool itself, besides being the pattern for the others.
        SERIALIZED(Ref<HudItemComponent>, HudItemComponentArchetype);
        SERIALIZED(Ref<SceneObject>, ParticleFlyupCanvasRoot);
        SERIALIZED(Ref<Tessark::UI::ParticleFlyup>, ParticleFlyup);
        /// The bag that slides in for rewards which no slot shows.
        SERIALIZED(Ref<RectTransform>, InventoryFlyupTweenRoot);
        // The point that particles aim at when no slot shows the item. The sequence moves
        // InventoryFlyupTweenRoot instead.
        SERIALIZED(Ref<RectTransform>, InventoryFlyupTarget);
        SERIALIZED(float, InventoryFlyupAppearDuration, 0.25f);
        // Seconds for which the bag rests in view between its two slides. A reward that arrives
        // after the slide-in makes this time start again.
        SERIALIZED(float, InventoryFlyupShowDuration, 1.4f);
        SERIALIZED(std::vector<TitleTween>, TitleTweens);
    };

    ViewDepth Depth() const override { return ViewDepth::Hud; }
    bool WillHandleBackButton() const override { return false; }

    void Configure(const DHudConfig& config);
    void StopAllFlyups();
    void PlayTitleAnimations();
    /// Shows the record's counts, caps and bonuses at once.
    void UpdatePlayerData();
    bool CanBePurchased(uint64_t itemId) const;
    // Equals the number of active slots, since an id is added only when an item takes a slot.
    int GetHudShownItemsCount() const { return static_cast<int>(_shownItemIds.size()); }

private:
    /// An item that has a flag of its own in a configuration.
    struct BuiltInItem {
        // Points to a member, not to a value: &DHudConfig::PvpCurrency, for example, is read from
        // whichever configuration is being applied.
        bool DHudConfig::* Flag;
        // Shared with the slot that shows the item and, for the two energies, with the members
        // below that name them.
        Ref<HudItemData> Data;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerEnergyUpdateProcessedAction action) override;
    void HandleDispatchAction(DBonusEnergyGenerateBeginAction action) override;
    void HandleDispatchAction(DApplicationFocusAction action) override;
    void HandleDispatchAction(DHudFlyupAction action) override;
    void HandleDispatchAction(DHudFlyupPosAction action) override;
    void HandleDispatchAction(DHudFlyupStopAction action) override;

    void CreatePools();
    void CreateBuiltInItems();
    Ref<HudItemData> AddBuiltInItem(bool DHudConfig::* flag, uint64_t itemId,
                                    Gamedata::InventoryItemType type, bool canBePurchased);
    bool IsUnlocked(const BuiltInItem& item) const;
    void FillCap(HudItemData& customItem) const;
    void Offer(const Ref<HudItemData>& data);
    /// The slots in use come first.
    std::span<const Ref<HudItemComponent>> ActiveSlots() const {
        // Valid only while there are no more ids than slots, which Offer ensures by refusing items
        // once the row is full.
        return {_slots.data(), _shownItemIds.size()};
    }
    Ref<HudItemComponent> FindActiveSlot(uint64_t itemId) const;

    void UpdateLabel(const Ref<HudItemComponent>& slot) const;
    void UpdateAllLabels(bool allowTally) const;
    void UpdateMaxEnergy();
    void UpdateBonusEnergyIndicators();

    void FlyUp(uint64_t itemId, int64_t count, Vector3 sourceScreenPos);
    void ShowInventoryTarget();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ClubDomainController> _clubDC{this};
    Inject<EnergyGenerateController> _energyGenerateController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<ABadgingController> _badgingController{this};
    // Used for icons of rewards that no slot shows, and unloaded when the flights are stopped or
    // the view shuts down.
    Inject<AssetRegistry> _flyupIconRegistry{this};

    // The order decides which slot is taken next, so entries must not be rearranged while items
    // are shown.
    std::vector<Ref<HudItemComponent>> _slots;
    std::vector<Ref<ParticleFlyup>> _flyups;
    Ref<Tween> _inventoryFlyupAppearSequence;
    /// In the order in which they take the slots.
    std::vector<BuiltInItem> _builtInItems;
    // This and the next member refer to entries of _builtInItems. They are set even if the energy
    // has no mapping; its id is then 0 and it gets no slot.
    Ref<HudItemData> _pveEnergy;
    Ref<HudItemData> _grandCampaignEnergy;
    // Serves two purposes: it turns away repeated items, and its size marks where the used slots
    // end. An id added or removed without the matching slot would break every slot look-up.
    std::set<uint64_t> _shownItemIds;
};

}  // namespace Taviolo
