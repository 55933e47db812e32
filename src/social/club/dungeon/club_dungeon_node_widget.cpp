/*
 * Draws one map node and keeps its selected look in step with the other nodes. A tap does not
 * change the widget directly: it dispatches an action, and HandleDispatchAction stores the
 * selected id and redraws the button. Since each initialized node listens for the same action,
 * selecting one node also clears the look of the one selected before. Initialize registers the
 * widget with the dispatcher and Shutdown has to undo that.
 */
#include "social/club/dungeon/club_dungeon_node_widget.h"

#include <string>

#include "engine/core/saturating.h"
#include "engine/ui/image.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonNodeWidget);

using NodeType = Gamedata::ClubDungeonNodeType;

const Ref<Sprite>& DClubDungeonNodeVisuals::GetSprite(NodeType type) const {
    switch (type) {
        case NodeType::MiniBoss:
            return _miniBossSprite;
        case NodeType::Boss:
            return _bossSprite;
        // Any value that is neither kind of boss falls back to the normal sprite, so an unknown
        // type still draws.
        default:
            return _normalSprite;
    }
}

const Ref<Sprite>& DClubDungeonNodeVisuals::GetSelectedSprite(NodeType type) const {
    switch (type) {
        case NodeType::MiniBoss:
            return _miniBossSelectedSprite;
        case NodeType::Boss:
            return _bossSelectedSprite;
        default:
            return _normalSelectedSprite;
    }
}

void ClubDungeonNodeWidget::Initialize(const DClubDungeonNodeVisuals& nodeVisuals,
                                       const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _nodeVisuals = nodeVisuals;
    _selectButton->Clicked.Add({this, &ClubDungeonNodeWidget::Selected});
    _playerCountButton->Clicked.Add({this, &ClubDungeonNodeWidget::PlayersTapped});
    _dispatch->Register(this);
}

void ClubDungeonNodeWidget::Show(const Message<Serverproto::ClubDungeonNode>& node, bool isCompleted,
                                 bool isCurrent, int numPlayers, bool isFinalNodeAndCompleted) {
    _node = node;
    // The container tells whether the node counts as done, so it is set before the button's sprite.
    _completedContainer->SetActive(isCompleted);
    UpdateNodeButton();
    // The label is one above the id, so id 0 reads "1". The saturating add keeps the largest id
    // from wrapping round to 0.
    _nameLabel->SetText(std::to_string(Saturating::Add<uint64_t>(node->id(), 1)));
    _lockedContainer->SetActive(!isCompleted && !isCurrent);
    EngineUtil::SetActive(_finalNodeCompletedIndicator, isFinalNodeAndCompleted);
    _playerCountButton->GetSceneObject()->SetActive(numPlayers >= 1);
    // With no players the button is hidden and its old text is left as it was.
    if (numPlayers >= 1) {
        _playerCountButton->GetLabel()->SetText(std::to_string(numPlayers));
    }
    EngineUtil::SetActive(_currentNodeIndicator, isCurrent);
    EngineUtil::SetActive(_bonusUnitRestrictionIndicator,
                          !isCompleted && node->battle_data().unit_bonus_restriction() != 0);
    GetSceneObject()->SetActive(true);
}

void ClubDungeonNodeWidget::UpdateNodeButton() {
    if (!_node) {
        return;
    }
    // Only the low byte of the node type is used, so 0x102 is read as 2.
    const auto type = static_cast<NodeType>(static_cast<int8_t>(_node->node_type() & 0xFF));
    // A completed node keeps its plain sprite even while it is the selected one.
    const bool selected = IsSelected() && !IsCompleted();
    if (const auto image = Cast<Image>(_selectButton->TargetGraphic())) {
        image->SetSprite(selected ? _nodeVisuals.GetSelectedSprite(type) : _nodeVisuals.GetSprite(type));
    }
}

void ClubDungeonNodeWidget::Selected() {
    if (!_node) {
        return;
    }
    // A tap toggles. Select carries the id so that each node can compare it with its own; Deselect
    // needs none, because it clears the selection everywhere.
    if (IsSelected()) {
        _dispatch->Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::Deselect});
    } else {
        _dispatch->Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::Select, _node->id()});
    }
}

void ClubDungeonNodeWidget::PlayersTapped() {
    if (_node) {
        _dispatch->Dispatch(DClubDungeonNodeAction{DClubDungeonNodeAction::Type::ShowPlayers, _node->id()});
    }
}

void ClubDungeonNodeWidget::HandleDispatchAction(DClubDungeonNodeAction action) {
    switch (action.ActionType) {
        case DClubDungeonNodeAction::Type::Deselect:
            _selectedNodeId.reset();
            break;
        case DClubDungeonNodeAction::Type::Select:
            _selectedNodeId = action.NodeId;
            break;
        // Opening the player list leaves the selection as it is.
        case DClubDungeonNodeAction::Type::ShowPlayers:
            break;
    }
    UpdateNodeButton();
}

bool ClubDungeonNodeWidget::IsSelected() const {
    // The stored id outlives a call to Show, so a widget given another node compares the same
    // selection with the new id.
    return _node && _selectedNodeId && *_selectedNodeId == _node->id();
}

bool ClubDungeonNodeWidget::IsCompleted() const {
    // The container's own active flag is the only record of completion. It ignores the parents, so
    // the answer stays the same while the whole map is hidden.
    return _completedContainer->IsActiveSelf();
}

void ClubDungeonNodeWidget::Hide() {
    GetSceneObject()->SetActive(false);
}

void ClubDungeonNodeWidget::Shutdown() {
    // Unregistering needs the dispatcher, so it comes before the reference is dropped. The check
    // also lets Shutdown run twice or without Initialize.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    _dispatch = nullptr;
    _node = nullptr;
    _selectButton->Clicked.Clear();
    _playerCountButton->Clicked.Clear();
}

}  // namespace Taviolo
