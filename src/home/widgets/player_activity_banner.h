#pragma once

#include "engine/animation/particles/particle_system.h"
#include "engine/core/rect.h"
#include "engine/ui/button.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class SpellListItem;
class UnitListItem;

/// The daily list's banner for the task of finishing every daily activity: its rewards, a unit or spell among
/// them, how many activities remain, and its claim button once it is done.
class PlayerActivityBanner final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& rewardsListOwner);
    void Shutdown();

    /// Null when every daily activity is claimed.
    void SetData(const Message<Serverproto::PlayerActivity>& activity, int remainingActivities);
    void CelebrateClaim();
    Rect ButtonRect() const;

private:
    void BindReward(const Ref<WrappedScrollRectListItem>& row, int index);
    void InitializeReward(const Ref<WrappedScrollRectListItem>& row);
    void ShowHighlightedReward();
    void ClaimClicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<WidgetDependencyContainer> _widgetDependencyContainer;
    Message<Serverproto::PlayerActivity> _activity;
    /// What the activity gives, as its list shows it.
    std::vector<Message<Serverproto::InventoryItem>> _rewards;
    Ref<Object> _rewardsListOwner;

    SERIALIZED(Ref<SceneObject>, _incompleteContainer);
    SERIALIZED(Ref<SceneObject>, _completedContainer);
    SERIALIZED(Ref<Button>, _claimButton);
    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<SceneObject>, _progressContainer);
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED(Ref<Badge>, _badge);
    SERIALIZED(Ref<WrappedScrollRect>, _rewardsScrollRect);
    SERIALIZED(Ref<UnitListItem>, _highlightedUnitListItem);
    SERIALIZED(Ref<SpellListItem>, _highlightedSpellListItem);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _claimVfx);
};

}  // namespace Taviolo
