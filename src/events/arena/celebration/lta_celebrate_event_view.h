/*
 * Declares the two types behind the arena's celebration: a small widget filled with one ranked
 * player's name, club and avatar id, and the view that shows either reward chests or the podium.
 * The view gets its data in separate steps. SetData brings the camera and arena messages, then
 * rewards and rankings each have a setter and a show call of their own. The show calls take the
 * markers of the squad select scene, and the resulting chest and podium slots can be read through
 * const accessors.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "events/arena/celebration/lta_pvp_celebration_slots.h"
#include "events/arena/squad/lta_squad_select_scene.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/controls/cost_button.h"
#include "framework/views/view.h"

namespace Tessark {
class AsyncJobExecutor;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

// These types are only named through Ref and Inject here, so a declaration is enough. Code that
// calls them has to include their headers.
class CostController;
class EventDomainController;
class GamedataDomainController;

/// A ranked player's name, club and avatar.
class LtaCelebratePlayerRankWidget final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const std::string& playerName, const std::string& clubName, uint64_t avatarId);

private:
    Ref<WidgetDependencyContainer> _dependencies;
    Ref<SingleAssetRegistry> _profileImageRegistry;
    Ref<GamedataDomainController> _gamedataDc;
    SERIALIZED(Ref<Label>, _playerNameLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<RawImage>, _playerAvatarImage);
};

/// The arena's celebration over its stage: a chest for each reward the player has won, opened one by one,
/// or the arena's podium with the top players' units. It reports taps and calls no service.
class LtaCelebrateEventView final : public AStandardView {
public:
    static constexpr uint32_t MAX_PVP_CHESTS = 3;
    static constexpr uint32_t MAX_RANKS = 3;
    using PendingRewards = google::protobuf::RepeatedPtrField<Serverproto::LimitedTimeArenaPendingReward>;
    using CelebrationData = google::protobuf::RepeatedPtrField<Serverproto::LimitedTimeArenaCelebrationData>;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Taviolo::LtaFooterView>, LtaFooterView);
        SERIALIZED(Ref<SceneObject>, RankingsContainer);
        SERIALIZED(std::vector<Ref<SceneObject>>, TopPlacementSceneObjects);
        SERIALIZED(Ref<LtaPvpChestSlot>, PvpChestSlotArchetype);
        SERIALIZED(Ref<LtaPvpRankUnitSlot>, PvpRankUnitSlotArchetype);
        SERIALIZED(Ref<CostButton>, IncreaseRewardsOption);
        SERIALIZED(Ref<Button>, LeaderBoardButton);
    };

    // The reference points into the view's fields. Copy the Ref to hold the footer for longer than
    // they last.
    const Ref<Taviolo::LtaFooterView>& FooterView() const { return Fields().LtaFooterView; }

    void Initialize(Action finished);
    /// `ltaStatus` may be null.
    void SetData(const Ref<Camera>& sceneCamera, const Message<Serverproto::LimitedTimeArena>& ltaData,
                 const Message<Serverproto::LimitedTimeArenaStatus>& ltaStatus, bool inTopPlacementMode);
    // Kept apart from SetData, so new rewards can be handed over without passing the camera and
    // the arena again.
    void SetPendingRewardsData(const Message<Serverproto::LimitedTimeArenaStatus>& status);
    void ShowRewards(const std::vector<LtaSquadSelectScene::PvpChestMarker>& pvpChestMarkers);
    // The list is borrowed through a plain pointer, while `_celebrationDataList` stores whole
    // messages and so does not depend on the caller's list staying alive.
    void SetRankingData(const CelebrationData* celebrateDataList);
    void ShowRankings(std::vector<LtaSquadSelectScene::PvpRankMarker> pvpRankMarkers, Action finished);

    // Both accessors return the live lists, not copies, so a loop over them must not run while the
    // view changes them.
    const std::vector<Ref<LtaPvpChestSlot>>& PvpChestSlots() const { return _pvpChestSlots; }
    const std::vector<Ref<LtaPvpRankUnitSlot>>& UnitRankSlots() const { return _unitRankSlots; }

    /// Shows the raise-rewards option again after a raise that the server refused.
    void OfferIncreaseRewardsAgain();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    // The id is a string_view, so it must be copied if it is needed after the call.
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    void LeaderBoardClicked();
    void ClickedRewardChest(const Serverproto::LimitedTimeArenaPendingReward& pendingReward);
    void IncreaseRewardsOptionClicked();
    bool IsOpened(const Serverproto::LimitedTimeArenaPendingReward& reward) const;

    Inject<EventDomainController> _eventDc{this};
    Inject<CostController> _costController{this};
    Ref<SingleAssetRegistry> _increaseRewardsSingleAssetRegistry;
    Inject<GamedataDomainController> _gamedataDC{this};
    /// The status whose rewards are shown, held rather than copied.
    Message<Serverproto::LimitedTimeArenaStatus> _pendingRewards;
    /// Compared by value.
    std::set<std::string> _openedRewards;
    Ref<Camera> _sceneCamera;
    Message<Serverproto::LimitedTimeArena> _ltaData;
    std::vector<Ref<LtaPvpChestSlot>> _pvpChestSlots;
    std::vector<Ref<LtaPvpRankUnitSlot>> _unitRankSlots;
    std::vector<Serverproto::LimitedTimeArenaCelebrationData> _celebrationDataList;
    Ref<AsyncJobExecutor> _jobExecutor;
    bool _footerInitialized = false;
};

}  // namespace Taviolo
