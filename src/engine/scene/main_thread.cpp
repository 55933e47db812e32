#include "engine/scene/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/core/errors.h"

namespace Engine {

/// Two lists that trade places each frame, so that their room is kept.
struct MainThread::Queue {
    /// A posted function, which the queue owns, or a kept task, which its owner does.
    struct Entry {
        std::unique_ptr<Task> Owned;
        KeptTask* Kept = nullptr;
    };

    std::mutex Mutex;
    std::vector<Entry> Waiting;
    /// Main thread only.
    std::vector<Entry> Taken;

    /// Into `Taken`. A kept task that is taken may be posted again at once, for the next frame.
    void Take() {
        const std::lock_guard lock(Mutex);
        Taken.swap(Waiting);
        for (const Entry& entry : Taken) {
            if (entry.Kept != nullptr) {
                entry.Kept->_isPosted = false;
            }
        }
    }
};

MainThread::Queue& MainThread::TheQueue() {
    // Never destroyed: a worker may still post while the process exits.
    static Queue& queue = *new Queue;
    return queue;
}

void MainThread::Enqueue(std::unique_ptr<Task> task) {
    const std::lock_guard lock(TheQueue().Mutex);
    TheQueue().Waiting.push_back({.Owned = std::move(task)});
}

void MainThread::Post(KeptTask& task) {
    const std::lock_guard lock(TheQueue().Mutex);
    if (!std::exchange(task._isPosted, true)) {
        TheQueue().Waiting.push_back({.Kept = &task});
    }
}

void MainThread::RunPosted() {
    Queue& queue = TheQueue();
    queue.Take();
    for (const Queue::Entry& entry : queue.Taken) {
        Guarded([&] { entry.Kept != nullptr ? entry.Kept->Run() : entry.Owned->Run(); });
    }
    queue.Taken.clear();
}

void MainThread::DropPosted() {
    Queue& queue = TheQueue();
    queue.Take();
    for (const Queue::Entry& entry : queue.Taken) {
        if (entry.Kept != nullptr) {
            Guarded([&] { entry.Kept->Drop(); });
        }
    }
    queue.Taken.clear();
}

}  // namespace Engine
