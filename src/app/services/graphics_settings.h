#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class RenderPipeline;
}

namespace Tessark {
class DispatchSystem;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

struct DGraphicsSettingChanged {
    Serverproto::DeviceGraphicsSetting Setting{};
};

/// Owns the graphics quality: frame rate, resolution and render pipeline. The server proposes a level and a
/// ceiling, and the player may choose any level up to the ceiling. A smaller level is a better one.
class GraphicsSettings final : public Object {
public:
    using Setting = Serverproto::DeviceGraphicsSetting;

    static constexpr int HIGH_FRAMERATE = 60;
    static constexpr int LOW_FRAMERATE = 30;
    static constexpr int LOADING_FRAMERATE = 30;
    static constexpr int MAX_RESOLUTION_HEIGHT = 900;
    static constexpr float LOW_RESOLUTION_FACTOR = 0.8f;

    static Setting Current();
    /// High for a number that is no level.
    static Setting ConvertIntToSetting(int value);

    /// Gives frames up in favour of a big load.
    static void BeginHighPriorityLoading();
    static void EndHighPriorityLoading();

    /// Applies the stored level.
    void Initialize();

    void AutoGraphicsSettings(Setting autoSetting, Setting maxSetting);
    /// False, changing nothing, for a level above the ceiling.
    bool ManualGraphicsSettings(int settingNum);
    void SetAndSaveGraphicsSettings(Setting setting);

    /// Swaps in the pipeline of the full-screen unit screens, and back.
    void SetUiSrp();
    void UnsetUiSrp();

private:
    void SetSrp(std::string_view name);

    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<DispatchSystem> _dispatch{this};
    Setting _maxSetting = Serverproto::HIGH_GRAPHICS_SETTING;
    Ref<RenderPipeline> _sceneSrp;
    Ref<RenderPipeline> _uiSrp;
};

}  // namespace Taviolo
