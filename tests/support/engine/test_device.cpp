#include "support/engine/test_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/app_static.h"
#include "engine/core/files.h"
#include "engine/core/guid.h"
#include "engine/core/random.h"
#include "engine/core/time_zone.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/scene/loader_thread.h"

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

// LOADER_ORDER=at-once runs each job given to the loader thread while its caller waits, and
// LOADER_ORDER=late holds them all until the loader is told to finish, the app pauses or it ends: a case that
// passes in one and fails in the other looked at what the thread does without waiting for it, or the game
// took a job given for one that had run.
LoaderThread::Order LoaderOrder() {
    const char* named = std::getenv("LOADER_ORDER");
    const std::string_view order = named != nullptr ? named : "";
    if (order.empty()) {
        return LoaderThread::Order::AsTheyCome;
    }
    if (order == "at-once") {
        return LoaderThread::Order::AtOnce;
    }
    if (order == "late") {
        return LoaderThread::Order::AsLateAsCanBe;
    }
    throw std::invalid_argument("LOADER_ORDER is at-once or late, not " + std::string(order));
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
    LoaderThread::SetOrder(LoaderOrder());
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
