#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "events/arena/widgets/lta_banner_widget.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/input/ui_input_squish.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "player/widgets/inventory_item_list_item.h"
#include "proto/serverproto.h"

namespace Tessark {
class ABadgingController;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Engine {
class Tween;
}

namespace Taviolo {

class EventDomainController;
class FeatureLockController;
class GamedataDomainController;

/// A tap on one of the battle modes.
struct DHomeBattleSelectionViewAction {
    enum class Type { Pve, Pvp, SocialPvp };

    Type ActionType{};
};

/// The cards of the battle modes, their locks, the bonus-loot and running-arena markers, and the rewards that
/// the arena's season shows off.
class HomeBattleSelectionView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<Button>, GrandButton);
        SERIALIZED(Ref<SceneObject>, GrandBonusLootContainer);
        SERIALIZED(Ref<Label>, GrandBonusLootLabel);
        SERIALIZED(Ref<Button>, PvpButton);
        SERIALIZED(Ref<RawImage>, PvpPanelView);
        SERIALIZED(Ref<SceneObject>, LimitedTimeArenaActiveContainer);
        SERIALIZED(Ref<Label>, LimitedTimeArenaActiveLabel);
        SERIALIZED(Ref<LtaBannerWidget>, LtaBanner);
        SERIALIZED(Ref<RectTransform>, PvpModeShowcaseItemSize);
        SERIALIZED(Ref<RectTransform>, PvpModeShowcaseItemsNode);
        SERIALIZED(std::vector<Ref<Taviolo::InventoryItemListItem>>, PvpModeShowcaseItems);
        SERIALIZED(Ref<UiInputSquish>, PvpButtonUiInputSquish);
        SERIALIZED(Ref<Button>, SocialPvpButton);
        SERIALIZED(Ref<RawImage>, SocialPvpPanelView);
        SERIALIZED(Ref<SceneObject>, SocialPvpLockObject);
        SERIALIZED(Ref<UiInputSquish>, SocialPvpButtonUiInputSquish);
        SERIALIZED(Ref<CanvasGroup>, BackgroundGroup);
        SERIALIZED(std::vector<Ref<RectTransform>>, Cards);
        SERIALIZED(float, FadeIntroDuration, 0.25f);
        SERIALIZED(float, CardIntroTime, 0.45f);
        SERIALIZED(float, CardIntroSpacing, 0.08f);
        /// On the locks of the arena and the social battles: the short text of what opens them.
        SERIALIZED_OPTIONAL(Ref<Label>, PvpLockRequirementLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, SocialPvpLockRequirementLabel);
        /// A locked arena shows no rewards: its picture takes the shape of its lock, drawn at that shape.
        SERIALIZED_OPTIONAL(Ref<RectTransform>, PvpLock);
        SERIALIZED_OPTIONAL(Ref<Texture>, PvpLockedPicture);
    };

    /// Null hides the bonus-loot marker.
    void SetLabels(const Message<Serverproto::HomeBattleSelectResponse>& response);
    /// Without a profile the arena card keeps its own picture and shows no rewards.
    void SetPvpModesData(const Gamedata::BattleModeProfile* profile, const std::string& takeoverPicture);
    void SetSocialPvpModesData(const Gamedata::BattleModeProfile* profile,
                               const std::string& takeoverPicture);
    void TickUpdate();
    /// The end of the bonus loot that the marker shows; none while it shows none.
    std::optional<DateTime> BonusLootEnd() const { return _bonusLootEnd; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void PlayIntro();
    void ShowLockRequirement(const Ref<Label>& label, Gamedata::LockableFeature feature);
    void ShowLockedArenaPicture();
    void Send(DHomeBattleSelectionViewAction::Type type);

    Inject<ABadgingController> _badgingController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<SingleAssetRegistry> _frameImageSingleAssetRegistry{this};
    Inject<SingleAssetRegistry> _socialPvpFrameImageSingleAssetRegistry{this};
    std::vector<Ref<Tween>> _introSequences;
    std::vector<Message<Serverproto::LimitedTimeArena>> _activeLimitedTimeArenas;
    /// While the campaign card's bonus loot marker shows: when the bonus ends, where the answer says.
    std::optional<DateTime> _bonusLootEnd;
};

}  // namespace Taviolo
