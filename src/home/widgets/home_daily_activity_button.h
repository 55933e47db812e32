#pragma once

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/sliced_filled_image.h"
#include "proto/serverproto.h"

namespace Tessark {
class Procrastinator;
}

namespace Engine {
class ValueTween;
}

namespace Taviolo {

class DeepLinkHandler;
class HomeDailyActivityButton;
class PlayerDomainController;
struct DPlayerActivityUpdatedAction;

/// A tap on the home screen's preview of a daily activity.
struct DHomeDailyActivityButtonAction {
    enum class Type { GoToActivityList, GoToActivity, Claim };

    Ref<HomeDailyActivityButton> Button{};
    Type ActionType{};
    Message<Serverproto::PlayerActivity> Activity{};
};

/// The home screen's preview of one daily activity: its text, which scrolls when it is too long, its
/// progress, and a button to go and do it or to claim it. It follows the pushes of the activity it shows.
class HomeDailyActivityButton final : public WrappedScrollRectListItem,
                                      public Handles<DPlayerActivityUpdatedAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;

    /// Null shows nothing new.
    void SetData(const Message<Serverproto::PlayerActivity>& activity);

    const Message<Serverproto::PlayerActivity>& PlayerActivity() const { return _playerActivity; }
    Ref<RectTransform> ClaimButtonRectTransform() const;
    Ref<RectTransform> GoButtonRectTransform() const;

private:
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void ActivityChanged();
    void RestartTicker();
    void TickerCompleted();
    void Send(DHomeDailyActivityButtonAction::Type type);

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Button>, _goButton);
    SERIALIZED(Ref<Button>, _claimButton);
    SERIALIZED(Ref<Label>, _nameText);
    SERIALIZED(Ref<Label>, _progressText);
    SERIALIZED(Ref<SlicedFilledImage>, _progressFill);
    /// The pause before and after a scroll of the text.
    SERIALIZED(float, _tickerDelayS, 2.5f);
    SERIALIZED(float, _tickerDurationS, 7.0f);

    Message<Serverproto::PlayerActivity> _playerActivity;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<Procrastinator> _procrastinator;
    Ref<PlayerDomainController> _playerDc;
    Ref<DeepLinkHandler> _deepLinkHandler;
    Ref<ValueTween> _labelTickerTweenLeft;
};

}  // namespace Taviolo
