#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace Engine {

/// Hands work to the main thread, which runs it in the order posted at the start of the next frame.
class MainThread {
public:
    /// Work that its owner keeps and posts again and again, so that posting it allocates nothing. Posted
    /// again before it has run, it runs once. It must outlive every runtime that it is posted in.
    class KeptTask {
    public:
        virtual void Run() = 0;
        /// The runtime ended, or a new one began, before it ran.
        virtual void Drop() {}

    protected:
        KeptTask() = default;
        ~KeptTask() = default;
        KeptTask(const KeptTask&) = delete;
        KeptTask& operator=(const KeptTask&) = delete;

    private:
        friend class MainThread;
        /// Under the queue's lock.
        bool _isPosted = false;
    };

    /// Safe on any thread. The function is only ever moved, so it may carry a moved-in `Callback`:
    ///
    ///     MainThread::Post([done = std::move(done), bytes = std::move(bytes)] { done(bytes); });
    template <class Function>
        requires std::invocable<Function&>
    static void Post(Function function) {
        Enqueue(std::make_unique<TaskOf<Function>>(std::move(function)));
    }

    /// Safe on any thread.
    static void Post(KeptTask& task);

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
