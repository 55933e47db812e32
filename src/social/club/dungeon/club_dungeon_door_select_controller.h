#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/kit/sequences/view_sequencer_controller.h"
#include "framework/features/feature_controller.h"
#include "social/club/dungeon/club_dungeon_actions.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubDungeonDoorSelectView;
class SystemDialogManager;
class ClubDungeonDoorSelectViewSequencer;

/// The door choice's two taps: go back to the dungeon, or skip the animation that plays.
struct DClubDungeonDoorSelectViewAction {
    enum class Type : int32_t { Continue = 0, SkipAnimation = 1 };

    Type ActionType{};
};

/// The door choice: asks which doors were tried, sends the pick, plays the trying animation at least
/// `MIN_NUM_DOOR_TRYS` times and until the answer is there, then the answer's, and returns to the dungeon.
class ClubDungeonDoorSelectController final
    : public AFeatureController,
      public Handles<DClubDungeonDoorSelected, DClubDungeonDoorSelectViewAction, DViewSequencerEndAction> {
public:
    static constexpr int32_t MIN_NUM_DOOR_TRYS = 3;

    enum class DoorState : int32_t { Unknown = 0, Success = 1, Fail = 2 };

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    void HandleBackButton(const Ref<AView>& view) override;

    DoorState CurrentDoorState() const { return _doorState; }
    int32_t NumDoorTrys() const { return _numDoorTrys; }

private:
    void HandleDispatchAction(DClubDungeonDoorSelected action) override;
    void HandleDispatchAction(DClubDungeonDoorSelectViewAction action) override;
    void HandleDispatchAction(DViewSequencerEndAction action) override;

    void LoadView(Action finished);
    void RequestDoors(Action finished);
    void Loaded(const Ref<GameStateTransitionContext>& context);
    void SelectDoor(int32_t doorIndex);
    void PlayDoorVisual(const Ref<ClubDungeonDoorSelectViewSequencer>& sequencer);
    void ReturnToDungeon();

    Inject<Serverproto::ClubService> _clubService{this};
    Inject<ViewSequencerController> _sequencerController{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<Container> _diContainer{this};
    Ref<ClubDungeonDoorSelectView> _doorSelectView;
    std::optional<std::vector<uint64_t>> _failedDoors;
    std::string _mapTemplate;
    DoorState _doorState = DoorState::Unknown;
    int32_t _numDoorTrys = 0;
    bool _hasSelectedDoor = false;
    Ref<ClubDungeonDoorSelectViewSequencer> _activeSequencer;
};

}  // namespace Taviolo
