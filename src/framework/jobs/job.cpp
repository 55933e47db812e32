/*
 * Hands `executed` to the stored callback, which decides when to call it.
 */
#include "framework/jobs/job.h"

namespace Tessark {

void AnonymousJob::Execute(Action executed) {
    _work(std::move(executed));
}

}  // namespace Tessark
