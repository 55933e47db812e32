/*
 * Hands out the device's services from one shared set. Each accessor looks its service up again on
 * every call, so a replacement put into Installed() takes effect from the next call on, while a
 * reference kept from before may dangle.
 */
#include "engine/device/device.h"

#include "engine/scene/runtime.h"

namespace Engine::Device {

namespace {

// Goes through the accessor each time it runs, so a replaced notification service is the one
// asked.
const FrameStep SHOW_NOTIFICATIONS{FramePhase::Completions, [] { Notifications().ShowDue(); }};

}  // namespace

Services& Installed() {
    static Services services;
    return services;
}

AdvertisingIdService& AdvertisingId() {
    return Require(Installed().AdvertisingId.get());
}

BrowserService& Browser() {
    return Require(Installed().Browser.get());
}

ClipboardService& Clipboard() {
    return Require(Installed().Clipboard.get());
}

CloudService& Cloud() {
    return Require(Installed().Cloud.get());
}

NotificationService& Notifications() {
    return Require(Installed().Notifications.get());
}

SharingService& Sharing() {
    return Require(Installed().Sharing.get());
}

SignInService& SignIn() {
    return Require(Installed().SignIn.get());
}

VibratorService& Vibrator() {
    return Require(Installed().Vibrator.get());
}

}  // namespace Engine::Device
