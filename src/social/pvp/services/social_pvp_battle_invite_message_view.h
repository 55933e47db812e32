#pragma once

#include <string>

#include "engine/tween/tween_sequence.h"
#include "engine/ui/button.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerAvatar;

/// The drop-down at the top of the screen: a friend's challenge with its answers, a friend who has come
/// online, or during a battle only a small sign. Each opens, stays, closes and then waits as long again
/// before it reports that it has finished.
class SocialPvpBattleInviteMessageView final : public AView {
public:
    struct MessageSize {
        SERIALIZED(float, min, 0.0f);
        SERIALIZED(float, max, 100.0f);
    };

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, MessageObjectRoot);
        SERIALIZED(MessageSize, MessageBoxHeight);
        SERIALIZED(Ref<RectTransform>, PlayerOnlineObjectRoot);
        SERIALIZED(MessageSize, PlayerOnlineHeight);
        SERIALIZED(Ref<RectTransform>, InGameMessageIndicatorRoot);
        SERIALIZED(MessageSize, InGameMessageWidth);
        SERIALIZED(float, duration, 0.3f);
        SERIALIZED(float, MessageDisplayDuration, 4.0f);
        SERIALIZED(Ref<Label>, MessageText);
        SERIALIZED(Ref<Label>, PlayerOnlineText);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, Avatar);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, PlayerOnlineAvatar);
        SERIALIZED(Ref<Button>, AcceptChallenge);
        SERIALIZED(Ref<Button>, DismissInviteMessage);
    };

    ViewDepth Depth() const override { return ViewDepth::Scrim; }
    bool WillHandleBackButton() const override { return false; }

    void Initialize();
    void ShowInviteMessage(const Message<Serverproto::PlayerProfileSimple>& profile,
                           const std::string& challengeId, Action finished);
    void ShowPlayerIsOnline(const Message<Serverproto::PlayerProfileSimple>& profile, Action finished);
    void ShowInGameMessageIndicator(Action finished);

private:
    void ViewShuttingDown() override;

    /// Opens the panel at once, closes it after the display time, and finishes as long again later.
    void Play(const Ref<RectTransform>& panel, const MessageSize& size, bool alongWidth, Action finished);
    /// Tweens the panel's height, or its width, from where it stands.
    void Resize(const Ref<RectTransform>& panel, float target, bool alongWidth, Action completed = nullptr);

    Ref<TweenSequence> _sequence;
};

}  // namespace Taviolo
