/*
 * Sends log metadata and exceptions through a live crash controller and reads the outcome from
 * global state: the metadata in CrashReports and the quitting flag in Runtime. The fixture keeps
 * the controller initialized for the whole of a test, and the metadata actions travel through the
 * container's DispatchSystem. The stack trace test calls a static function alone.
 */
#include "framework/logging/crash_controller.h"

#include <gmock/gmock.h>

#include "engine/device/application.h"
#include "engine/device/crash_reports.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark {
namespace {

class Crashes : public testing::Test {
protected:
    Crashes() {
        // Member initializers run before this body, so the controller is already built when the
        // binding is added, and Initialize finds it in place.
        _container->Bind<DispatchSystem>();
        _controller->Initialize();
    }

    ~Crashes() override {
        _controller->Shutdown();
        _container->Dispose();
    }

    Runtime _runtime;
    Ref<Container> _container = New<Container>();
    Ref<CrashController> _controller = _container->Instantiate<CrashController>();
};

TEST_F(Crashes, ClearingKeepsOnlyPersistentMetadata) {
    const Ref<DispatchSystem> dispatch = _container->Resolve<DispatchSystem>();
    // Of the three entries only this one passes true, which lets it outlive the clear.
    dispatch->Dispatch(DSetLogMetadataAction{"player_id", "7", true});
    dispatch->Dispatch(DSetLogMetadataAction{"tab", "gear"});
    dispatch->Dispatch(DSetLogMetadataAction{"unit_id", "3"});
    EXPECT_EQ(CrashReports::UserMetadata().size(), 3);

    dispatch->Dispatch(DClearLogMetadataAction{});
    EXPECT_THAT(CrashReports::UserMetadata(), testing::ElementsAre(testing::Pair("player_id", "7")));
}

TEST_F(Crashes, OnlyAnUnexpectedExceptionOnAndroidEndsTheApp) {
    LogError("an error");
    LogException(Log::GetExceptionLog(LogCategory::Common, "expected"));
    Application::Profile().Platform = PlatformKind::Editor;
    Guarded([this] { _controller->ThrowException(); });
    // Covers all three steps above: the logged error, the expected exception and the throw in the
    // editor.
    EXPECT_FALSE(Runtime::IsQuitting());

    Application::Profile().Platform = PlatformKind::Android;
    Guarded([this] { _controller->ThrowException(); });
    EXPECT_TRUE(Runtime::IsQuitting());
}

TEST_F(Crashes, AStackTraceLosesOnlyItsLeadingLoggerFrames) {
    // Write and the named Helper lead the trace and go; Info stands behind Shop::Buy and stays.
    // Each kept frame ends in a line break, the last one too.
    EXPECT_EQ(CrashController::GetStackTrace("Tessark::Log::Write\nHelper\nShop::Buy\nTessark::Log::Info",
                                             "Helper"),
              "Shop::Buy\nTessark::Log::Info\n");
    EXPECT_NE(CrashController::GetStackTrace(""), "");
}

}  // namespace
}  // namespace Tessark
