#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/views/view.h"
#include "home/model/alert_text_actions.h"

namespace Taviolo {

/// A line of text over everything, which rises a little and fades.
class AlertTextView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Engine::CanvasGroup>, CanvasGroup);
        SERIALIZED(Ref<Label>, AlertLabelDefault);
        SERIALIZED(Ref<Label>, AlertLabelBattleCinematic);
        SERIALIZED(Ref<RectTransform>, AlertRootRect);
        SERIALIZED(std::vector<Ref<SceneObject>>, Backgrounds);
        SERIALIZED(float, FadeOutDelay, 1.0f);
        SERIALIZED(float, FadeOutDuration, 0.6f);
        SERIALIZED(float, MoveSpeed, 30.0f);
        SERIALIZED(Ref<Audio::AudioClipGroup>, DefaultAudio);
        SERIALIZED(Ref<Audio::AudioClipGroup>, BattleFinalEncounterAudio);
        SERIALIZED(Ref<Audio::AudioClipGroup>, NegativeAudio);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool WillHandleBackButton() const override { return false; }

    /// `number`, if there is one, fills the text's placeholder.
    void SetText(const std::string& text, std::optional<float> number, DAlertTextViewConfig config);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override { KillTween(_alertTween); }
    void PlaySound(AlertTextAudioType audioType);

    Ref<Tween> _alertTween;
};

}  // namespace Taviolo
