/*
 * Declares the recycled row that PvpModeView feeds its scroll rect with. The view calls Initialize
 * when the row is made and SetData when the row is bound to an index, so one row object can show
 * the ranked arena first and a limited-time arena later. The serialized fields therefore hold both
 * layouts, each under its own root.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "player/model/item_actions.h"
#include "social/pvp/arena/pvp_mode_view.h"

namespace Tessark {
class ABadgingController;
class Badge;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

// Names are enough here, since this header holds these types only through Ref.
class EventDomainController;
class EventUiTimer;
class FeatureLockController;
class InventoryItemListItem;
class LtaLeaderboardProgressWidget;

/// One row of the arena hub: the ranked arena with its picture and bonus-loot marker, or a limited-time
/// arena with its name, showcase, countdown and milestone progress.
class PvpModeListItem final : public WrappedScrollRectListItem, public Handles<DInventoryItemListItemAction> {
public:
    // The view passes the row itself as the owner identifier.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void SetData(const PvpModeView::PvpModeData& data);
    void Shutdown() override;
    void TickUpdate() override;

    // The view also points at this button's rectangle when something asks where the ranked arena
    // is.
    const Ref<Button>& PvpButton() const { return pvpButton; }
    const Ref<Button>& LtaButton() const { return ltaButton; }

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void SetPvpArenaData(const PvpModeView::PvpModeData& data);
    void SetLtaData(const Message<Serverproto::LimitedTimeArena>& arena);
    // Takes the arena by reference, unlike SetLtaData, so the caller must have a non-null message
    // before it dereferences.
    void SetShowcase(const Serverproto::LimitedTimeArena& arena);
    bool IsUnlocked(Gamedata::LockableFeature feature) const;

    Ref<GamedataDomainController> _gamedataDc;
    Ref<EventDomainController> _eventDc;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    Ref<ABadgingController> _badgingController;
    Ref<FeatureLockController> _featureLockController;
    Ref<SingleAssetRegistry> _rankIconRegistry;
    Ref<SingleAssetRegistry> _homePvpRegistry;
    Ref<SingleAssetRegistry> _takeoverRegistry;
    // Starts as the ranked arena, the same default as PvpModeData has, until data is bound.
    PvpModeView::PvpModeData::DataType _dataType = PvpModeView::PvpModeData::DataType::PvpArena;
    Message<Serverproto::LimitedTimeArena> _arena;

    SERIALIZED(std::vector<Ref<Badge>>, badges);
    SERIALIZED(std::vector<Ref<UI::LockableFeature>>, uiLockableFeatures);
    SERIALIZED(Ref<SceneObject>, pvpArenaRoot);
    SERIALIZED(Ref<Button>, pvpButton);
    SERIALIZED(Ref<SceneObject>, pvpBonusLootContainer);
    SERIALIZED(Ref<RawImage>, pvpImage);
    SERIALIZED(Ref<SceneObject>, ltaRoot);
    SERIALIZED(Ref<Button>, ltaButton);
    SERIALIZED(Ref<Label>, ltaArenaNameLabel);
    SERIALIZED(Ref<Label>, ltaArenaRankLabel);
    SERIALIZED(Ref<LtaLeaderboardProgressWidget>, leaderboardProgressWidget);
    SERIALIZED(Ref<RawImage>, ltaFrameImage);
    SERIALIZED(Ref<RectTransform>, showcaseItemSize);
    SERIALIZED(Ref<RectTransform>, showcaseItemsNode);
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, showcaseItems);
    SERIALIZED(Ref<Label>, claimRewardsLabel);
    SERIALIZED(Ref<EventUiTimer>, eventUiTimer);
};

}  // namespace Taviolo
