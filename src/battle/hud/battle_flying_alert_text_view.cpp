/*
 * Answers each failed cast with a short text at the pointer that rises and fades. One sequence is
 * built when the view loads and restarted for every failure, so a second failure replaces the text
 * of the first instead of adding another. The view listens for cast attempts from loading until it
 * shuts down.
 */
#include "battle/hud/battle_flying_alert_text_view.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"
#include "engine/ui/size_fitter.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleFlyingAlertTextView);

namespace {

// The moment at which the fade starts, not its length: with the 0.6 s fade the whole motion, rise
// included, lasts 1.4 s.
constexpr float FADE_OUT_S = 0.8f;
constexpr float FADE_OUT_DURATION_S = 0.6f;
constexpr float RISE_HEIGHT = 70.0f;

}  // namespace

void BattleFlyingAlertTextView::ViewAssetLoaded() {
    const Ref<CanvasGroup>& group = Fields().AlertTweenCanvasGroup;
    group->SetAlpha(0.0f);
    const Ref<Tween> rise = Tweens::AnchorPosY(group->GetComponent<RectTransform>(), RISE_HEIGHT,
                                               FADE_OUT_S + FADE_OUT_DURATION_S);
    _alertTween = Tweens::Sequence(this)->Reusable()->Unscaled();
    // The fade of no length makes the text opaque at once on each restart, after the previous run
    // left it at zero. It then stays opaque until 0.8 s.
    _alertTween->Insert(0.0f, Tweens::Fade(group, 1.0f, 0.0f))
        ->Insert(FADE_OUT_S, Tweens::Fade(group, 0.0f, FADE_OUT_DURATION_S))
        ->Insert(0.0f, rise->SetEase(Ease::OutCubic));
    _dispatchSystem->Register(this);
}

void BattleFlyingAlertTextView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    KillTween(_alertTween);
}

void BattleFlyingAlertTextView::ViewHidden() {
    AStandardView::ViewHidden();
    _alertTween->Kill();
}

void BattleFlyingAlertTextView::HandleDispatchAction(DCastAttemptAction action) {
    if (!_enabled || action.Status == CastAttemptStatus::Success) {
        return;
    }
    // The text goes in first, since PlaceAtPointer measures the label.
    Fields().AlertLabel->SetText(FailureText(action));
    PlaceAtPointer();
    _alertTween->Restart();
}

std::string BattleFlyingAlertTextView::FailureText(const DCastAttemptAction& attempt) const {
    switch (attempt.Status) {
        case CastAttemptStatus::NotEnoughMana:
            return _lm->Localize("BATTLE_CAST_FAIL_NOT_ENOUGH_MANA");
        case CastAttemptStatus::CasterSilenced:
            return _lm->Localize("BATTLE_CAST_FAIL_CASTER_SILENCED");
        case CastAttemptStatus::AbilityOnCooldown:
            // A remaining cooldown of 1 reads as ready next turn, while 2 or more is put into the
            // text as a number.
            return attempt.CooldownRemaining < 2
                       ? _lm->Localize("BATTLE_CAST_FAIL_ABILITY_ON_COOLDOWN_NEXT_TURN")
                       : _lm->Localize("BATTLE_CAST_FAIL_ABILITY_ON_COOLDOWN", attempt.CooldownRemaining);
        case CastAttemptStatus::CastFailed:
            // A failure code without a text of its own gives an empty key and falls through to the
            // generic message.
            if (const auto key = _gamedataDc->GetBattleAbilityFailureCodeLocKey(attempt.FailureCode);
                !key.empty()) {
                return _lm->Localize(key);
            }
            [[fallthrough]];
        default:
            return _lm->Localize("BATTLE_CAST_FAIL_GENERIC");
    }
}

void BattleFlyingAlertTextView::PlaceAtPointer() {
    const Ref<Label>& label = Fields().AlertLabel;
    // Laying out now gives the size of the new text to the lines below, which would otherwise copy
    // that of the previous one.
    if (const Ref<SizeFitter> fitter = label->GetComponent<SizeFitter>()) {
        fitter->SetLayout(Axis::Horizontal);
        fitter->SetLayout(Axis::Vertical);
    }
    const Ref<RectTransform>& root = Fields().AlertRootRect;
    root->SetSize(label->GetComponent<RectTransform>()->Size());
    root->SetPosition(
        Vector3(Input::TouchCount() > 0 ? Input::GetTouch(0).Position : Input::MousePosition()));
    // Comes last because the fit depends on both the size and the position just set.
    EngineUtil::RestrictToScreenBounds(root, ALERT_LABEL_SCREEN_FIT_BUFFER_WIDTH,
                                       ALERT_LABEL_SCREEN_FIT_BUFFER_WIDTH);
}

}  // namespace Taviolo
