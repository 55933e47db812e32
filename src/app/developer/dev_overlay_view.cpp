/*
 * Turns raw figures into text for a set of labels, with a setter for each group of figures. The
 * setters do not depend on one another, and the caller decides how often to call them. The battle
 * and audio labels can be switched on and off, and the label's own enabled flag holds that choice.
 * The synchronised time takes its own path through a fixed character buffer.
 */
#include "app/developer/dev_overlay_view.h"

#include "engine/core/format.h"
#include "framework/controls/label.h"
#include "framework/text/text_util.h"

namespace Taviolo {
namespace {

// The cast comes before the division to keep the fraction: 1572864 bytes give 1.5.
double InMegabytes(int64_t bytes) {
    return static_cast<double>(bytes) / DevOverlayView::BYTES_IN_MB;
}

}  // namespace

class DevOverlayViewComponent final : public ViewComponent<DevOverlayView> {
    bool UseFontMapping() const override { return false; }
};
REGISTER_TYPE(DevOverlayViewComponent);

void DevOverlayView::SetVersion(std::string_view appVersion, std::string_view bootstrapVersion) {
    // The last two hex digits of a colour are its opacity: 88 is about 53 percent and BB about 73,
    // so the part in brackets stands out.
    Fields().VersionLabel->SetText("<color=#FFFFFF88>Version: " + std::string(appVersion) +
                                   " </color><color=#FFFFFFBB>(" + std::string(bootstrapVersion) +
                                   ")</color>");
}

void DevOverlayView::SetGamedataVersion(std::string_view version) {
    Fields().GamedataVersionLabel->SetText("<color=#FFFFFF88>GD: </color><color=#FFFFFFBB>(" +
                                           std::string(version) + ")</color>");
}

void DevOverlayView::SetAssetVersion(std::string_view version) {
    Fields().AssetVersionLabel->SetText("<color=#FFFFFF88>Asset: </color><color=#FFFFFFBB>(" +
                                        std::string(version) + ")</color>");
}

void DevOverlayView::SetEngineVersion(std::string_view version) {
    Fields().EngineVersionLabel->SetText("<color=#FFFFFF88>Engine Version: </color><color=#FFFFFFBB>(" +
                                         std::string(version) + ")</color>");
}

void DevOverlayView::SetInterstitialDetails(float i, float s, int m, int c) {
    Fields().InterstitialLabel->SetText(
        Format("<color=#FFFFFF88>i: </color><color=#FFFFFFBB>({0})</color> <color=#FFFFFF88> s: </color>"
               "<color=#FFFFFFBB>({1})</color> <color=#FFFFFF88> m: </color><color=#FFFFFFBB>({2})</color> "
               "<color=#FFFFFF88> c: </color><color=#FFFFFFBB>({3})</color>",
               i, s, m, c));
}

void DevOverlayView::SetPerfMetrics(int64_t engineMem, float fps) {
    // The text puts the frame rate first although the memory is the first argument. A rate of
    // 59.94 with 157286400 bytes reads "fps: 59.9, engine mem: 150.00".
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
    // The units differ: mem is in bytes and is converted, while the last payload stays in bytes
    // and the total arrives in kilobytes already.
    Fields().BattleMetricsLabel->SetText(Format(
        "battle lib\nmem: {0:F2}\nms-last: {1:F2}\nms-avg: {2:F2}\nbytes-last: {3}\nkB-total: {4:F2}\n\n",
        InMegabytes(mem), lastUpdateTimeMs, avgUpdateTimeMs, lastPayloadBytes, totalPayloadKB));
}

void DevOverlayView::SetSyncTime(DateTime time) {
    // The buffer is a member that is filled again on each call, so no string is built for the
    // label.
    TimeFormatUtil::IntoFullDateTime(_syncTimeCharBuffer, time, _defaultLocalizedNumberFormatters);
    TextUtil::SetCharArray(Fields().SyncTimeLabel, _syncTimeCharBuffer);
}

void DevOverlayView::SetAudioMetrics(int activeAudio, int activeMusic) {
    // A label that is switched off skips the formatting as well as the update.
    if (Fields().AudioMetricsLabel->IsEnabled()) {
        Fields().AudioMetricsLabel->SetText(
            Format("Active Audio: {0}\nActive Music: {1}", activeAudio, activeMusic));
    }
}

void DevOverlayView::ShowBattleMetrics(bool show) {
    // Affects the label alone; SetBattleMetrics goes on writing to it while it is off.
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
