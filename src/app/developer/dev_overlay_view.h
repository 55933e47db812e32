#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/render/render_counters.h"
#include "framework/localization/localized_number_formatters.h"
#include "framework/text/time_format_util.h"
#include "framework/views/view.h"

namespace Taviolo {

/// Versions, the server's time and performance figures, in small print above all other views. No part of the
/// game loads it: a developer's tool does, and feeds it.
class DevOverlayView final : public AView {
public:
    static constexpr int64_t BYTES_IN_MB = 1048576;
    static constexpr int64_t BYTES_IN_KB = 1024;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Label>, VersionLabel);
        SERIALIZED(Ref<Label>, BattleMetricsLabel);
        SERIALIZED(Ref<Label>, PerfMetricsLabel);
        SERIALIZED(Ref<Label>, RenderMetricsLabel);
        SERIALIZED(Ref<Label>, AudioMetricsLabel);
        SERIALIZED(Ref<Label>, SyncTimeLabel);
        SERIALIZED(Ref<Label>, GamedataVersionLabel);
        SERIALIZED(Ref<Label>, AssetVersionLabel);
        SERIALIZED(Ref<Label>, EngineVersionLabel);
        SERIALIZED(Ref<Label>, InterstitialLabel);
    };

    ViewDepth Depth() const override { return ViewDepth::Debug; }
    bool CanTriggerContextualMessages() const override { return false; }
    bool WillHandleBackButton() const override { return false; }

    void SetVersion(std::string_view appVersion, std::string_view bootstrapVersion);
    void SetGamedataVersion(std::string_view version);
    void SetAssetVersion(std::string_view version);
    void SetEngineVersion(std::string_view version);
    void SetInterstitialDetails(float i, float s, int m, int c);
    /// Memory is in bytes.
    void SetPerfMetrics(int64_t engineMem, float fps);
    /// What drawing the last frame asked of the graphics driver.
    void SetRenderMetrics(const RenderCounters& frame);
    void SetBattleMetrics(uint32_t mem, float lastUpdateTimeMs, float avgUpdateTimeMs, float lastPayloadBytes,
                          float totalPayloadKB);
    /// Does not allocate.
    void SetSyncTime(DateTime time);
    /// Does nothing while the audio figures are switched off, as they are at first.
    void SetAudioMetrics(int activeAudio, int activeMusic);

    void ShowBattleMetrics(bool show);
    void ToggleAudioMetrics();

private:
    void ViewAssetLoaded() override;

    std::array<char16_t, TimeFormatUtil::FULL_DATETIME_BUFFER_SIZE> _syncTimeCharBuffer{};
    LocalizedNumberFormatters _defaultLocalizedNumberFormatters;
};

}  // namespace Taviolo
