/*
 * Presents what a grant gave the player as a chain of animated stages, and holds the state that
 * carries it from one stage to the next. OpenPack receives the grant together with two store
 * items, and later progress arrives through dispatched actions, button clicks, the back button and
 * TickUpdate. Since those later entry points do not receive OpenPack's arguments, whatever they
 * need has to sit in members. The serialized fields supply the scene objects and timings, and they
 * do not exist until the view has them loaded.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/kit/sequences/view_sequencer_controller.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "player/model/item_actions.h"
#include "store/pack_opening/pack_opening_actions.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Engine {
class Camera;
class CanvasGroup;
class RawImage;
class TweenSequence;
}  // namespace Engine

namespace Tessark {
class IHapticController;
class Procrastinator;
class SingleAssetRegistry;
namespace UI {
class ParticleFlyup;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class HudItemComponent;
class ItemFindTracker;
class KelvoSdkController;
class PackOpeningCardWidget;
class PlayerDomainController;
class StoreDomainController;
class StoreItemBuyButtons;
class StoreItemData;

/// The reveal of a grant: the units it upgraded, the boosts of a booster bundle, its items as cards that the
/// player turns a group at a time, and a summary of all of it, from which the pack can be bought again.
/// Currencies fly from their cards to counters that slide in and count up.
class PackOpeningView final
    : public AStandardView,
      public Handles<DInventoryItemListItemAction, DViewSequencerEndAction, DPackOpeningCardAction,
                     DPackOpeningPromoMaterialFlyupAction, DPackOpeningHudItemFlyupAction> {
public:
    using InitialState = PackOpeningGameState::Context::InitialState;

    // The values count up from 0, so TOTAL_HYPER_DRIVE_REWARDS is 4, the number of kinds before it
    // and not a kind itself. A new kind has to go above it to keep that count right; anything
    // sized by it then has slots 0 to 3.
    enum class HyperDriveRewaredType {
        CAMPAIGN_PROGRESS,
        TOWER_PROGRESS,
        SUMMONER_PROGRESS,
        XP_MULTIPLIER,
        TOTAL_HYPER_DRIVE_REWARDS
    };

    /// Horizontal places of the ad chest's container.
    struct AdRewardContainerPos {
        SERIALIZED(float, Reveal, 0.0f);
        // With the default values the container's two places lie 720 - 0 = 720 units apart.
        SERIALIZED(float, Hide, 720.0f);
    };

    // UnitsUpgradedTitle is the one field declared optional, so code that uses it has to cope with
    // its absence.
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Button>, FastFowardButton);
        SERIALIZED(Ref<PackOpeningCardWidget>, Card);
        SERIALIZED(float, HelpingHandDelayS, 4.0f);
        SERIALIZED(Ref<Label>, PackGroupLabel);
        SERIALIZED(Ref<Transform>, CardsRoot);
        SERIALIZED(int, MaxCards, 5);
        SERIALIZED(float, MaxCardRotation, 20.0f);
        SERIALIZED(Vector3, CardArcOriginOffset);
        SERIALIZED(std::vector<Ref<HudItemComponent>>, HudItems);
        SERIALIZED(float, HudItemAppearDuration, 0.35f);
        SERIALIZED(float, HudItemAppearYOffset, 200.0f);
        SERIALIZED(float, HudItemStayDuration, 1.5f);
        // By default the delay and the tally add up to 0.5 + 1.0 = 1.5, the same as
        // HudItemStayDuration. The three are separate settings, so changing one does not adjust
        // the others.
        SERIALIZED(float, HudItemTallyStartDelay, 0.5f);
        SERIALIZED(float, HudItemTallyDuration, 1.0f);
        SERIALIZED(Ref<ParticleFlyup>, ParticleFlyup);
        SERIALIZED(Ref<SceneObject>, AllPackItemsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, AllPackItemsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, AllUnitsUpgradedScrollRect);
        /// What says, over the heroes' cards, that the grant raised them.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, UnitsUpgradedTitle);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<CanvasGroup>, ContinueButtonCanvasGroup);
        SERIALIZED(Ref<SceneObject>, BuyAgainContainer);
        SERIALIZED(Ref<StoreItemBuyButtons>, BuyAgainButtons);
        SERIALIZED(Ref<SceneObject>, HyperDriveRewards);
        SERIALIZED(float, AllItemsSequencerDelay, 0.15f);
        SERIALIZED(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<SceneObject>, ThaumarHands);
        SERIALIZED(Ref<ViewSequencer>, HandsIntroSequencer);
        SERIALIZED(Ref<ViewSequencer>, NextCardGroupSequencer);
        SERIALIZED(Ref<ViewSequencer>, ShowAllItemsSequencer);
        SERIALIZED(Ref<ViewSequencer>, ExitSequencer);
        SERIALIZED(Ref<RectTransform>, OpenAdChestContainer);
        SERIALIZED(Ref<StoreItemBuyButtons>, OpenAdChestButton);
        SERIALIZED(Ref<Button>, ShowAdChestDetails);
        SERIALIZED(Ref<RawImage>, AdChestImage);
        // The field has the same name as its type, which is why the type is written with the class
        // name in front.
        SERIALIZED(PackOpeningView::AdRewardContainerPos, AdRewardContainerPos);
        SERIALIZED(float, tweenDuration, 0.3f);
        SERIALIZED(Ref<Label>, StickerLabel);
        SERIALIZED(Ref<Label>, ProgressiveChestDescription);
        SERIALIZED(Ref<WrappedScrollRect>, HyperDriveRewardsScrollRect);
    };

    // The last two parameters have the same type, so swapping them still compiles: the item to buy
    // again comes first, the ad chest second.
    void OpenPack(const Message<Serverproto::InventoryDelta>& inventoryDelta, InitialState initialState,
                  const Ref<StoreItemData>& buyAgainItem, const Ref<StoreItemData>& adChest);
    void PlayExit();
    // Takes no elapsed time, so anything that counts down here has to get its time step from
    // elsewhere.
    void TickUpdate();
    /// False before the fields exist.
    bool AllPackItemsShown() const;
    bool HyperDriveRewardsShown() const;
    bool IsAdChestAvailable() const;

    // What a journey or a test may look at.
    const std::vector<Message<Serverproto::InventoryItem>>& CardItems() const { return _itemListForCards; }
    // Like the other list accessors, this returns a reference to the member and not a copy. It
    // shows later changes to the list and must not outlive the view.
    const std::vector<Message<Serverproto::InventoryItem>>& SummaryItems() const {
        return _itemListForSummary;
    }
    const std::vector<Ref<PackOpeningCardWidget>>& Cards() const { return _cards; }
    int CardsRevealed() const { return _cardsRevealed; }
    const std::vector<std::string>& HyperDriveLines() const { return _hyperDriveProgressionsText; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ProcessBackButton() override;

    // Each action type listed in Handles has its own overload here; a new action needs an entry in
    // both places.
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    // The view holds four sequencers but has this one handler for their end, so the handler must
    // work out which of them finished before it moves on.
    void HandleDispatchAction(DViewSequencerEndAction action) override;
    void HandleDispatchAction(DPackOpeningCardAction action) override;
    void HandleDispatchAction(DPackOpeningPromoMaterialFlyupAction action) override;
    void HandleDispatchAction(DPackOpeningHudItemFlyupAction action) override;

    void BuildHudTweens();
    void SpawnCards();
    void PlayPackIntro();
    void SetCardsRevealedCount();
    void ShowSummary(bool skipReveal);
    void SetUpBuyAgain();
    void SetUpAdChest(const Ref<TweenSequence>& sequence, float revealTime);
    /// Shows or hides the heroes that the grant raised, with their title.
    void ShowUnitsUpgradedList(bool shown);
    void InitHyperDriveRewards();
    void ShowHyperDriveRewards();
    void ShowUnitsUpgraded(float delay);
    void ShowNextCards();
    void MakeRoomForTheDeal();
    void ContinueClicked();
    void FastForwardClicked();
    void BuyAgainClicked();
    void OpenAdChest();
    void ShowAdChestDetailsClicked();
    // Both arguments are floats, so a swapped pair compiles without complaint; the duration comes
    // second.
    void SetAdContainerVisibilty(float width, float duration);
    /// Null without a player or without such an activity.
    const Serverproto::PlayerActivity* GetStoreChestPlayerActivity(uint64_t activityDefId) const;
    void ShowHelpingHand();

    void BindSummaryRow(const Ref<WrappedScrollRectListItem>& row, int index);
    // Receives no index, unlike BindSummaryRow, so anything that depends on which item the row
    // displays belongs in the bind method. The unit rows are split the same way, while the hyper
    // drive rows have only a bind method.
    void InitializeSummaryRow(const Ref<WrappedScrollRectListItem>& row);
    void BindUnitRow(const Ref<WrappedScrollRectListItem>& row, int index);
    void InitializeUnitRow(const Ref<WrappedScrollRectListItem>& row);
    void BindHyperDriveRow(const Ref<WrappedScrollRectListItem>& row, int index);

    // Each Inject receives this view while the view is still being constructed. Members are built
    // in declaration order, so the state declared further down has no values yet at that point.
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<ItemFindTracker> _itemFindTracker{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<ViewSequencerController> _sequencerController{this};
    Inject<IHapticController> _hapticController{this};
    Inject<SingleAssetRegistry> _singleAssetRegistry{this};
    Inject<Procrastinator> _procrastinator{this};

    InitialState _initialState = InitialState::Default;
    std::vector<Message<Serverproto::Unit>> _unitsUpgradesForSummary;
    std::vector<Message<Serverproto::InventoryItem>> _itemListForCards;
    // Kept apart from _itemListForCards, so an index into one list need not name the same item in
    // the other.
    std::vector<Message<Serverproto::InventoryItem>> _itemListForSummary;
    std::vector<Message<Serverproto::InventoryItemConversion>> _itemConversions;
    // Unsigned, so taking anything from 0 wraps to a huge index instead of going negative. Mind
    // this when comparing it with the signed MaxCards.
    size_t _nextCardPackItemIndex = 0;
    int _cardsRevealed = 0;
    std::vector<Ref<PackOpeningCardWidget>> _cards;
    std::vector<Ref<ParticleFlyup>> _particleFlyups;
    float _helpingHandCooldownS = 0.0f;
    // Reading a missing key with operator[] would insert it with a count of 0. Use find where an
    // item with no entry must differ from one with a count of zero.
    std::map<uint64_t, int64_t> _currentOwnedItemCounts;
    // Pairs each counter with its own sequence, in a fixed order; a counter is found by searching,
    // and nothing in the type prevents it from appearing twice.
    std::vector<std::pair<Ref<HudItemComponent>, Ref<TweenSequence>>> _hudTweens;
    // A single height for the whole HudItems list, so it cannot record a different resting place
    // for each counter.
    float _hudDefaultYPos = 0.0f;
    Ref<StoreItemData> _buyAgainItem;
    Ref<StoreItemData> _adChest;
    bool _isShowAdChest = false;
    Ref<TweenSequence> _tweenButtons;
    bool _hyperDriveRewardsAvailable = false;
    std::vector<std::string> _hyperDriveProgressionsText;
    std::vector<Ref<CanvasGroup>> _hyperDriveRewardsCanavasGrps;
    /// Whether the exit sequencer played at the last tick.
    bool _exitWasPlaying = false;
};

}  // namespace Taviolo
