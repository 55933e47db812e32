#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/callback.h"

namespace Engine {

/// The one thread that reads and writes the game's files once it has started, so that no frame of the main
/// thread waits for the disk. Jobs run one at a time in the order given: a read given after a write of the
/// same file finds what was written. A job takes and gives plain values and bytes, never objects; its end is
/// reported on the main thread, in a later frame's completions. At the app's end the jobs still waiting run
/// before the thread stops, so that nothing given to be written is lost.
///
///     LoaderThread::Run<std::optional<std::string>>([path] { return Files::TryRead(path); },
///                                                 {this, &Shop::OnRead});
class LoaderThread {
public:
    /// Runs `work` on the loader thread, then `done` with what it gave. What `work` throws is logged on the
    /// main thread, and `done` is then not called.
    template <class Result>
    static void Run(std::function<Result()> work, Callback<void(Result)> done) {
        auto result = std::make_shared<std::optional<Result>>();
        Enqueue([work = std::move(work), result] { result->emplace(work()); },
                {Unowned, [done = std::move(done), result] {
                     if (*result) {
                         done(std::move(**result));
                     }
                 }});
    }

    /// Runs `work` on the loader thread, and `done`, if given, once it has.
    static void Run(std::function<void()> work, Callback<void()> done = nullptr);

    /// How long `Finish` waits unless told otherwise: far longer than any write takes on a working disk.
    static constexpr std::chrono::milliseconds FINISH_PATIENCE{30'000};

    /// Waits until every job given so far has run on the loader thread, but no longer than `patience`, since
    /// a disk can stall; false if some job had not run by then. The ends are reported on the next frame, as
    /// ever. For an app that is paused, and for a test that looks at the disk.
    [[nodiscard]] static bool Finish(std::chrono::milliseconds patience = FINISH_PATIENCE);

    /// The jobs given and not yet reported on the main thread.
    static int Pending();

private:
    static void Enqueue(std::function<void()> work, Callback<void()> done);
};

}  // namespace Engine
