#include "fuzz/mutators.h"

namespace Taviolo::Fuzz {

Mutator MutatorOf(std::string_view target) {
    return target == "bundle_assets" ? &MutateInsideBundle : nullptr;
}

}  // namespace Taviolo::Fuzz
