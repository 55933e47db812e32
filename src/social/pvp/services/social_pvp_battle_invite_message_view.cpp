/*
 * Animates three drop-down panels, for an invite, an online friend and the in-battle sign, by
 * growing one from its smallest size to its largest and back. Each Show method activates its own
 * panel, deactivates the other two and hands the timing to Play, which keeps a single sequence for
 * all three. The caller's finished action hangs on that sequence, and this is how the controller
 * learns that the next message may start. Button clicks leave as dispatched actions and are not
 * decided here. Initialize has to come first, as it collapses the panels and prepares the avatars.
 */
#include "social/pvp/services/social_pvp_battle_invite_message_view.h"

#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/localization_manager.h"
#include "home/widgets/player_avatar.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Taviolo {

REGISTER_VIEW(SocialPvpBattleInviteMessageView);

void SocialPvpBattleInviteMessageView::Initialize() {
    auto& fields = Fields();
    // Changes one axis and keeps the other: the two message boxes open by height, the battle sign
    // by width. Starting at the minimum lets the first Resize grow from the collapsed size.
    const auto collapse = [](const Ref<RectTransform>& panel, float size, bool alongWidth) {
        const Vector2 now = panel->SizeDelta();
        panel->SetSizeDelta(alongWidth ? Vector2(size, now.y) : Vector2(now.x, size));
    };
    collapse(fields.MessageObjectRoot, fields.MessageBoxHeight.min, false);
    collapse(fields.PlayerOnlineObjectRoot, fields.PlayerOnlineHeight.min, false);
    collapse(fields.InGameMessageIndicatorRoot, fields.InGameMessageWidth.min, true);
    fields.Avatar->Initialize(WidgetDependencies());
    fields.PlayerOnlineAvatar->Initialize(WidgetDependencies());
}

// Starts from the panel's present size, not from a fixed end, so a collapse that interrupts the
// opening continues from where the panel stands without a jump. The other axis is held at its
// value from the start of the tween.
void SocialPvpBattleInviteMessageView::Resize(const Ref<RectTransform>& panel, float target, bool alongWidth,
                                              Action completed) {
    const Vector2 start = panel->SizeDelta();
    const float from = alongWidth ? start.x : start.y;
    const Ref<RectTransform> keep = panel;
    const auto tween =
        Tweens::Count(from, target, Fields().duration,
                      {panel, [keep, start, alongWidth](float value) {
                           keep->SetSizeDelta(alongWidth ? Vector2(value, start.y) : Vector2(start.x, value));
                       }});
    if (completed) {
        tween->OnComplete(std::move(completed));
    }
}

void SocialPvpBattleInviteMessageView::Play(const Ref<RectTransform>& panel, const MessageSize& size,
                                            bool alongWidth, Action finished) {
    const float duration = Fields().duration;
    const float display = Fields().MessageDisplayDuration;
    // Only one message is timed at once. Without this an earlier sequence would go on and collapse
    // its panel, or report its end, in the middle of the new one.
    if (_sequence) {
        _sequence->Kill();
    }
    // The callbacks take no time of their own, so the opening runs inside the first interval. With
    // a duration of 0.5 and a display time of 3, the panel is open at 0.5, starts to close at 3,
    // is closed at 3.5, and finished runs at 6.5. The second display time thus leaves a pause
    // before the next message can start.
    _sequence =
        Tweens::Sequence(this)
            ->Keep()
            ->AppendCallback({this, [this, panel, size, alongWidth] { Resize(panel, size.max, alongWidth); }})
            ->AppendInterval(display)
            ->AppendCallback({this, [this, panel, size, alongWidth] { Resize(panel, size.min, alongWidth); }})
            ->AppendInterval(display + duration)
            ->OnComplete(std::move(finished))
            ->Pause();
    _sequence->Play();
}

void SocialPvpBattleInviteMessageView::ShowInviteMessage(
    const Message<Serverproto::PlayerProfileSimple>& profile, const std::string& challengeId,
    Action finished) {
    auto& fields = Fields();
    ShowsToActOn("invite", challengeId);
    Play(fields.MessageObjectRoot, fields.MessageBoxHeight, false, std::move(finished));
    fields.PlayerOnlineObjectRoot->GetSceneObject()->SetActive(false);
    fields.InGameMessageIndicatorRoot->GetSceneObject()->SetActive(false);
    fields.MessageObjectRoot->GetSceneObject()->SetActive(true);
    // The buttons are reused for every invite. Handlers left from the previous one would fire as
    // well and dispatch its challenge id along with the new one.
    fields.DismissInviteMessage->Clicked.Clear();
    fields.DismissInviteMessage->Clicked.Add(
        {this, [this, profile, challengeId] {
             _dispatchSystem->Dispatch(DSocialPvpBattleInviteMessageViewAction{
                 DSocialPvpBattleInviteMessageViewAction::Type::Dismiss, challengeId, profile});
             // The sequence is captured now, so that when the collapse ends only this invite's
             // sequence is completed, never one started since. Completing it ends the message
             // early instead of waiting out the remaining display time; the alive check covers one
             // that has ended by itself meanwhile.
             const Ref<TweenSequence> sequence = _sequence;
             Resize(Fields().MessageObjectRoot, Fields().MessageBoxHeight.min, false,
                    {this, [sequence] {
                         if (sequence && sequence->IsAlive()) {
                             sequence->Complete(true);
                         }
                     }});
         }});
    fields.AcceptChallenge->Clicked.Clear();
    // Unlike the dismissal, this neither collapses the panel nor touches the sequence. The
    // controller hides the view once the acceptance calls back.
    fields.AcceptChallenge->Clicked.Add(
        {this, [this, profile, challengeId] {
             _dispatchSystem->Dispatch(DSocialPvpBattleInviteMessageViewAction{
                 DSocialPvpBattleInviteMessageViewAction::Type::Accept, challengeId, profile});
         }});
    if (profile) {
        fields.MessageText->SetText(LiteralText(profile->username()));
        fields.Avatar->SetData(*profile);
    }
}

void SocialPvpBattleInviteMessageView::ShowPlayerIsOnline(
    const Message<Serverproto::PlayerProfileSimple>& profile, Action finished) {
    auto& fields = Fields();
    ShowsToActOn({}, {});
    fields.MessageObjectRoot->GetSceneObject()->SetActive(false);
    fields.InGameMessageIndicatorRoot->GetSceneObject()->SetActive(false);
    fields.PlayerOnlineObjectRoot->GetSceneObject()->SetActive(true);
    // Without a profile the text is still localized, with an empty name, and the avatar is left as
    // it was.
    const std::string username = profile ? LiteralText(profile->username()) : std::string();
    if (profile) {
        fields.PlayerOnlineAvatar->SetData(*profile);
    }
    fields.PlayerOnlineText->SetText(_lm->Localize("SOCIAL_PVP_PLAYER_ONLINE", username));
    Play(fields.PlayerOnlineObjectRoot, fields.PlayerOnlineHeight, false, std::move(finished));
}

void SocialPvpBattleInviteMessageView::ShowInGameMessageIndicator(Action finished) {
    auto& fields = Fields();
    fields.MessageObjectRoot->GetSceneObject()->SetActive(false);
    fields.PlayerOnlineObjectRoot->GetSceneObject()->SetActive(false);
    fields.InGameMessageIndicatorRoot->GetSceneObject()->SetActive(true);
    Play(fields.InGameMessageIndicatorRoot, fields.InGameMessageWidth, true, std::move(finished));
}

// The sequence is killed before anything else, so no timed callback resizes a panel during the
// teardown. The early return covers a view that has no fields, where there are no buttons or
// avatars to release.
void SocialPvpBattleInviteMessageView::ViewShuttingDown() {
    if (_sequence) {
        _sequence->Kill();
    }
    _sequence = nullptr;
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.AcceptChallenge->Clicked.Clear();
    fields.DismissInviteMessage->Clicked.Clear();
    fields.Avatar->Shutdown();
    fields.PlayerOnlineAvatar->Shutdown();
}

}  // namespace Taviolo
