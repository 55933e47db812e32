#include <gmock/gmock.h>
#include <unistd.h>

#include "app/services/bootstrap_config.h"
#include "app/services/graphics_settings.h"
#include "engine/core/files.h"
#include "engine/di/container.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "support/engine/damages.h"
#include "support/framework/screen_fixture.h"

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
    EXPECT_THROW(BootstrapConfig::FromJson(Engine::Testing::DeeplyNested("log_levels")),
                 std::invalid_argument);
}

// A configuration that never ends, or of a gigabyte, fails at once with a text that says why.
TEST(BootstrapConfig, AConfigurationFileLargerThanAnyIsRefusedAtOnce) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("taviolo-config-" + std::to_string(getpid()) + ".json");
    Files::Write(file, R"({"service_url": "https://example.com"})");
    EXPECT_EQ(BootstrapConfig::FromFile(file)->ServiceUrl, "https://example.com");
    std::filesystem::resize_file(file, std::uint64_t{1} << 30);
    for (const std::filesystem::path& huge : {file, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(huge);
        EXPECT_THAT(
            [&] { BootstrapConfig::FromFile(huge); },
            testing::Throws<FileError>(testing::Property(
                &FileError::what, testing::HasSubstr("read more than 1048576 bytes of " + huge.string()))));
    }
    std::filesystem::remove(file);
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

TEST(GraphicsSettings, AProposalOrACeilingThatNamesNoLevelIsTakenAsHigh) {
    const Runtime runtime;
    const auto container = New<Container>();
    container->Bind<SharedPrefs>();
    container->Bind<DispatchSystem>();
    const auto settings = container->Instantiate<GraphicsSettings>();
    const auto unknown = static_cast<Serverproto::DeviceGraphicsSetting>(LOW_GRAPHICS_SETTING + 1);

    settings->AutoGraphicsSettings(unknown, HIGH_GRAPHICS_SETTING);
    EXPECT_EQ(GraphicsSettings::Current(), HIGH_GRAPHICS_SETTING);

    // The player's own level stays, and every level can be chosen again.
    ASSERT_TRUE(settings->ManualGraphicsSettings(MEDIUM_GRAPHICS_SETTING));
    settings->AutoGraphicsSettings(LOW_GRAPHICS_SETTING, unknown);
    EXPECT_EQ(GraphicsSettings::Current(), MEDIUM_GRAPHICS_SETTING);
    EXPECT_EQ(Runtime::TargetFrameRate(), GraphicsSettings::HIGH_FRAMERATE);
    for (const auto level : {HIGH_GRAPHICS_SETTING, MEDIUM_GRAPHICS_SETTING, LOW_GRAPHICS_SETTING}) {
        EXPECT_TRUE(settings->ManualGraphicsSettings(level)) << level;
        EXPECT_EQ(GraphicsSettings::Current(), level);
    }
    container->Dispose();
}

// The rendering height of each level on screens of several shapes, and the frame rate that it keeps.
TEST(GraphicsSettings, EachLevelDrawsAtItsHeightAndNeverAboveTheScreens) {
    struct Case {
        int nativeWidth;
        int nativeHeight;
        Serverproto::DeviceGraphicsSetting setting;
        int width;
        int height;
        int frameRate;
    };
    const Case cases[] = {
        {2340, 1080, MEDIUM_GRAPHICS_SETTING, 1560, 720, 60},
        {2340, 1080, HIGH_GRAPHICS_SETTING, 1950, 900, 60},
        {2340, 1080, LOW_GRAPHICS_SETTING, 1560, 720, 30},
        {1280, 800, MEDIUM_GRAPHICS_SETTING, 1024, 640, 60},
        {1600, 900, HIGH_GRAPHICS_SETTING, 1600, 900, 60},
        {1280, 720, HIGH_GRAPHICS_SETTING, 1280, 720, 60},
        {1024, 768, LOW_GRAPHICS_SETTING, 818, 614, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nativeWidth << "x" << c.nativeHeight << " level " << c.setting);
        const Runtime runtime;
        Screen::SetNativeSize(c.nativeWidth, c.nativeHeight);
        const auto container = New<Container>();
        container->Bind<SharedPrefs>();
        container->Bind<DispatchSystem>();
        const auto settings = container->Instantiate<GraphicsSettings>();

        settings->SetAndSaveGraphicsSettings(c.setting);
        EXPECT_EQ(Screen::Width(), c.width);
        EXPECT_EQ(Screen::Height(), c.height);
        EXPECT_EQ(Runtime::TargetFrameRate(), c.frameRate);

        GraphicsSettings::BeginHighPriorityLoading();
        EXPECT_EQ(Runtime::TargetFrameRate(), GraphicsSettings::LOADING_FRAMERATE);
        GraphicsSettings::EndHighPriorityLoading();
        EXPECT_EQ(Runtime::TargetFrameRate(), c.frameRate);
        container->Dispose();
    }
}

// A first start, with no stored level, or a stored number that is no level: the best level is applied,
// stored and told to the crash reports.
TEST(GraphicsSettings, WithoutAStoredLevelTheBestIsAppliedAndStored) {
    for (const std::optional<int> stored : {std::optional<int>(), std::optional<int>(7)}) {
        SCOPED_TRACE(stored.value_or(-1));
        const Runtime runtime;
        const auto container = New<Container>();
        container->Bind<SharedPrefs>();
        container->Bind<DispatchSystem>();
        const auto metadata = New<ActionRecorder<DSetLogMetadataAction>>();
        const auto changes = New<ActionRecorder<DGraphicsSettingChanged>>();
        container->Resolve<DispatchSystem>()->Register(metadata.Get());
        container->Resolve<DispatchSystem>()->Register(changes.Get());
        const auto prefs = container->Resolve<SharedPrefs>();
        prefs->DeleteKey("GRAPHICS_SETTINGS");
        if (stored) {
            prefs->SetInt("GRAPHICS_SETTINGS", *stored);
        }

        container->Instantiate<GraphicsSettings>()->Initialize();
        EXPECT_EQ(GraphicsSettings::Current(), HIGH_GRAPHICS_SETTING);
        EXPECT_EQ(prefs->GetInt("GRAPHICS_SETTINGS", -1), HIGH_GRAPHICS_SETTING);
        EXPECT_EQ(Runtime::TargetFrameRate(), GraphicsSettings::HIGH_FRAMERATE);
        ASSERT_EQ(metadata->Actions.size(), 1u);
        EXPECT_EQ(metadata->Actions[0].Key, "graphics_setting");
        EXPECT_EQ(metadata->Actions[0].Value, "HighGraphicsSetting");
        EXPECT_TRUE(metadata->Actions[0].IsPersistent);
        ASSERT_EQ(changes->Actions.size(), 1u);
        EXPECT_EQ(changes->Actions[0].Setting, HIGH_GRAPHICS_SETTING);
        container->Dispose();
    }
}

}  // namespace
}  // namespace Taviolo
