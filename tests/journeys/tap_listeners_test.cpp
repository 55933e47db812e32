// A screen bound again answers each tap as often as the same screen entered afresh (`TapListeners`).

#include "support/tap_listeners.h"

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "framework/views/view_controller.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TapListenersOf : public Journey {};

/// The owner of a listener that a test adds.
class Binder final : public Object {};

// The check itself: home looked at twice holds the same counts; a listener added once more to the store's
// button, as a binding that adds its own at every pass does, is named by the button's path.
TEST_F(TapListenersOf, AButtonThatATapReachesTwiceIsNamed) {
    StartAtHome();
    const TapListeners::Counts entered = TapListeners::Count(*Get<ViewController>());
    EXPECT_THAT(TapListeners::Differ(entered, TapListeners::Count(*Get<ViewController>())), IsEmpty());

    const Ref<Button> store = Cast<Button>(Find("HomeView.StoreButton"));
    ASSERT_TRUE(store);
    const Ref<Binder> binder = New<Binder>();
    store->Clicked.Add({binder, [] {}});
    EXPECT_THAT(TapListeners::Differ(TapListeners::Count(*Get<ViewController>()), entered),
                ElementsAre(HasSubstr("StoreButton answers a tap 2 times, and entered afresh 1")));
    store->Clicked.RemoveAllOf(binder.Get());
}

}  // namespace
}  // namespace Taviolo
