#include "home/alerts/alert_text_view.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Taviolo {

REGISTER_VIEW(AlertTextView);

void AlertTextView::ViewAssetLoaded() {
    const SerializedFields& fields = Fields();
    const float duration = fields.FadeOutDelay + fields.FadeOutDuration;
    _alertTween =
        Tweens::Sequence(this)
            ->Reusable()
            ->Insert(0, Tweens::Fade(fields.CanvasGroup, 1, 0))
            ->Insert(fields.FadeOutDelay, Tweens::Fade(fields.CanvasGroup, 0, fields.FadeOutDuration))
            ->Insert(0, Tweens::AnchorPosY(fields.AlertRootRect, duration * fields.MoveSpeed, duration)
                            ->SetEase(Ease::OutCubic))
            ->OnComplete({this, [this] { _dispatchSystem->Dispatch(DAlertTextAnimationCompletedAction{}); }});
}

void AlertTextView::SetText(const std::string& text, std::optional<float> number,
                            DAlertTextViewConfig config) {
    const SerializedFields& fields = Fields();
    const bool isCinematic = config.Style == AlertTextStyle::BattleCinematic;
    fields.AlertLabelDefault->GetSceneObject()->SetActive(!isCinematic);
    fields.AlertLabelBattleCinematic->GetSceneObject()->SetActive(isCinematic);
    for (const Ref<SceneObject>& background : fields.Backgrounds) {
        background->SetActive(!isCinematic);
    }
    const Ref<Label> label = isCinematic ? fields.AlertLabelBattleCinematic : fields.AlertLabelDefault;
    label->SetText(number ? Format(text, *number) : text);
    _alertTween->Restart();
    PlaySound(config.AudioType);
}

void AlertTextView::PlaySound(AlertTextAudioType audioType) {
    switch (audioType) {
        case AlertTextAudioType::Default:
            return DispatchAudioPlay(Fields().DefaultAudio);
        case AlertTextAudioType::BattleFinalEncounter:
            return DispatchAudioPlay(Fields().BattleFinalEncounterAudio);
        case AlertTextAudioType::Negative:
            return DispatchAudioPlay(Fields().NegativeAudio);
        case AlertTextAudioType::None:
            return;
    }
}

}  // namespace Taviolo
