#pragma once

#include "engine/core/any.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class LockableFeature;
}

namespace Taviolo {

class ClubUtil;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
struct DClubSupportRequestProcessedAction;
struct DLockableFeatureUpdatedDynamicMessage;

/// A support button was tapped. The screen that owns it decides what that does.
struct DClubSupportRequestButtonAction {
    Serverproto::ClubSupportRequestType RequestType{};
    Ref<Object> OwnerIdentifier{};
    Any Context{};
};

/// Asks the club for one kind of support, and shows what has become of the player's request. To a player in
/// no club, while clubs are locked, it shows the level that unlocks them; a tap then explains the lock.
class ClubSupportRequestButton final
    : public Component,
      public Handles<DClubSupportRequestProcessedAction, DLockableFeatureUpdatedDynamicMessage> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown();
    void TickUpdate();

    void SetRequestType(Serverproto::ClubSupportRequestType type);
    void SetContext(Any context) { _context = std::move(context); }

private:
    void HandleDispatchAction(DClubSupportRequestProcessedAction action) override;
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override;
    std::string_view GetClubSupportRequestButtonText(
        const Message<Serverproto::ClubSupportRequest>& request) const;
    void ShowCountdown(bool show);
    void ShowLocked();
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<ClubUtil> _clubUtil;
    Ref<FeatureLockController> _featureLockController;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<Object> _ownerIdentifier;
    Serverproto::ClubSupportRequestType _requestType{};
    Any _context;
    Ref<TimerLabel> _timerLabel;

    SERIALIZED(Ref<LabelButton>, _requestButton);
    SERIALIZED(Ref<LabelButton>, _claimButton);
    /// The line of the two labels below, shown while a request stands.
    SERIALIZED(Ref<RectTransform>, _countdown);
    SERIALIZED(Ref<Label>, _timeLabelPrefix);
    SERIALIZED(Ref<Label>, _timeLabel);
    /// The lock on the request button while the player can join no club.
    SERIALIZED(Ref<LockableFeature>, _clubsLock);
};

}  // namespace Taviolo
