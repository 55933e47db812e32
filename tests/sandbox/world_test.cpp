#include "sandbox/core/world.h"

#include <optional>

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

struct Failed {};

/// A sandbox whose world is changed by hand, one call inside another, and read again after a restart.
class NestedCalls : public testing::Test {
protected:
    NestedCalls() { Restart(); }

    void Restart() {
        _server.reset();
        _server.emplace(Folders::Data(), TAVIOLO_BUILD_DIR);
    }

    /// What the saved game holds under `key`, as a restarted sandbox finds it.
    int64_t Saved(const std::string& key) {
        Restart();
        int64_t number = 0;
        _server->Edit([&](World& world) { number = world.Number(key); });
        return number;
    }

    /// Runs `task` as a call, and takes what it throws as its failure.
    void Call(const World::Task& task) {
        try {
            _server->Edit(task);
        } catch (const Failed&) {
        }
    }

    SteppedClock _clock;
    std::optional<Server> _server;
};

// A call that runs another keeps its own changes when the other fails, and keeps none of the other's when it
// fails itself, however far the other got.
TEST_F(NestedCalls, AnInnerFailureUndoesOnlyTheInnersChanges) {
    struct Case {
        const char* Name;
        World::Task Outer;
        int64_t Outers;
        int64_t Inners;
    };
    const auto changeInner = [](World& world) { world.Number("test.inner") = 7; };
    const auto failInner = [](World& world) {
        world.Number("test.inner") = 7;
        world.Number("test.outer") = 9;
        throw Failed();
    };
    const std::vector<Case> cases = {
        {"an inner call that fails",
         [&](World& world) {
             world.Number("test.outer") = 3;
             EXPECT_THROW(world.Transact(failInner), Failed);
             EXPECT_EQ(world.Number("test.outer"), 3);
             EXPECT_EQ(world.Number("test.inner"), 0);
         },
         3, 0},
        {"a part of the call that fails",
         [&](World& world) {
             world.Number("test.outer") = 3;
             EXPECT_THROW(world.Attempt(failInner), Failed);
         },
         3, 0},
        {"an inner call that succeeds, then the outer fails",
         [&](World& world) {
             world.Number("test.outer") = 3;
             world.Transact(changeInner);
             throw Failed();
         },
         0, 0},
        {"an inner call and a part that succeed",
         [&](World& world) {
             world.Number("test.outer") = 3;
             world.Transact(changeInner);
             world.Attempt([](World& part) { ++part.Number("test.inner"); });
         },
         3, 8},
    };
    for (const Case& test : cases) {
        _server->Edit([](World& world) {
            world.Forget("test.outer");
            world.Forget("test.inner");
        });
        Call(test.Outer);
        EXPECT_EQ(Saved("test.outer"), test.Outers) << test.Name;
        EXPECT_EQ(Saved("test.inner"), test.Inners) << test.Name;
    }
}

// What the outer call holds stays good, and what a failed part asked of the client is not sent.
TEST_F(NestedCalls, AFailedPartLeavesTheCallsRecordsAndMessagesAsTheyWere) {
    World::Effects effects;
    _server->Edit([&](World& world) {
        effects = world.Transact([](World& call) {
            auto& kept = call.Keep<ExpireRpcCacheMessage>("test.record");
            kept.set_rpc_name("outer");
            call.ExpireCache("outer");
            EXPECT_THROW(call.Attempt([](World& part) {
                part.Keep<ExpireRpcCacheMessage>("test.record").set_rpc_name("inner");
                part.Keep<ExpireRpcCacheMessage>("test.other").set_rpc_name("inner");
                part.ExpireCache("inner");
                throw Failed();
            }),
                         Failed);
            EXPECT_EQ(kept.rpc_name(), "outer");
            EXPECT_FALSE(call.HasRecord("test.other"));
        });
    });
    ASSERT_EQ(effects.Pushes.size(), 1);
    ExpireRpcCacheMessage pushed;
    ASSERT_TRUE(pushed.ParseFromString(effects.Pushes.at(0).payload()));
    EXPECT_EQ(pushed.rpc_name(), "outer");
    EXPECT_THAT(effects.ChangedKeys, testing::ElementsAre("test.record"));
}

// A look inside a call that only brings about what was there beforehand is no change of the call's.
TEST_F(NestedCalls, AnInnerReadLeavesAnOuterReadAReading) {
    World::Effects effects;
    _server->Edit([&](World& world) {
        effects = world.Transact([](World& call) {
            const World::Effects inner = call.Transact([](World& look) {
                const World::Beforehand madeUp(look);
                look.Number("test.made_up") = 5;
            });
            EXPECT_FALSE(inner.HasChanged);
        });
    });
    EXPECT_FALSE(effects.HasChanged);
    EXPECT_EQ(Saved("test.made_up"), 5);
}

}  // namespace
}  // namespace Taviolo::Sandbox
