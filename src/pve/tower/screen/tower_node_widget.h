/*
 * Declares the marker widget that the tower view clones for each node. Its owner calls Initialize,
 * SetNodeData and, for standard towers, SetHighestNodeReached, and finally Shutdown. Selection is
 * held in each widget as the last index it accepted, not in a shared place, and changes by way of
 * dispatched actions.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "proto/serverproto.h"
#include "pve/tower/screen/tower_screen_actions.h"

namespace Tessark {
class DispatchSystem;
}  // namespace Tessark

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

/// The marker of one battle node on the tower: its number, whether it is beaten, locked or the best reached,
/// and a banner that selects it.
class TowerNodeWidget final : public UiComponent, public Handles<DTowerNodeSelectedAction> {
public:
    enum class NodeType { Normal, Boss };

    // One set of parts for each node type, so that the same code can loop over both banners.
    struct DBannerFields {
        SERIALIZED(Ref<Button>, Button);
        SERIALIZED(Ref<Sprite>, UnselectedSprite);
        SERIALIZED(Ref<Sprite>, SelectedSprite);
        SERIALIZED(Ref<SceneObject>, LockContainer);
        SERIALIZED(Ref<SceneObject>, HighestNodeReachedContainer);
    };

    // Hides the highest-node marks, so it has to run before SetHighestNodeReached.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetNodeData(NodeType type, Serverproto::TowerType towerType, int nodeIndex, int currentNodeIndex);
    void SetHighestNodeReached(NodeType type, int nodeIndex, uint64_t highestNodeReached);
    Ref<RectTransform> ButtonRect() const;

    int NodeIndex() const { return _nodeIndex; }
    // True for at most one index at a time; -1 matches no node.
    bool IsSelected() const { return _selectedIndex == _nodeIndex; }

private:
    void HandleDispatchAction(DTowerNodeSelectedAction action) override;
    void Clicked();
    void ShowSelected();
    const DBannerFields& BannerOf(NodeType type) const {
        return type == NodeType::Boss ? _bossBanner : _normalBanner;
    }

    SERIALIZED(Ref<Label>, _indexLabel);
    // Besides being shown, its active flag is read back by HandleDispatchAction to refuse
    // selection.
    SERIALIZED(Ref<SceneObject>, _completedContainer);
    SERIALIZED(Ref<SceneObject>, _simmableContainer);
    SERIALIZED(DBannerFields, _normalBanner);
    SERIALIZED(DBannerFields, _bossBanner);
    Ref<DispatchSystem> _dispatch;
    int _nodeIndex = 0;
    // Starts at -1 so that node 0, the default index, does not begin as selected.
    int _selectedIndex = -1;
};

}  // namespace Taviolo
