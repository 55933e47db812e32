#include "fuzz/mutators.h"

namespace Taviolo::Fuzz {

Mutator MutatorOf(std::string_view target) {
    if (target == "bundle_assets") {
        return &MutateInsideBundle;
    }
    return target == "bundle" ? &MutateBundleOrInside : nullptr;
}

}  // namespace Taviolo::Fuzz
