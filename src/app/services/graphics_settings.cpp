#include "app/services/graphics_settings.h"

#include "engine/assets/resources.h"
#include "engine/core/app_static.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "proto/enumerator_names.h"

namespace Taviolo {
namespace {

constexpr std::string_view SETTING_KEY = "GRAPHICS_SETTINGS";
constexpr std::string_view AUTO_KEY = "AUTO_GRAPHICS_SETTINGS";
constexpr int LOW_RESOLUTION_HEIGHT = 720;

struct Level {
    int frameRate;
    bool hasFullResolution;
    std::string_view srpName;
    std::string_view uiSrpName;
};

/// High, medium and low.
constexpr std::array<Level, 3> LEVELS{{
    {GraphicsSettings::HIGH_FRAMERATE, true, "high_srp", "ui_srp"},
    {GraphicsSettings::HIGH_FRAMERATE, false, "medium_srp", "ui_mid_srp"},
    {GraphicsSettings::LOW_FRAMERATE, false, "low_srp", "ui_low_srp"},
}};

AppStatic<GraphicsSettings::Setting> s_current{Serverproto::HIGH_GRAPHICS_SETTING};

const Level& LevelOf(int setting) {
    return LEVELS[GraphicsSettings::ConvertIntToSetting(setting)];
}

Ref<RenderPipeline> LoadSrp(std::string_view name) {
    return Resources::Load<RenderPipeline>("render_pipelines/" + std::string(name));
}

int LowResolutionHeight() {
    const int native = Screen::NativeHeight();
    if (native > GraphicsSettings::MAX_RESOLUTION_HEIGHT) {
        return LOW_RESOLUTION_HEIGHT;
    }
    return static_cast<int>(static_cast<float>(native) * GraphicsSettings::LOW_RESOLUTION_FACTOR);
}

/// The screen itself never goes above its native size.
void SetResolution(int height) {
    const float aspect =
        static_cast<float>(Screen::NativeWidth()) / static_cast<float>(Screen::NativeHeight());
    Screen::SetResolution(static_cast<int>(aspect * static_cast<float>(height)), height);
}

}  // namespace

GraphicsSettings::Setting GraphicsSettings::Current() {
    return *s_current;
}

GraphicsSettings::Setting GraphicsSettings::ConvertIntToSetting(int value) {
    return Serverproto::DeviceGraphicsSetting_IsValid(value) ? static_cast<Setting>(value)
                                                             : Serverproto::HIGH_GRAPHICS_SETTING;
}

/// Loads here have no priority or upload time slice to raise: only the frame rate gives them more time.
void GraphicsSettings::BeginHighPriorityLoading() {
    Runtime::SetTargetFrameRate(LOADING_FRAMERATE);
}

void GraphicsSettings::EndHighPriorityLoading() {
    Runtime::SetTargetFrameRate(LevelOf(Current()).frameRate);
}

/// The renderer has no light probes to re-tetrahedralize, so there is no notice to subscribe to.
void GraphicsSettings::Initialize() {
    SetAndSaveGraphicsSettings(ConvertIntToSetting(_sharedPrefs->GetInt(SETTING_KEY, -1)));
}

/// A ceiling that names no level (a server newer than this client) sets none: read as it stands it would be
/// below every level, refuse each choice on the settings screen, and bring down a player's own level to what
/// is drawn as High.
void GraphicsSettings::AutoGraphicsSettings(Setting autoSetting, Setting maxSetting) {
    maxSetting = ConvertIntToSetting(maxSetting);
    _maxSetting = maxSetting;
    if (_sharedPrefs->GetBool(AUTO_KEY, true)) {
        SetAndSaveGraphicsSettings(autoSetting);
    } else if (Current() < maxSetting) {
        SetAndSaveGraphicsSettings(maxSetting);
    }
}

bool GraphicsSettings::ManualGraphicsSettings(int settingNum) {
    if (settingNum < _maxSetting) {
        return false;
    }
    _sharedPrefs->SetBool(AUTO_KEY, false);
    SetAndSaveGraphicsSettings(ConvertIntToSetting(settingNum));
    return true;
}

/// The window swaps without vertical synchronization from its creation, so no level turns it off.
void GraphicsSettings::SetAndSaveGraphicsSettings(Setting setting) {
    setting = ConvertIntToSetting(setting);
    const Level& level = LevelOf(setting);
    Runtime::SetTargetFrameRate(level.frameRate);
    SetResolution(level.hasFullResolution ? MAX_RESOLUTION_HEIGHT : LowResolutionHeight());
    SetSrp(level.srpName);
    s_current = setting;

    _dispatch->Dispatch(
        DSetLogMetadataAction{"graphics_setting", Serverproto::EnumeratorName(setting), true});
    _sharedPrefs->SetInt(SETTING_KEY, setting);
    _sharedPrefs->Save();
    _dispatch->Dispatch(DGraphicsSettingChanged{setting});
}

void GraphicsSettings::SetSrp(std::string_view name) {
    if (const Ref<RenderPipeline> pipeline = LoadSrp(name)) {
        RenderPipeline::SetActive(pipeline);
    } else {
        Log::Error(LogCategory::Asset, "could not find srp with name {0}", name);
    }
    _sceneSrp = RenderPipeline::Active();
}

void GraphicsSettings::SetUiSrp() {
    // A second unit screen must not take the first one's pipeline for the scene's.
    if (RenderPipeline::Active() != _uiSrp) {
        _sceneSrp = RenderPipeline::Active();
    }
    _uiSrp = LoadSrp(LevelOf(_sharedPrefs->GetInt(SETTING_KEY)).uiSrpName);
    if (_uiSrp) {
        RenderPipeline::SetActive(_uiSrp);
    }
}

void GraphicsSettings::UnsetUiSrp() {
    RenderPipeline::SetActive(_sceneSrp);
    _uiSrp = nullptr;
}

}  // namespace Taviolo
