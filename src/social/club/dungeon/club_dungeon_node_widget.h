#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club/dungeon/club_dungeon_actions.h"

namespace Taviolo {

/// The sprites of the dungeon's nodes, plain and selected, by the kind of battle.
struct DClubDungeonNodeVisuals {
    const Ref<Sprite>& GetSprite(Gamedata::ClubDungeonNodeType type) const;
    const Ref<Sprite>& GetSelectedSprite(Gamedata::ClubDungeonNodeType type) const;

    SERIALIZED(Ref<Sprite>, _normalSprite);
    SERIALIZED(Ref<Sprite>, _normalSelectedSprite);
    SERIALIZED(Ref<Sprite>, _miniBossSprite);
    SERIALIZED(Ref<Sprite>, _miniBossSelectedSprite);
    SERIALIZED(Ref<Sprite>, _bossSprite);
    SERIALIZED(Ref<Sprite>, _bossSelectedSprite);
};

/// One node of a dungeon map: its number, whether it is done, locked or the player's, and how many club mates
/// stand on it. A tap selects or deselects it; every node follows the selection.
class ClubDungeonNodeWidget final : public Component, public Handles<DClubDungeonNodeAction> {
public:
    void Initialize(const DClubDungeonNodeVisuals& nodeVisuals,
                    const Ref<WidgetDependencyContainer>& dependencies);
    void Show(const Message<Serverproto::ClubDungeonNode>& node, bool isCompleted, bool isCurrent,
              int numPlayers, bool isFinalNodeAndCompleted);
    void Hide();
    void Shutdown();

    bool IsSelected() const;
    bool IsCompleted() const;
    const Message<Serverproto::ClubDungeonNode>& Node() const { return _node; }
    const Ref<Button>& SelectButton() const { return _selectButton; }
    const Ref<LabelButton>& PlayerCountButton() const { return _playerCountButton; }
    /// Whether the dungeon's last node shows as beaten by the club.
    bool ShowsFinalNodeBeaten() const {
        return _finalNodeCompletedIndicator && _finalNodeCompletedIndicator->IsActiveInHierarchy();
    }

private:
    void HandleDispatchAction(DClubDungeonNodeAction action) override;
    void UpdateNodeButton();
    void Selected();
    void PlayersTapped();

    Ref<DispatchSystem> _dispatch;
    DClubDungeonNodeVisuals _nodeVisuals;
    Message<Serverproto::ClubDungeonNode> _node;
    std::optional<uint64_t> _selectedNodeId;

    SERIALIZED(Ref<Button>, _selectButton);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<SceneObject>, _lockedContainer);
    SERIALIZED(Ref<SceneObject>, _completedContainer);
    SERIALIZED(Ref<LabelButton>, _playerCountButton);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _bonusUnitRestrictionIndicator);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _currentNodeIndicator);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _finalNodeCompletedIndicator);
};

}  // namespace Taviolo
