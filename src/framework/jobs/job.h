#pragma once

#include "framework/tessark.h"

namespace Tessark {

/// One step of a job executor's run.
class IJob {
public:
    virtual ~IJob() = default;

    /// Starts the work and calls `executed` once when it is done: inside this call, or in a later frame.
    virtual void Execute(Action executed) = 0;
};

/// A job made from a callback.
class AnonymousJob final : public Object, public IJob {
public:
    using Work = Callback<void(Action finished)>;

    explicit AnonymousJob(Work work) : _work(std::move(work)) {}

    void Execute(Action executed) override;

private:
    Work _work;
};

}  // namespace Tessark
