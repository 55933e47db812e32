/*
 * Draws a charge as a row of coloured pips and, once InitializeBattleTweens has run, animates them
 * being spent and gained. SetCharge sets the resting look, which the two animations then play
 * over. Sequences are stored in the order of the pips, so one index serves all three lists;
 * without them NumAnimatedPips is 0 and the animation loops do nothing.
 */
#include "units/widgets/ability_charge_widget.h"

#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(AbilityChargeWidget);

void AbilityChargeWidget::InitializeBattleTweens() {
    for (const Ref<Image>& pip : _charges) {
        const Ref<Transform> transform = pip->GetTransform();

        const auto consume = Tweens::Sequence(this)->Reusable()->Unscaled();
        consume->Insert(0.0f, Tweens::Scale(transform, CONSUME_END_SCALE, CONSUME_DURATION)->From(1.0f))
            ->Insert(0.0f, Tweens::Fade(pip, 0.0f, CONSUME_DURATION));
        _consumeSequences.push_back(consume);

        const auto fill = Tweens::Sequence(this)->Reusable()->Unscaled();
        // The pip turns white and jumps to 1.6 times its size at once, holds that until 0.4 s,
        // then settles to the full colour and normal size by 0.65 s.
        fill->Insert(0.0f, Tweens::Recolor(pip, Color::White(), 0.0f))
            ->Insert(0.0f, Tweens::Scale(transform, FILL_START_SCALE, 0.0f))
            ->Insert(FILL_DELAY, Tweens::Recolor(pip, _fullColor, FILL_DURATION))
            ->Insert(FILL_DELAY, Tweens::Scale(transform, 1.0f, FILL_DURATION));
        _fillSequences.push_back(fill);
    }
}

void AbilityChargeWidget::Shutdown() {
    Tweens::KillAll(this);
    _fillSequences.clear();
    _consumeSequences.clear();
}

void AbilityChargeWidget::Show(bool show) {
    GetSceneObject()->SetActive(show);
    if (!show) {
        EngineUtil::SetActive(_chargeBg, false);
    }
}

void AbilityChargeWidget::SetCharge(uint32_t numCharged, uint32_t maxCharges) {
    for (int index = 0; index < NumAnimatedPips(); ++index) {
        // Running tweens are stopped before the loop below writes scale and colour, or they would
        // overwrite the new values.
        _fillSequences[index]->Pause();
        _consumeSequences[index]->Rewind();
    }
    for (uint32_t index = 0; index < _charges.size(); ++index) {
        const Ref<Image>& pip = _charges[index];
        // With 2 of 3 charged, pips 0 and 1 are full, pip 2 is empty and the rest are hidden. At 3
        // of 3 all take _allFullColor instead.
        const Color color = index < numCharged ? _fullColor : _emptyColor;
        EngineUtil::SetActive(pip, index < maxCharges);
        pip->GetTransform()->SetLocalScale(Vector3::One());
        pip->SetColor(numCharged >= maxCharges ? _allFullColor : color);
    }
    EngineUtil::SetActive(_chargeBg, maxCharges != 0);
}

void AbilityChargeWidget::ConsumeCharges() {
    float delay = 0.0f;
    for (int index = NumAnimatedPips() - 1; index >= 0; --index) {
        if (_charges[index]->GetSceneObject()->IsActiveSelf()) {
            _consumeSequences[index]->SetDelay(delay)->Restart();
            // Hidden pips add no delay: with three showing, they start at 0, 0.1 and 0.2 s,
            // counted from the last.
            delay += CONSUME_PIP_DELAY;
        }
    }
}

void AbilityChargeWidget::AnimateNewCharges(int count) {
    for (int index = NumAnimatedPips() - 1; index >= 0 && count > 0; --index) {
        const Ref<Image>& pip = _charges[index];
        if (pip->GetSceneObject()->IsActiveSelf() && pip->GetColor() == _fullColor) {
            _fillSequences[index]->Restart();
            --count;
        }
    }
}

}  // namespace Taviolo
