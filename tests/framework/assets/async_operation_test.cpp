#include "framework/assets/async_operation.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Tessark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Work that is done after a number of updates, and that stops at once or on its next update when aborted.
class Work final : public AAsyncOperation {
public:
    Work(std::string name, std::vector<std::string>& events, int updatesNeeded, bool stopsAtOnce = true)
        : _name(std::move(name)), _events(events), _updatesLeft(updatesNeeded), _stopsAtOnce(stopsAtOnce) {}

    const std::string& Name() const { return _name; }
    int Updates() const { return _updates; }
    /// As a start that fails: done before it is ever ticked.
    void FailAtStart() { _isDone = _wasError = true; }

    void Shutdown() override {
        AAsyncOperation::Shutdown();
        _events.push_back(_name + " shut down");
    }

private:
    void OnUpdate() override {
        ++_updates;
        if (_wasAborted || --_updatesLeft <= 0) {
            _isDone = true;
            _wasError = _wasAborted;
        }
    }

    void OnAbort() override {
        if (_stopsAtOnce) {
            _isDone = _wasError = true;
        }
    }

    std::string _name;
    std::vector<std::string>& _events;
    int _updatesLeft;
    bool _stopsAtOnce;
    int _updates = 0;
};

/// The service that keeps the operations, as the asset services do.
class Service final : public Object {
public:
    explicit Service(std::vector<std::string>& events) : _events(events) {}

    AsyncOperator<Work> Operator{{Weak{this}, &Service::Finished}};
    /// Started from a completion, as a load that asks for the next one.
    Ref<Work> FollowUp;

    void Finished(const Ref<Work>& work) {
        _events.push_back(work->Name() + (work->WasAborted() ? " finished aborted" : " finished"));
        if (FollowUp) {
            Operator.AddOperation(std::exchange(FollowUp, nullptr));
        }
    }

private:
    std::vector<std::string>& _events;
};

class AsyncOperations : public testing::Test {
protected:
    Ref<Work> Add(const std::string& name, int updatesNeeded, bool stopsAtOnce = true) {
        const auto work = New<Work>(name, _events, updatesNeeded, stopsAtOnce);
        _service->Operator.AddOperation(work);
        return work;
    }

    Action Note(const std::string& what) {
        return {_service.Get(), [this, what] { _events.push_back(what); }};
    }

    const Runtime _runtime;
    std::vector<std::string> _events;
    Ref<Service> _service = New<Service>(_events);
};

// Those done in one tick finish newest first; an aborted one reaches its owner before its requester, and is
// shut down after both.
TEST_F(AsyncOperations, FinishNewestFirstAndTellTheOwnerBeforeTheRequester) {
    const auto a = Add("A", 1);
    const auto b = Add("B", 1, false);
    Add("C", 1);
    b->Abort(Note("B's requester told"));
    EXPECT_FALSE(b->IsDone()) << "it stops on its next update";

    _service->Operator.TickUpdate();
    EXPECT_THAT(_events, ElementsAre("C finished", "C shut down", "B finished aborted", "B's requester told",
                                     "B shut down", "A finished", "A shut down"));
    EXPECT_EQ(_service->Operator.NumActiveOperations(), 0);
    EXPECT_TRUE(b->WasError());
    EXPECT_FALSE(b->Aborted()) << "its callback is let go";
    EXPECT_FALSE(a->WasError());
}

// An abort is taken once, and not at all once the work is done: the callbacks turned away never run.
TEST_F(AsyncOperations, TakeOneAbortAndNoneAfterTheEnd) {
    const auto stopping = Add("stopping", 5);
    const auto done = Add("done", 1);
    _service->Operator.TickUpdate();
    _events.clear();

    done->Abort(Note("after the end"));
    EXPECT_FALSE(done->WasAborted());
    stopping->Abort(Note("first abort"));
    stopping->Abort(Note("second abort"));
    _service->Operator.TickUpdate();
    _service->Operator.TickUpdate();
    EXPECT_THAT(_events, ElementsAre("stopping finished aborted", "first abort", "stopping shut down"));
}

// Work done before it is added is finished by the next tick without an update; work added by a completion
// waits for the tick after.
TEST_F(AsyncOperations, FinishFailedStartsUntickedAndTickWorkAddedMidTickNextTime) {
    const auto failed = New<Work>("failed", _events, 1);
    failed->FailAtStart();
    _service->Operator.AddOperation(failed);
    _service->FollowUp = New<Work>("follow-up", _events, 1);
    const Ref<Work> followUp = _service->FollowUp;

    _service->Operator.TickUpdate();
    EXPECT_EQ(failed->Updates(), 0);
    EXPECT_THAT(_events, ElementsAre("failed finished", "failed shut down"));
    EXPECT_EQ(followUp->Updates(), 0);
    EXPECT_EQ(_service->Operator.NumActiveOperations(), 1);

    _service->Operator.TickUpdate();
    EXPECT_EQ(followUp->Updates(), 1);
    EXPECT_EQ(_service->Operator.NumActiveOperations(), 0);
}

// A shut down operator drops what runs, and none of theirs is finished or called back. It warns of those that
// somebody still waits for, and not of those aborted and only stopping.
TEST_F(AsyncOperations, ShutDownDropsRunningWorkWithoutACallback) {
    struct Case {
        std::string_view name;
        bool abortsFirst;
        bool abortsSecond;
        std::vector<std::string> warnings;
    };
    const std::string dropsTwo =
        "Shutting down while 2 operation(s) active. These operations will not finish.";
    const std::string dropsOne =
        "Shutting down while 1 operation(s) active. These operations will not finish.";
    const Case cases[] = {
        {"none aborted", false, false, {dropsTwo}},
        {"one aborted", true, false, {dropsOne}},
        {"both aborted", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _events.clear();
        _service = New<Service>(_events);
        std::vector<std::string> lines;
        const LogHook hook([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
        const auto first = Add("first", 5, false);
        const auto second = Add("second", 5, false);
        if (c.abortsFirst) {
            first->Abort(Note("first's requester told"));
        }
        if (c.abortsSecond) {
            second->Abort(Note("second's requester told"));
        }
        _service->Operator.Shutdown();
        EXPECT_EQ(_service->Operator.NumActiveOperations(), 0);
        EXPECT_EQ(lines.size(), c.warnings.size());
        for (size_t i = 0; i < std::min(lines.size(), c.warnings.size()); ++i) {
            EXPECT_THAT(lines[i], HasSubstr(c.warnings[i]));
        }
        EXPECT_THAT(_events, ElementsAre("first shut down", "second shut down"));
    }
}

}  // namespace
}  // namespace Tessark
