/*
 * Shows one item's icon and count, and animates the count's label while the number runs. Data must
 * be set before a count: SetItemCount blanks the label without data, and the ShouldTally flag in
 * the shared data object decides whether a count jumps or runs. A run stores its signed change in
 * DeltaAmount, and Pulse reads the sign to choose between two tweens that are built once and
 * reused. OnUpdate repeats the chosen tween while the label is still tallying. Initialize has to
 * come first, since it supplies the registry, the dispatcher and the tweens.
 */
#include "home/widgets/hud_item_component.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"
#include "home/model/hud_actions.h"

namespace Taviolo {
namespace {

// The floor for the logarithmic duration in SetItemCount. With base 200, a change of 1 gives log 1
// = 0 and is raised to 0.1 s, while a change of 2 already gives about 0.13 s.
constexpr float MIN_TALLY_DURATION_S = 0.1f;

}  // namespace

REGISTER_TYPE(HudItemComponent);

void HudItemComponent::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    // Taken before a bonus can recolour the label; UpdateBonusIndicatorVisibility returns to this
    // colour when the bonus ends.
    _defaultLabelColor = _label->GetColor();
    _dispatch = dependencies->DispatchSystem();
    _iconRegistry = dependencies->CreateNewSingleAssetRegistry();
    if (_button) {
        _button->Clicked.Add({this, &HudItemComponent::ButtonClicked});
    }
    _label->SetAbbreviated(true, AbbreviationLevel::Thousands);
    _label->SetEaseFunction(&EaseUtil::EaseOutCirc);
    BuildPulses();
}

void HudItemComponent::Shutdown() {
    if (_button) {
        _button->Clicked.Clear();
    }
    _dispatch = nullptr;
    for (Ref<Tween>* pulse : {&_increaseSequence, &_decreaseSequence}) {
        // Rewinding first returns the label to its starting scale and position; a pulse killed
        // midway would leave it stretched or shifted.
        if (*pulse) {
            (*pulse)->Rewind();
        }
        KillTween(*pulse);
    }
    // Has to precede the release of the registry, because UnloadIconAsset does nothing once that
    // pointer is null.
    UnloadIconAsset();
    _iconRegistry = nullptr;
}

void HudItemComponent::SetData(const Ref<Data>& data) {
    // A different item must not tally from its predecessor's number. If the label stands at 500
    // and the new item has 20, the count jumps to 20 and later changes run. The flag is written
    // into the caller's own object.
    if (!_data || _data->ItemContentId != data->ItemContentId) {
        data->ShouldTally = false;
    }
    _data = data;
    if (_buyIndicator) {
        _buyIndicator->SetActive(data->CanBePurchased);
    }
    UpdateBonusIndicatorVisibility();
    _label->SetDenominator(data->MaxAmount != Data::NO_CAP ? std::optional<int64_t>(data->MaxAmount)
                                                           : std::nullopt);

    // Unloaded for both branches: a texture handed over directly does not pass through the
    // registry, so it would not displace the icon held there.
    UnloadIconAsset();
    if (data->Image) {
        _icon->SetTexture(data->Image);
        _icon->SetAlpha(1);
    } else {
        AssetUtil::LoadTextureAssetIntoRawImage(data->ImageAssetName, _iconRegistry, _icon);
    }
}

void HudItemComponent::SetItemCount(int64_t count) {
    if (!_data) {
        _label->SetText("");
        return;
    }
    // The end value, not the one on display, so a count that arrives during a run continues from
    // that run's target. During 100 to 300, a count of 350 is a change of 50 from 300 and takes
    // log 50 / log 200, about 0.74 s.
    const int64_t from = _label->GetEndValue();
    // The first count after new data jumps and arms the flag for the next one. An equal count must
    // stop here too, as the logarithm of a zero change is minus infinity.
    if (count == from || !_data->ShouldTally) {
        _label->SetTallyValues(count, count);
        _data->ShouldTally = true;
        return;
    }
    const float change = std::abs(static_cast<float>(count - from));
    SetTallyValues(from, count,
                   std::max(MIN_TALLY_DURATION_S, std::log(change) / std::log(TALLY_DURATION_LOG_BASE)));
    // Pulse comes last because it reads the remaining time of the run and the DeltaAmount that
    // SetTallyValues stored.
    Tally();
    Pulse(true);
}

void HudItemComponent::SetTallyValues(int64_t from, int64_t to, float duration) {
    if (_data) {
        _data->DeltaAmount = to - from;
    }
    _label->SetDuration(duration);
    _label->SetTallyValues(from, to);
}

void HudItemComponent::ResetTallyValues() {
    _label->SetTallyValues(0, 0);
    if (_data) {
        _data->ShouldTally = false;
    }
}

void HudItemComponent::UpdateBonusIndicatorVisibility() {
    const bool hasBonus = _data && _data->ShowBonus;
    if (_bonusIndicator) {
        _bonusIndicator->SetActive(hasBonus);
    }
    if (_defaultLabelColor) {
        _label->SetColor(hasBonus ? _bonusLabelColor : *_defaultLabelColor);
    }
}

void HudItemComponent::UnloadIconAsset() {
    if (_iconRegistry) {
        _iconRegistry->Unload();
    }
}

void HudItemComponent::OnUpdate() {
    // Restarts a finished pulse but does not interrupt a playing one. Once the running value is
    // abbreviated, no further pulse starts from here.
    if (_label->IsTallying() && !NumberFormatUtil::IsNumberAbbreviated(_label->GetCurrentValue())) {
        Pulse(false);
    }
}

void HudItemComponent::OnDisable() {
    if (_label && _label->IsTallying()) {
        // A hidden label would otherwise be left with a number from the middle of its run.
        _label->FastForward();
    }
}

// The parameters are read once, here, so later changes to them do not reach the tweens. With the
// defaults the growing sequence takes 0 + 0.05 + 0.07 + 0.1 + 0.12 + 0.06 = 0.4 s. The phase
// offset must not exceed twice the idle duration, or the closing interval turns negative.
void HudItemComponent::BuildPulses() {
    const Ref<Transform> label = _label->GetTransform();
    const TweenParameters& pulse = _tweenParams;
    const float scaleS = pulse.IncreaseScaleDuration;
    const float lagS = pulse.IncreaseScaleYPhaseOffset;
    _increaseSequence = Tweens::Sequence(this)
                            ->Reusable()
                            ->Append(Tweens::Scale(label, 1, 0))
                            ->Append(Tweens::ScaleX(label, pulse.IncreaseScaleXMagnitude, scaleS / 2))
                            ->Append(Tweens::ScaleY(label, pulse.IncreaseScaleYMagnitude, scaleS / 2 + lagS))
                            ->Append(Tweens::ScaleX(label, 1, scaleS))
                            ->Append(Tweens::ScaleY(label, 1, scaleS + lagS))
                            ->AppendInterval(2 * pulse.IncreaseIdleDuration - lagS);
    _decreaseSequence = Tweens::PunchPosition(label, pulse.DecreasePunch, pulse.DecreasePunchDuration,
                                              {.Vibrato = pulse.DecreasePunchVibrato})
                            ->Reusable();
}

void HudItemComponent::Pulse(bool forceRestart) {
    if (!_data || !_increaseSequence) {
        return;
    }
    const bool isIncrease = _data->DeltaAmount > 0;
    const Ref<Tween> pulse = isIncrease ? _increaseSequence : _decreaseSequence;
    const Ref<Tween> other = isIncrease ? _decreaseSequence : _increaseSequence;
    // A pulse starts only if the run outlasts it, so the label is at rest when the count ends.
    // With the defaults, a change of 50 runs for about 0.74 s: long enough for the 0.4 s growth,
    // too short for the 1 s shake.
    if (_label->TallyDurationRemaining() > pulse->Duration() && (forceRestart || !pulse->IsPlaying())) {
        pulse->Restart();
    }
    // Both tweens move the same label, so the opposite one is undone even when no new pulse
    // starts.
    if (other->IsPlaying()) {
        other->Rewind();
    }
}

void HudItemComponent::ButtonClicked() {
    if (_data) {
        _dispatch->Dispatch(DHudItemComponentAction{_data->ItemContentId, _data->ItemType});
    }
}

}  // namespace Taviolo
