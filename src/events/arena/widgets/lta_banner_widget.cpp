#include "events/arena/widgets/lta_banner_widget.h"

#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(LtaBannerWidget);

void LtaBannerWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _timer = New<TimerLabel>(_timerLabel, dependencies);
    DisableLabelBanner();
    DisableTimerBanner();
}

void LtaBannerWidget::Shutdown() {
    _timer = nullptr;
    _lm = nullptr;
}

void LtaBannerWidget::TickUpdate() {
    if (_timer && _timerBanner->IsActiveSelf()) {
        _timer->TickUpdate();
    }
}

void LtaBannerWidget::EnableLabelBanner(std::string_view key) {
    _labelBannerLabel->SetText(_lm->Localize(key));
    _labelBanner->SetActive(true);
}

void LtaBannerWidget::DisableLabelBanner() {
    _labelBanner->SetActive(false);
}

void LtaBannerWidget::SetLabelBannerColor(Color color) {
    _labelBannerBackground->SetColor(color);
}

void LtaBannerWidget::EnableTimerBanner(std::string_view key, uint64_t expireTime) {
    _timerBannerLabel->SetText(_lm->Localize(key));
    _timer->SetExpireTimeUtc(Chronos::FromServerTimestampS(static_cast<int64_t>(expireTime)));
    _timer->TickUpdate();
    _timerBanner->SetActive(true);
}

void LtaBannerWidget::DisableTimerBanner() {
    _timerBanner->SetActive(false);
}

void LtaBannerWidget::SetTimerBannerColor(Color color) {
    _timerBannerBackground->SetColor(color);
}

}  // namespace Taviolo
