#pragma once

#include <memory>

#include "engine/device/advertising_id_service.h"
#include "engine/device/browser_service.h"
#include "engine/device/clipboard_service.h"
#include "engine/device/cloud_service.h"
#include "engine/device/notification_service.h"
#include "engine/device/sharing_service.h"
#include "engine/device/sign_in_service.h"
#include "engine/device/vibrator_service.h"

/// The facilities of the device. Each class is the plain desktop version as it stands; a phone, the sandbox
/// or a test derives from it and puts its own into `Installed()`. They outlast a restart of the app. Main
/// thread only, unless a call says otherwise; an answer always comes in a later frame.
namespace Engine::Device {

struct Services {
    std::shared_ptr<AdvertisingIdService> AdvertisingId = std::make_shared<AdvertisingIdService>();
    std::shared_ptr<BrowserService> Browser = std::make_shared<BrowserService>();
    std::shared_ptr<ClipboardService> Clipboard = std::make_shared<ClipboardService>();
    std::shared_ptr<CloudService> Cloud = std::make_shared<CloudService>();
    std::shared_ptr<NotificationService> Notifications = std::make_shared<NotificationService>();
    std::shared_ptr<SharingService> Sharing = std::make_shared<SharingService>();
    std::shared_ptr<SignInService> SignIn = std::make_shared<SignInService>();
    std::shared_ptr<VibratorService> Vibrator = std::make_shared<VibratorService>();
};

Services& Installed();

AdvertisingIdService& AdvertisingId();
BrowserService& Browser();
ClipboardService& Clipboard();
CloudService& Cloud();
NotificationService& Notifications();
SharingService& Sharing();
SignInService& SignIn();
VibratorService& Vibrator();

}  // namespace Engine::Device
