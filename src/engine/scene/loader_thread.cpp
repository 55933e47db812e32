#include "engine/scene/loader_thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/errors.h"
#include "engine/core/worker.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

/// What the loader thread and the main thread share of one job. Guarded by the queue's lock, but for `work`,
/// which only the loader thread touches once the job is queued.
struct Job {
    std::function<void()> work;
    bool isDone = false;
    std::exception_ptr error;
};

/// The queue and the thread that empties it, made when the first job is given.
class Queue {
public:
    /// At the app's end what waits is written, however long that takes: the thread has to stop before
    /// what its jobs use goes.
    ~Queue() {
        std::unique_lock lock(_mutex);
        _emptied.wait(lock, [this] { return IsEmptied(); });
    }

    void Add(std::shared_ptr<Job> job) {
        {
            const std::lock_guard lock(_mutex);
            _waiting.push_back(std::move(job));
        }
        _worker.Wake();
    }

    bool Finish(std::chrono::milliseconds patience) {
        std::unique_lock lock(_mutex);
        return _emptied.wait_for(lock, patience, [this] { return IsEmptied(); });
    }

    std::mutex& Mutex() { return _mutex; }

private:
    bool IsEmptied() const { return _waiting.empty() && !_isRunning; }

    void RunWaiting() {
        std::unique_lock lock(_mutex);
        while (!_waiting.empty()) {
            const std::shared_ptr<Job> job = std::move(_waiting.front());
            _waiting.pop_front();
            _isRunning = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                job->work();
            } catch (...) {
                error = std::current_exception();
            }
            // Its captures go on this thread, where they were used.
            job->work = nullptr;
            lock.lock();
            job->error = error;
            job->isDone = true;
            _isRunning = false;
        }
        _emptied.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _emptied;
    std::deque<std::shared_ptr<Job>> _waiting;
    bool _isRunning = false;
    /// Last, so that it stops before what it uses goes.
    Worker _worker{"loader", [this](Worker& worker) {
                       while (worker.WaitForWake()) {
                           RunWaiting();
                       }
                   }};
};

/// A job given on the main thread, with what runs there once it is done.
struct Given {
    std::shared_ptr<Job> job;
    Callback<void()> done;
};

AppStatic<std::vector<Given>> s_given;
/// Reset after the jobs given: what still waits runs, though no one hears that it has.
AppStatic<std::unique_ptr<Queue>> s_queue;

void ReportLoads() {
    if (s_given->empty()) {
        return;
    }
    std::vector<Given> done;
    {
        const std::lock_guard lock((*s_queue)->Mutex());
        const auto firstWaiting = std::stable_partition(s_given->begin(), s_given->end(),
                                                        [](const Given& given) { return given.job->isDone; });
        done.assign(std::make_move_iterator(s_given->begin()), std::make_move_iterator(firstWaiting));
        s_given->erase(s_given->begin(), firstWaiting);
    }
    for (const Given& given : done) {
        Guarded(
            [&given] {
                if (given.job->error) {
                    std::rethrow_exception(given.job->error);
                }
                given.done();
            },
            "loader thread");
    }
}

const FrameStep REPORT_LOADS{FramePhase::Completions, &ReportLoads};

}  // namespace

void LoaderThread::Run(std::function<void()> work, Callback<void()> done) {
    Enqueue(std::move(work), std::move(done));
}

bool LoaderThread::Finish(std::chrono::milliseconds patience) {
    return !*s_queue || (*s_queue)->Finish(patience);
}

int LoaderThread::Pending() {
    return static_cast<int>(s_given->size());
}

void LoaderThread::Enqueue(std::function<void()> work, Callback<void()> done) {
    if (!*s_queue) {
        *s_queue = std::make_unique<Queue>();
    }
    auto job = std::make_shared<Job>(Job{.work = std::move(work)});
    s_given->push_back({job, std::move(done)});
    (*s_queue)->Add(std::move(job));
}

}  // namespace Engine
