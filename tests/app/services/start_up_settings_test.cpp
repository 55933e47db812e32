#include <gtest/gtest.h>

#include "app/services/bootstrap_config.h"
#include "app/services/graphics_settings.h"
#include "engine/di/container.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"

namespace Taviolo {
namespace {

using enum Serverproto::DeviceGraphicsSetting;

TEST(BootstrapConfig, KeepsDefaultsAndSkipsWhatItDoesNotKnow) {
    const auto config = BootstrapConfig::FromJson(R"({
        "service_url": "https://example.com", "default_log_level": "info",
        "log_levels": [{"category": "chat", "level": "loud"}, {"category": "weather", "level": "None"}]})");
    EXPECT_EQ(config->ServiceUrl, "https://example.com");
    EXPECT_EQ(config->ClientVersion, "latest");
    EXPECT_EQ(config->DefaultLogLevel, LogLevel::Info);
    EXPECT_EQ(config->LogLevels, (std::map<LogCategory, LogLevel>{{LogCategory::Chat, LogLevel::Warn}}));

    EXPECT_THROW(BootstrapConfig::FromJson(R"({"service_url": 5})"), std::invalid_argument);
}

TEST(GraphicsSettings, ThePlayersChoiceHoldsUpToTheServersCeiling) {
    const Runtime runtime;
    const auto container = New<Container>();
    container->Bind<SharedPrefs>();
    container->Bind<DispatchSystem>();
    const auto settings = container->Instantiate<GraphicsSettings>();

    settings->AutoGraphicsSettings(LOW_GRAPHICS_SETTING, MEDIUM_GRAPHICS_SETTING);
    EXPECT_EQ(Runtime::TargetFrameRate(), GraphicsSettings::LOW_FRAMERATE);
    EXPECT_FALSE(settings->ManualGraphicsSettings(HIGH_GRAPHICS_SETTING));
    EXPECT_TRUE(settings->ManualGraphicsSettings(MEDIUM_GRAPHICS_SETTING));

    settings->AutoGraphicsSettings(HIGH_GRAPHICS_SETTING, HIGH_GRAPHICS_SETTING);
    EXPECT_EQ(GraphicsSettings::Current(), MEDIUM_GRAPHICS_SETTING);
    settings->AutoGraphicsSettings(LOW_GRAPHICS_SETTING, LOW_GRAPHICS_SETTING);
    EXPECT_EQ(GraphicsSettings::Current(), LOW_GRAPHICS_SETTING);

    settings->SetUiSrp();
    settings->SetUiSrp();
    EXPECT_EQ(RenderPipeline::Active()->Samples, 2);
    settings->UnsetUiSrp();
    EXPECT_EQ(RenderPipeline::Active()->Samples, 1);
    container->Dispose();
}

}  // namespace
}  // namespace Taviolo
