#pragma once

namespace Taviolo {

/// A button of the tower screen.
struct DTowerViewAction {
    enum class Type {
        ShowShipments,
        RefreshTower,
        AutoWinTower,
        ClaimProgressionLoot,
        NextTower,
        AutoWinCheckpointInfo,
        MilestoneReward,
        AutoWinEventTower,
        ShowVip
    };

    explicit DTowerViewAction(Type type) : ActionType(type) {}

    Type ActionType;
};

/// A node of the map was chosen; -1 for none.
struct DTowerNodeSelectedAction {
    explicit DTowerNodeSelectedAction(int nodeIndex) : NodeIndex(nodeIndex) {}

    int NodeIndex;
};

/// The chest at the top of the map was tapped.
struct DTowerSceneProgressionChestAction {};

/// The sweep down the tower on a first visit has started or ended.
struct DTowerSceneIntroAnimationAction {
    enum class State { Started, Ended };

    explicit DTowerSceneIntroAnimationAction(State playState) : PlayState(playState) {}

    State PlayState;
};

/// A tap on the world between the nodes.
struct DTowerWorldClickAction {};

}  // namespace Taviolo
