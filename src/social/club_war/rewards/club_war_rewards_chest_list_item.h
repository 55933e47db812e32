#pragma once

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

/// One chest of the war's rewards: closed, or opened with the opener's name and the chest's model. A tap
/// opens a closed chest, or shows what an opened one held.
class ClubWarRewardsChestListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Message<Serverproto::ClubWarReward>& chest);
    void Shutdown() override;

    bool IsOpen() const { return _chest && _chest->has_profile(); }
    const Ref<Button>& ClickHandler() const { return _clickHandler; }

private:
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _locManager;
    Ref<SingleAssetRegistry> _openedChestRegistry;
    Message<Serverproto::ClubWarReward> _chest;

    SERIALIZED(Ref<Button>, _clickHandler);
    SERIALIZED(Ref<SceneObject>, _unopenedContainer);
    SERIALIZED(Ref<SceneObject>, _openedContainer);
    SERIALIZED(Ref<SceneObject>, _openedRoot);
    SERIALIZED(Ref<Label>, _playerName);
    SERIALIZED(Ref<Label>, _chestName);
};

}  // namespace Taviolo
