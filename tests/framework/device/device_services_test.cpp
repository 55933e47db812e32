/*
 * Tests local notifications and haptics through the effects they leave on a test device. Time
 * moves by hand: a test advances the clock, then steps the runtime before it looks at the device.
 * The fixture and the tested services share the device that Current() returns.
 */
#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "framework/device/android_haptic_controller.h"
#include "framework/device/local_notifications.h"
#include "framework/prefs/shared_prefs.h"
#include "support/engine/test_device.h"

namespace Tessark {
namespace {

using LocalNotifications::Manager;
using LocalNotifications::ReceivedNotification;
using testing::ElementsAre;

class DeviceServices : public testing::Test {
protected:
    SteppedClock _clock;
    Runtime _runtime;
    Testing::TestDevice& _device = Testing::TestDevice::Current();
};

TEST_F(DeviceServices, ALaterNotificationReplacesItsTypeAndATapBringsItsDataBack) {
    std::vector<ReceivedNotification> taps;
    const Ref<Manager> manager = Manager::Instance();
    manager->Initialize(false);
    manager->OnNotificationClicked.Add(
        {Unowned, [&](const ReceivedNotification& tap) { taps.push_back(tap); }});
    manager->ScheduleNotification(10, "Early", "", 2, {}, 1);
    // Both requests have type 2, so this one takes the place of the first: nothing can be opened
    // after 10 seconds, only after 60.
    manager->ScheduleNotification(60, "Late", "", 2, {{"to", "Store"}, {"at", ""}, {"sum", "a=b"}}, 1);

    _clock.Advance(TimeSpan::FromSeconds(59));
    _runtime.Step();
    EXPECT_FALSE(_device.Notifications.Open(2));
    _clock.Advance(TimeSpan::FromSeconds(1));
    _runtime.Step();
    EXPECT_TRUE(_device.Notifications.Open(2));

    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].id, 2);
    // The data keeps its order and its empty value, but "a=b" comes back only as far as its own
    // equals sign, as "a".
    EXPECT_THAT(taps[0].userData.Keys(), ElementsAre("to", "at", "sum"));
    EXPECT_THAT(taps[0].userData.Values(), ElementsAre("Store", "", "a"));
}

TEST_F(DeviceServices, NotificationsNeedTheChannelAndTheUsersConsent) {
    Manager::Instance()->Initialize(false);
    EXPECT_TRUE(Manager::Instance()->NotificationsAllowed());
    _device.Notifications.SetAllowedByUser(false);
    EXPECT_FALSE(Manager::Instance()->NotificationsAllowed());

    // Consent is given back first, so that the refusal below can only come from the destroyed
    // component.
    _device.Notifications.SetAllowedByUser(true);
    Manager::Instance()->DestroyComponentNow();
    EXPECT_FALSE(Manager::Instance()->NotificationsAllowed());
}

TEST_F(DeviceServices, HapticsFollowThePreferenceAndFallBackOnTheGenericBuzz) {
    const Ref<Container> container = New<Container>();
    container->Bind<SharedPrefs>();
    const auto haptics = container->Instantiate<AndroidHapticController>();
    haptics->Initialize();
    haptics->Vibrate();
    // With no stored preference the first call gave its 500 ms pulse; a stored false adds none, so
    // the list keeps one entry.
    container->Resolve<SharedPrefs>()->SetBool("VIBRATION_ENABLED", false);
    haptics->Initialize();
    haptics->Vibrate();
    EXPECT_THAT(_device.Vibrator.PulsesMs, ElementsAre(500));

    _device.Vibrator.IsPresent = false;
    haptics->Initialize();
    // The stored preference is still false up to here, so haptics must be switched on by hand to
    // reach the buzz.
    haptics->SetEnabled(true);
    haptics->Vibrate();
    EXPECT_EQ(_device.Vibrator.Buzzes, 1);
    container->Dispose();
}

}  // namespace
}  // namespace Tessark
