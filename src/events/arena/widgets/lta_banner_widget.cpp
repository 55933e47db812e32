/*
 * Switches two independent ribbons on and off, one with plain text and one with a countdown.
 * Initialize must run before either is enabled, because it supplies the localization and the
 * dependencies that they use. The countdown exists only while the timer ribbon is enabled, and it
 * moves on only when TickUpdate is called.
 */
#include "events/arena/widgets/lta_banner_widget.h"

#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(LtaBannerWidget);

void LtaBannerWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _labelBanner.Root->SetActive(false);
    _timerBanner.Root->SetActive(false);
}

void LtaBannerWidget::Shutdown() {
    // Dropped along with the dependencies, so a tick after shutdown finds no countdown and does
    // nothing.
    _timerBannerTimeLabel = nullptr;
    _dependencies = nullptr;
    _lm = nullptr;
}

void LtaBannerWidget::TickUpdate() {
    if (_timerBannerTimeLabel) {
        _timerBannerTimeLabel->TickUpdate();
    }
}

void LtaBannerWidget::EnableLabelBanner(std::string_view labelBannerKey) {
    _labelBanner.Root->SetActive(true);
    _labelBanner.Label->SetText(_lm->Localize(labelBannerKey));
}

void LtaBannerWidget::DisableLabelBanner() {
    _labelBanner.Root->SetActive(false);
}

void LtaBannerWidget::DisableLabelBannerBG() {
    // Hides only the background; the ribbon's root and text keep their state.
    _labelBanner.BannerBG->GetSceneObject()->SetActive(false);
}

void LtaBannerWidget::SetLabelBannerColor(Color color) {
    _labelBanner.BannerBG->SetColor(color);
}

void LtaBannerWidget::EnableTimerBanner(std::string_view timerBannerKey, uint64_t expireTime) {
    _timerBanner.Root->SetActive(true);
    _timerBanner.Label->SetText(_lm->Localize(timerBannerKey));
    // Each call builds a new countdown in place of the last, so enabling the banner again with
    // another time starts from that time.
    _timerBannerTimeLabel = New<TimerLabel>(_timerBanner.TimerLabel, _dependencies);
    _timerBannerTimeLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(expireTime));
    // At once, so that the banner never shows a countdown without its time.
    _timerBannerTimeLabel->TickUpdate();
}

void LtaBannerWidget::DisableTimerBanner() {
    _timerBanner.Root->SetActive(false);
    _timerBannerTimeLabel = nullptr;
}

void LtaBannerWidget::SetTimerBannerColor(Color color) {
    _timerBanner.BannerBG->SetColor(color);
}

void LtaBannerWidget::DisableTimerBannerBG() {
    _timerBanner.BannerBG->GetSceneObject()->SetActive(false);
}

}  // namespace Taviolo
