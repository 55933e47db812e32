#pragma once

#include <memory>
#include <utility>

namespace Engine {

/// Hands work to the main thread, which runs it in the order posted at the start of the next frame.
class MainThread {
public:
    /// Safe on any thread. The function is only ever moved, so it may carry a moved-in `Callback`:
    ///
    ///     MainThread::Post([done = std::move(done), bytes = std::move(bytes)] { done(bytes); });
    template <class Function>
    static void Post(Function function) {
        Enqueue(std::make_unique<TaskOf<Function>>(std::move(function)));
    }

private:
    friend class Runtime;

    struct Task {
        virtual ~Task() = default;
        virtual void Run() = 0;
    };

    template <class Function>
    struct TaskOf final : Task {
        explicit TaskOf(Function body) : Body(std::move(body)) {}
        void Run() override { Body(); }
        Function Body;
    };

    struct Queue;

    static Queue& TheQueue();
    static void Enqueue(std::unique_ptr<Task> task);
    static void RunPosted();
    static void DropPosted();
};

}  // namespace Engine
