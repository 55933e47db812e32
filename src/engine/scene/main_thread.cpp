#include "engine/scene/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/core/errors.h"

namespace Engine {

struct MainThread::Queue {
    std::mutex Mutex;
    std::vector<std::unique_ptr<Task>> Tasks;

    std::vector<std::unique_ptr<Task>> Take() {
        const std::lock_guard lock(Mutex);
        return std::exchange(Tasks, {});
    }
};

MainThread::Queue& MainThread::TheQueue() {
    // Never destroyed: a worker may still post while the process exits.
    static Queue& queue = *new Queue;
    return queue;
}

void MainThread::Enqueue(std::unique_ptr<Task> task) {
    const std::lock_guard lock(TheQueue().Mutex);
    TheQueue().Tasks.push_back(std::move(task));
}

void MainThread::RunPosted() {
    for (const std::unique_ptr<Task>& task : TheQueue().Take()) {
        Guarded([&] { task->Run(); });
    }
}

void MainThread::DropPosted() {
    TheQueue().Take();
}

}  // namespace Engine
