#include "support/engine/test_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/app_static.h"
#include "engine/core/files.h"
#include "engine/core/guid.h"
#include "engine/core/random.h"
#include "engine/core/time_zone.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"

namespace Engine::Testing {

namespace {

constexpr uint64_t RANDOM_SEED = 1;

// EXTRA_DRAWS=N draws N numbers from the shared generator as each test starts: a case that then fails hangs
// on how many numbers were drawn before it, which any change to another screen may alter.
void DrawExtraNumbers() {
    const char* extra = std::getenv("EXTRA_DRAWS");
    for (int draw = extra != nullptr ? std::atoi(extra) : 0; draw > 0; --draw) {
        Random::Shared().NextBits();
    }
}

TestDevice* s_current = nullptr;
std::optional<TestDevice> s_forTheTest;

template <class Service, class Base>
Service& Install(std::shared_ptr<Base>& slot) {
    const auto service = std::make_shared<Service>();
    slot = service;
    return *service;
}

class DeviceForEachTest final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { s_forTheTest.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { s_forTheTest.reset(); }
};

[[maybe_unused]] const bool IS_LISTENING = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new DeviceForEachTest);
    return true;
}();

std::filesystem::path NewFolder() {
    if (s_current != nullptr) {
        throw std::logic_error("There is a test device already");
    }
    return std::filesystem::temp_directory_path() / ("taviolo-test-" + NewGuid());
}

}  // namespace

TestDevice& TestDevice::Current() {
    if (s_current == nullptr) {
        throw std::logic_error("There is no test device: outside a test, make one first");
    }
    return *s_current;
}

TestDevice::TestDevice()
    : Folder(NewFolder()),
      AdvertisingId(Install<RecordingAdvertisingId>(Device::Installed().AdvertisingId)),
      Browser(Install<RecordingBrowser>(Device::Installed().Browser)),
      Clipboard(Install<RecordingClipboard>(Device::Installed().Clipboard)),
      Cloud(Install<RecordingCloud>(Device::Installed().Cloud)),
      Notifications(Install<NotificationService>(Device::Installed().Notifications)),
      Sharing(Install<RecordingSharing>(Device::Installed().Sharing)),
      SignIn(Install<RecordingSignIn>(Device::Installed().SignIn)),
      Vibrator(Install<RecordingVibrator>(Device::Installed().Vibrator)) {
    Files::CreateFolders(Folder);
    Folders::SetRoot(Folder);
    Application::Profile() = {.CultureName = "en-US", .Reachability = NetworkReachability::LocalArea};
    TimeZone::SetLocal("UTC");
    Random::SeedAll(RANDOM_SEED);
    DrawExtraNumbers();
    s_current = this;
}

TestDevice::~TestDevice() {
    s_current = nullptr;
    // A test with no runtime of its own would otherwise hand its preferences on to the next.
    ResetAppStatics();
    // A journey serves the build's bundles; the next test finds the program's own.
    Folders::SetPackaged({});
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

}  // namespace Engine::Testing
