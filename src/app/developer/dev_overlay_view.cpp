#include "app/developer/dev_overlay_view.h"

#include "engine/core/format.h"
#include "framework/controls/label.h"
#include "framework/text/text_util.h"

namespace Taviolo {
namespace {

/// A faint caption, and a brighter value in brackets.
std::string Captioned(std::string_view caption, const FormatArg& value) {
    return Format("<color=#FFFFFF88>{0} </color><color=#FFFFFFBB>({1})</color>", caption, value);
}

double InMegabytes(int64_t bytes) {
    return static_cast<double>(bytes) / DevOverlayView::BYTES_IN_MB;
}

}  // namespace

class DevOverlayViewComponent final : public ViewComponent<DevOverlayView> {
    bool UseFontMapping() const override { return false; }
};
REGISTER_TYPE(DevOverlayViewComponent);

void DevOverlayView::SetVersion(std::string_view appVersion, std::string_view bootstrapVersion) {
    Fields().VersionLabel->SetText(Captioned(Format("Version: {0}", appVersion), bootstrapVersion));
}

void DevOverlayView::SetGamedataVersion(std::string_view version) {
    Fields().GamedataVersionLabel->SetText(Captioned("GD:", version));
}

void DevOverlayView::SetAssetVersion(std::string_view version) {
    Fields().AssetVersionLabel->SetText(Captioned("Asset:", version));
}

void DevOverlayView::SetEngineVersion(std::string_view version) {
    Fields().EngineVersionLabel->SetText(Captioned("Engine Version:", version));
}

void DevOverlayView::SetInterstitialDetails(float i, float s, int m, int c) {
    Fields().InterstitialLabel->SetText(Format("{0} {1} {2} {3}", Captioned("i:", i), Captioned(" s:", s),
                                               Captioned(" m:", m), Captioned(" c:", c)));
}

void DevOverlayView::SetPerfMetrics(int64_t engineMem, float fps) {
    Fields().PerfMetricsLabel->SetText(
        Format("fps: {0:F1}, engine mem: {1:F2}", fps, InMegabytes(engineMem)));
}

void DevOverlayView::SetRenderMetrics(const RenderCounters& frame) {
    Fields().RenderMetricsLabel->SetText(
        Format("draws: {0}, programs: {1}, textures: {2}, vertices: {3}\nuploads: {4} buffers, {5} textures, "
               "{6:F1} kB",
               frame.drawCalls, frame.programBinds, frame.textureBinds, frame.vertices, frame.bufferUploads,
               frame.textureUploads, static_cast<double>(frame.uploadedBytes) / BYTES_IN_KB));
}

void DevOverlayView::SetBattleMetrics(uint32_t mem, float lastUpdateTimeMs, float avgUpdateTimeMs,
                                      float lastPayloadBytes, float totalPayloadKB) {
    Fields().BattleMetricsLabel->SetText(Format(
        "battle lib\nmem: {0:F2}\nms-last: {1:F2}\nms-avg: {2:F2}\nbytes-last: {3}\nkB-total: {4:F2}\n\n",
        InMegabytes(mem), lastUpdateTimeMs, avgUpdateTimeMs, lastPayloadBytes, totalPayloadKB));
}

void DevOverlayView::SetSyncTime(DateTime time) {
    TimeFormatUtil::IntoFullDateTime(_syncTimeCharBuffer, time, _defaultLocalizedNumberFormatters);
    TextUtil::SetCharArray(Fields().SyncTimeLabel, _syncTimeCharBuffer);
}

void DevOverlayView::SetAudioMetrics(int activeAudio, int activeMusic) {
    if (Fields().AudioMetricsLabel->IsEnabled()) {
        Fields().AudioMetricsLabel->SetText(
            Format("Active Audio: {0}\nActive Music: {1}", activeAudio, activeMusic));
    }
}

void DevOverlayView::ShowBattleMetrics(bool show) {
    Fields().BattleMetricsLabel->SetEnabled(show);
}

void DevOverlayView::ToggleAudioMetrics() {
    Fields().AudioMetricsLabel->SetEnabled(!Fields().AudioMetricsLabel->IsEnabled());
}

void DevOverlayView::ViewAssetLoaded() {
    Fields().AudioMetricsLabel->SetEnabled(false);
    Fields().SyncTimeLabel->SetText(" ");
}

}  // namespace Taviolo
