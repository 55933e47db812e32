/*
 * Shows one daily activity with its progress, and scrolls its text when the line is too long.
 * SetData and pushed updates both end in ActivityChanged, which redraws everything and then
 * restarts the ticker. The taps change nothing here: they go out as actions that carry the button
 * and its activity. Initialize must come before SetData, as it resolves the services and builds
 * the one tween that the ticker reuses.
 */
#include "home/widgets/home_daily_activity_button.h"

#include "app/services/deep_link_handler.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/time/procrastinator.h"
#include "gamedata/server_enums.h"
#include "home/model/home_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(HomeDailyActivityButton);

void HomeDailyActivityButton::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _button->Clicked.Add({this, [this] { Send(DHomeDailyActivityButtonAction::Type::GoToActivityList); }});
    _goButton->Clicked.Add({this, [this] { Send(DHomeDailyActivityButtonAction::Type::GoToActivity); }});
    _claimButton->Clicked.Add({this, [this] { Send(DHomeDailyActivityButtonAction::Type::Claim); }});
    _lm = dependencies->LocManager();
    _procrastinator = dependencies->Resolve<Procrastinator>();
    _dispatchSystem = dependencies->DispatchSystem();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _deepLinkHandler = dependencies->Resolve<DeepLinkHandler>();
    _dispatchSystem->Register(this);

    const auto nameRect = _nameText->GetRectTransform();
    // Ends where it starts for now, as no text has been measured; RestartTicker puts in the real
    // values. It is reusable because it is started again after it has completed.
    _labelTickerTweenLeft = Tweens::AnchorPos(nameRect, nameRect->AnchoredPosition(), _tickerDurationS);
    _labelTickerTweenLeft->SetEase(Ease::Linear)
        ->SetDelay(_tickerDelayS)
        ->OnComplete({Weak{this}, &HomeDailyActivityButton::TickerCompleted})
        ->Reusable()
        ->Pause();
}

void HomeDailyActivityButton::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.Clear();
    _goButton->Clicked.Clear();
    _claimButton->Clicked.Clear();
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    if (_labelTickerTweenLeft) {
        _labelTickerTweenLeft->Kill();
        // Null tells a restart still pending from TickerCompleted that there is nothing left to
        // play.
        _labelTickerTweenLeft = nullptr;
    }
}

void HomeDailyActivityButton::SetData(const Message<Serverproto::PlayerActivity>& activity) {
    _playerActivity = activity;
    ActivityChanged();
}

Ref<RectTransform> HomeDailyActivityButton::ClaimButtonRectTransform() const {
    return _claimButton->GetRectTransform();
}

Ref<RectTransform> HomeDailyActivityButton::GoButtonRectTransform() const {
    return _goButton->GetRectTransform();
}

void HomeDailyActivityButton::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    // Updates reach every registered button, so those for other activities are dropped by
    // definition id.
    if (!_playerActivity || action.ActivityId != _playerActivity->definition_id()) {
        return;
    }
    // A push puts a new record in the player's place of the one held here, so the progress is read anew.
    if (auto current = _playerDc->GetActivity(action.ActivityId)) {
        _playerActivity = std::move(current);
    }
    ActivityChanged();
}

void HomeDailyActivityButton::ActivityChanged() {
    if (!_playerActivity) {
        return;
    }
    const auto& activity = *_playerActivity;
    // Reaching or passing the target counts as done: 5 of 5 and 7 of 5 both offer Claim, 3 of 5
    // does not.
    const bool incomplete = activity.current_value() < activity.required_value();
    _claimButton->GetSceneObject()->SetActive(!incomplete);
    // A task that names no place that leads somewhere offers no Go, as its row among the day's tasks does
    // not.
    _goButton->GetSceneObject()->SetActive(
        incomplete && _deepLinkHandler->LeadsSomewhere(
                          EnumFromServer<Gamedata::DeepLinkLocation>(activity.deep_link_location()),
                          activity.deep_link_sublocation()));
    _nameText->SetText(_lm->Localize(activity.description()));

    // A target of 0 has no fraction worth showing, so the text is hidden and the bar is full.
    if (!incomplete && activity.required_value() == 0) {
        _progressText->GetSceneObject()->SetActive(false);
        _progressFill->SetFillAmount(1.0f);
    } else {
        // Progress past the target is cut to it: 7 of 5 shows as 5 of 5, while 3 of 5 stays and
        // fills 0.6 of the bar.
        const uint64_t shown = incomplete ? activity.current_value() : activity.required_value();
        TextUtil::SetFraction(_progressText, shown, activity.required_value());
        _progressText->GetSceneObject()->SetActive(true);
        _progressFill->SetFillAmount(incomplete ? static_cast<float>(activity.current_value()) /
                                                      static_cast<float>(activity.required_value())
                                                : 1.0f);
    }
    // Comes after the text is set, because the ticker measures the name label.
    RestartTicker();
}

void HomeDailyActivityButton::RestartTicker() {
    // The rewind comes before the position is set, so the line begins at x 0 whatever the last
    // scroll left; only its y is kept.
    _labelTickerTweenLeft->Rewind();
    const auto nameRect = _nameText->GetRectTransform();
    const Vector2 start{0.0f, nameRect->AnchoredPosition().y};
    nameRect->SetAnchoredPosition(start);
    // The line shrinks to fit its window before it scrolls: one caught in the middle of its scroll shows
    // neither its start nor its end, so it scrolls only where no size that reads would hold it.
    const auto* parent = nameRect->ParentRect();
    const float window = parent ? parent->Size().x : 0.0f;
    // Negative when the line is too wide: a window of 200 and a fitted line of 260 give -60, so
    // the text scrolls from x 0 to -60. A line of 180 gives 20 and stays still. Without a parent
    // the window counts as 0.
    const float overflow = window - TextUtil::FitLine(_nameText, window);
    if (overflow < 0.0f) {
        _labelTickerTweenLeft->ChangeValues(start, Vector2{overflow, start.y});
        _labelTickerTweenLeft->Restart();
    }
}

// Keeps the scroll going round. With the default times the text waits 2.5 s, scrolls for 7 s and
// rests at its end for 2.5 s before it starts over.
void HomeDailyActivityButton::TickerCompleted() {
    _procrastinator->Delay({Weak{this},
                            [this] {
                                // During the delay RestartTicker may have set the tween going for
                                // a new text; one that is playing is left alone.
                                if (_labelTickerTweenLeft && !_labelTickerTweenLeft->IsPlaying()) {
                                    _labelTickerTweenLeft->Restart();
                                }
                            }},
                           _tickerDelayS);
}

void HomeDailyActivityButton::Send(DHomeDailyActivityButtonAction::Type type) {
    // The activity is the record held at the time of the tap, which is null before the first
    // SetData.
    _dispatchSystem->Dispatch(DHomeDailyActivityButtonAction{this, type, _playerActivity});
}

}  // namespace Taviolo
