#pragma once

#include <filesystem>

#include "support/engine/recording_services.h"

namespace Engine::Testing {

/// The device that a test runs on. Every test gets a new one without asking: empty data and cache folders,
/// American English, UTC, a reachable network, seeded random numbers and recording services. When the test
/// ends, what it changed of the process goes back: every `AppStatic`, the culture, the packaged folder.
/// Outside a test, as in a benchmark, make one before anything that uses the device, and keep it for as long:
/// one at a time.
///
///     EXPECT_THAT(TestDevice::Current().Browser.OpenedUrls, ElementsAre("https://example.com/rules"));
class TestDevice {
public:
    static TestDevice& Current();

    TestDevice();
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    /// A folder of the test's own, deleted after it. The data and cache folders lie inside.
    const std::filesystem::path Folder;

    RecordingAdvertisingId& AdvertisingId;
    RecordingBrowser& Browser;
    RecordingClipboard& Clipboard;
    RecordingCloud& Cloud;
    NotificationService& Notifications;
    RecordingSharing& Sharing;
    RecordingSignIn& SignIn;
    RecordingVibrator& Vibrator;

private:
    /// Keeps the above alive even if the test installs others.
    const Device::Services _services = Device::Installed();
};

}  // namespace Engine::Testing
