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
    /// When the thread takes the jobs given, against what the main thread does meanwhile. The game takes them
    /// as they come; a test picks either end of what a device may do, so that what it sees does not hang on
    /// when the thread got to them.
    enum class Order : std::uint8_t {
        AsTheyCome,  ///< The thread takes each job as soon as it can.
        /// The caller waits until its job has run on the thread: the earliest that any job can run. Its end
        /// is still heard of in a later frame.
        AtOnce,
        /// The jobs wait, in their order, until `Finish`, a pause or the app's end: the latest that any job
        /// can run. Their ends are heard of in the frame after.
        AsLateAsCanBe,
    };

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

    /// For a test: the order in which the jobs given from now on run, kept when the app starts again. Jobs
    /// that were held by `Order::AsLateAsCanBe` stay held until they would have been.
    static void SetOrder(Order order);
    static Order CurrentOrder();

    /// For a test whose job stands still on purpose, as a stalled disk does: the order it needs while it
    /// lives, the one before afterwards.
    class OrderScope {
    public:
        explicit OrderScope(Order order) : _before(CurrentOrder()) { SetOrder(order); }
        ~OrderScope() { SetOrder(_before); }
        OrderScope(const OrderScope&) = delete;
        OrderScope& operator=(const OrderScope&) = delete;

    private:
        const Order _before;
    };

private:
    static void Enqueue(std::function<void()> work, Callback<void()> done);
};

}  // namespace Engine
