/*
 * Sends messages with SendToSceneObject and steps a Runtime to see them reach a component on the
 * scene object of that name. Sending only queues a message; Step hands it over, and what is sent
 * during a step waits for the next one. Messages still queued when their runtime ends must not
 * reach a later runtime.
 */
#include "sdk/bridge/native_platform.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "support/allocation_count.h"

namespace Plosk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Too long for a string's built-in buffer, so a fresh copy made on the way would show up in the
// allocation count.
constexpr std::string_view LONG_TEXT = R"({"count": 12, "note": "longer than a short text"})";

/// Notes what it hears, and answers the first message when told to.
class Listener final : public Component, public IMessageReceiver {
public:
    std::vector<std::string> Heard;
    bool Answers = false;
    // Turned off while allocations are counted, because a growing Heard would add its own.
    bool Notes = true;
    std::string LastText;

private:
    void ReceiveMessage(std::string_view method, std::string_view text) override {
        LastText.assign(text);
        if (Notes) {
            Heard.push_back(std::string(method));
        }
        // The flag is cleared before the answer goes out, so the answer's own arrival does not set
        // off another.
        if (std::exchange(Answers, false)) {
            SendToSceneObject("Listener", "answer", "");
        }
    }
};

TEST(PlatformMessages, ArriveInTheNextFrameInTheOrderSentFromAnyThread) {
    Runtime runtime;
    const Ref<Listener> listener = SceneObject::Create("Listener")->AddComponent<Listener>();
    // Joining at once ends the other thread before the next send, which fixes the expected order.
    std::thread([] { SendToSceneObject("Listener", "first", LONG_TEXT); }).join();
    SendToSceneObject("Nobody", "lost", "");
    SendToSceneObject("Listener", "second", "{}");
    EXPECT_THAT(listener->Heard, IsEmpty());
    listener->Answers = true;
    runtime.Step();
    EXPECT_THAT(listener->Heard, ElementsAre("first", "second"));
    EXPECT_EQ(listener->LastText, "{}");
    // What a receiver sends as it handles one waits for the frame after.
    runtime.Step();
    EXPECT_THAT(listener->Heard, ElementsAre("first", "second", "answer"));
}

TEST(PlatformMessages, OnceWarmAllocateNothingOnTheirWay) {
    Runtime runtime;
    const Ref<Listener> listener = SceneObject::Create("Listener")->AddComponent<Listener>();
    listener->Notes = false;
    // Unmeasured rounds let the queue and LastText grow to the size the measured ones need.
    for (int round = 0; round < 3; ++round) {
        SendToSceneObject("Listener", "AndroidCustomerSupportOnQueryNotificationCount", LONG_TEXT);
        runtime.Step();
    }
    const int64_t before = Engine::AllocationCount();
    for (int round = 0; round < 3; ++round) {
        SendToSceneObject("Listener", "AndroidCustomerSupportOnQueryNotificationCount", LONG_TEXT);
        runtime.Step();
    }
    EXPECT_EQ(Engine::AllocationCount(), before);
    EXPECT_EQ(listener->LastText, LONG_TEXT);
}

TEST(PlatformMessages, StillOnTheirWayWhenTheRuntimeEndsAreDropped) {
    {
        const Runtime runtime;
        SendToSceneObject("Listener", "stale", "");
    }
    Runtime runtime;
    const Ref<Listener> listener = SceneObject::Create("Listener")->AddComponent<Listener>();
    // A stale message that had outlived the first runtime would be delivered here, now that a
    // Listener exists.
    runtime.Step();
    SendToSceneObject("Listener", "fresh", "");
    runtime.Step();
    EXPECT_THAT(listener->Heard, ElementsAre("fresh"));
}

}  // namespace
}  // namespace Plosk
