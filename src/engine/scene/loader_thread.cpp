#include "engine/scene/loader_thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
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
        Release();
        std::unique_lock lock(_mutex);
        _ran.wait(lock, [this] { return IsEmptied(); });
    }

    void Add(const std::shared_ptr<Job>& job, LoaderThread::Order order) {
        {
            const std::lock_guard lock(_mutex);
            _waiting.push_back(job);
            if (order != LoaderThread::Order::AsLateAsCanBe) {
                _released = _waiting.size();
            }
        }
        if (order == LoaderThread::Order::AsLateAsCanBe) {
            return;
        }
        _worker.Wake();
        if (order != LoaderThread::Order::AtOnce) {
            return;
        }
        std::unique_lock lock(_mutex);
        const bool hasRun =
            _ran.wait_for(lock, LoaderThread::FINISH_PATIENCE, [&job] { return job->isDone; });
        lock.unlock();
        if (!hasRun) {
            // A job that stands still on purpose wants the order in which it runs beside the main thread.
            LogWarning("A job given to the loader thread to run at once had not run in time");
        }
    }

    bool Finish(std::chrono::milliseconds patience) {
        Release();
        std::unique_lock lock(_mutex);
        return _ran.wait_for(lock, patience, [this] { return IsEmptied(); });
    }

    std::mutex& Mutex() { return _mutex; }

private:
    bool IsEmptied() const { return _waiting.empty() && !_isRunning; }

    /// Lets the thread take every job that waits, also those that were held.
    void Release() {
        {
            const std::lock_guard lock(_mutex);
            _released = _waiting.size();
        }
        _worker.Wake();
    }

    void RunWaiting() {
        std::unique_lock lock(_mutex);
        while (_released > 0) {
            const std::shared_ptr<Job> job = std::move(_waiting.front());
            _waiting.pop_front();
            --_released;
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
            // A caller that waits for this one job hears of it before the rest have run.
            _ran.notify_all();
        }
    }

    std::mutex _mutex;
    /// Told after each job.
    std::condition_variable _ran;
    std::deque<std::shared_ptr<Job>> _waiting;
    /// How many of the first jobs waiting the thread may take: all of them, but for those that a test holds.
    size_t _released = 0;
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
/// A test's choice, which outlives an app that the test starts again, and so is no `AppStatic`. Only the
/// main thread reads or sets it.
LoaderThread::Order s_order = LoaderThread::Order::AsTheyCome;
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
    (*s_queue)->Add(job, s_order);
}

void LoaderThread::SetOrder(Order order) {
    s_order = order;
}

LoaderThread::Order LoaderThread::CurrentOrder() {
    return s_order;
}

}  // namespace Engine
