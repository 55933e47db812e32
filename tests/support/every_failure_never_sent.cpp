#include "support/every_failure.h"

namespace Taviolo {

const std::map<std::string, std::string>& EveryFailure::NeverSent() {
    static const std::map<std::string, std::string> reasons{};
    return reasons;
}

}  // namespace Taviolo
