/*
 * Shows one tower node through one of two banners and keeps its selected look in step with the
 * rest. A tap does not change the widget directly: it dispatches a selection, which comes back
 * through HandleDispatchAction to the registered markers, so choosing one node also clears
 * another. Initialize must come first, then SetNodeData, which gives the node its index; Shutdown
 * ends the registration.
 */
#include "pve/tower/screen/tower_node_widget.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

REGISTER_TYPE(TowerNodeWidget);

void TowerNodeWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    // Both banners are wired, since the node's type is only known once SetNodeData picks the one
    // to show.
    for (const DBannerFields* banner : {&_normalBanner, &_bossBanner}) {
        EngineUtil::SetActive(banner->HighestNodeReachedContainer, false);
        banner->Button->Clicked.Add({this, &TowerNodeWidget::Clicked});
    }
    _dispatch->Register(this);
}

void TowerNodeWidget::Shutdown() {
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    for (const DBannerFields* banner : {&_normalBanner, &_bossBanner}) {
        banner->Button->Clicked.Clear();
    }
    _dispatch = nullptr;
}

void TowerNodeWidget::SetNodeData(NodeType type, Serverproto::TowerType towerType, int nodeIndex,
                                  int currentNodeIndex) {
    _nodeIndex = nodeIndex;
    _indexLabel->SetText(std::to_string(nodeIndex + 1));
    // With currentNodeIndex 3, nodes 0 to 2 are beaten, node 3 is open and nodes from 4 on are
    // locked.
    const bool beaten = nodeIndex < currentNodeIndex;
    EngineUtil::SetActive(_completedContainer, beaten && towerType == Serverproto::STANDARD_TOWER);
    EngineUtil::SetActive(_simmableContainer, beaten && towerType == Serverproto::TOWER_EVENT);
    // Must follow the assignment of _nodeIndex, which IsSelected compares with the selection.
    ShowSelected();
    const bool locked = currentNodeIndex < nodeIndex;
    EngineUtil::SetActive(_normalBanner.Button, type == NodeType::Normal);
    EngineUtil::SetActive(_bossBanner.Button, type == NodeType::Boss);
    EngineUtil::SetActive(_normalBanner.LockContainer, locked && type == NodeType::Normal);
    EngineUtil::SetActive(_bossBanner.LockContainer, locked && type == NodeType::Boss);
}

void TowerNodeWidget::SetHighestNodeReached(NodeType type, int nodeIndex, uint64_t highestNodeReached) {
    // The index counts from 0 and the highest node from 1: index 4 matches a highest of 5, and a
    // highest of 0 matches no node.
    EngineUtil::SetActive(BannerOf(type).HighestNodeReachedContainer,
                          static_cast<uint64_t>(nodeIndex) + 1 == highestNodeReached);
}

void TowerNodeWidget::ShowSelected() {
    const bool selected = IsSelected();
    for (const DBannerFields* banner : {&_normalBanner, &_bossBanner}) {
        if (const auto image = Cast<Image>(banner->Button->TargetGraphic())) {
            image->SetSprite(selected ? banner->SelectedSprite : banner->UnselectedSprite);
        }
    }
}

void TowerNodeWidget::Clicked() {
    if (_dispatch) {
        // Tapping the selected node sends -1, which deselects it.
        _dispatch->Dispatch(DTowerNodeSelectedAction{IsSelected() ? -1 : _nodeIndex});
    }
}

void TowerNodeWidget::HandleDispatchAction(DTowerNodeSelectedAction action) {
    // A beaten node of a standard tower ignores selections. In an event SetNodeData shows
    // _simmableContainer instead, so beaten nodes there can still be chosen.
    if (_completedContainer && _completedContainer->IsActiveSelf()) {
        return;
    }
    _selectedIndex = action.NodeIndex;
    ShowSelected();
}

Ref<RectTransform> TowerNodeWidget::ButtonRect() const {
    // Relies on SetNodeData having left just one banner's button active.
    if (_bossBanner.Button && _bossBanner.Button->GetSceneObject()->IsActiveSelf()) {
        return _bossBanner.Button->GetRectTransform();
    }
    return _normalBanner.Button->GetRectTransform();
}

}  // namespace Taviolo
