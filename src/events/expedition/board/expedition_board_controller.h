#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/date_time.h"
#include "events/expedition/board/expedition_board_actions.h"
#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/widgets/milestone_widget.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class DialogManager;
class ExpeditionBoardScene;
class ExpeditionBoardView;
class ExpeditionDomainController;
class ExpiredMilestoneUtil;
class GamedataDomainController;
class PlayerDomainController;
class UnansweredCallGuard;

/// Runs one floor's board: loads its layout, progress and marks, lays the board out, and turns taps on rooms
/// into their popups, chest claims and marks. It remembers per floor which room states the player has seen,
/// so that rooms opened meanwhile reveal themselves once, and goes to the floors when the expedition ends.
class ExpeditionBoardController final
    : public AFeatureController,
      public ExpeditionBoardControllerTypes,
      public Handles<DExpeditionBoardViewAction, DExpeditionBoardLayoutChangedAction,
                     DMilestoneWidgetClickedAction, DExpeditionBoardRoomInfoPopupClosedAction,
                     DExpeditionDeployFailedAction, DExpeditionFloorRoomInfoViewAction,
                     ExpeditionBoardControllerTypes::DSetSeenRoomsAction> {
public:
    using Context = ExpeditionBoardGameState::Context;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The visibility of every room of the layout.
    static ExpRoomStates GetRoomStates(const Serverproto::ExpeditionFloorLayout& layout);
    /// One modifier for each deploy room that is not completed.
    static FloorWideBossModifiers BossModifiersOf(const Serverproto::ExpeditionFloorLayout& layout);

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DExpeditionBoardViewAction action) override;
    void HandleDispatchAction(DExpeditionBoardLayoutChangedAction action) override;
    void HandleDispatchAction(DMilestoneWidgetClickedAction action) override;
    void HandleDispatchAction(DExpeditionBoardRoomInfoPopupClosedAction action) override;
    void HandleDispatchAction(DExpeditionDeployFailedAction action) override;
    void HandleDispatchAction(DExpeditionFloorRoomInfoViewAction action) override;
    void HandleDispatchAction(DSetSeenRoomsAction action) override;

    void LoadLayout(bool validate, Action completion);
    void LoadProgress(Action completion);
    void LoadStatus(Action completion);
    void LoadView();
    void LoadScene(Action completion = {});
    void SceneLoaded(const Ref<ExpeditionBoardScene>& scene, const Ref<Scene>& engineScene,
                     Action completion);
    void SetupHud();
    /// Shows the club's marks of the floor, and then calls `loaded`, whether or not they could be read.
    void LoadMarkedRooms(Action loaded = nullptr);
    void SubmitMarkedRooms();
    void SetMarkingMode(bool on);
    void ToggleMark(const DExpeditionBoardViewAction& action);
    void RoomClicked(const DExpeditionBoardViewAction& action);

    using RoomReply = Callback<void(const Message<Serverproto::ExpeditionGetRoomInfoResponse>&)>;
    void GetRoomData(const Serverproto::ExpRoomStub& room, RoomReply reply);
    void OpenBattleRoom(const Message<Serverproto::ExpRoomStub>& room);
    void OpenBossRoom(const Message<Serverproto::ExpRoomStub>& room);
    void OpenDeployRoom(const Message<Serverproto::ExpRoomStub>& room);
    /// False when the chest is opening or opened already: a further tap would claim it again.
    bool BeginChestOpening(const Serverproto::ExpRoomStub& room);
    void OpenChestRoom(const Message<Serverproto::ExpRoomStub>& room);
    void ChestRoomClaimed(const Serverproto::ExpRoomStub& room,
                          const Message<Serverproto::ExpeditionClaimChestRoomResponse>& response);
    void LogChestRoomAnalytics(const Serverproto::ExpRoomStub& room,
                               const Serverproto::ExpeditionClaimChestRoomResponse& response);
    void OpenRoomInfo();
    void HandleRoomDeepLink(const Context::RoomDeepLinkContext& deepLink);

    /// The seen rooms of the floor, or none when they belong to another expedition, which forgets them.
    ExpRoomStates GetRoomStates(uint32_t floor);
    void RecordSeenRooms(const Serverproto::ExpeditionFloorLayout& layout);
    void RecordSeenRooms(const ExpRoomStates& states, uint32_t floor);
    void UpdateBossModifierInfo(const Serverproto::ExpeditionFloorLayout& layout);

    void FetchNextExpedition();
    void PlayAudio();
    void StopAudio();

    Inject<Serverproto::ExpeditionService> _expService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<ExpeditionDomainController> _expeditionDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};

    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    /// A chest's opening went unanswered, so the board may show it closed when it is open.
    bool _isLayoutUnsure = false;
    /// Marks sent whose answer never came: the guard reads the club's marks again.
    bool _areMarksUnsure = false;
    Message<Serverproto::ExpeditionFloorLayout> _layout;
    Ref<ExpeditionBoardView> _view;
    Ref<ExpeditionBoardScene> _audioScene;
    Ref<Scene> _boardScene;
    Bounds _scrollBounds;
    Ref<ExpiredMilestoneUtil> _milestoneUtil;
    FloorWideBossModifiers _bossModifiers;
    Ref<FloorWideBossModifiersProvider> _bossModifiersProvider;
    std::optional<DateTime> _endTime;
    bool _markingMode = false;
    std::vector<ExpGridPosition> _selectedMarkedRooms;
    std::vector<ExpGridPosition> _confirmedMarkedRooms;
    /// Chests whose opening has begun on this visit; one whose claim fails leaves the list again.
    std::vector<ExpGridPosition> _openingChests;
    /// Shared with every room info popup of this visit.
    Ref<ExpandedRoomTypes> _currentExpandedRoomTypes = New<ExpandedRoomTypes>();
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
