#include "framework/util/collections_util.h"

#include <optional>

#include "engine/core/app_static.h"

namespace Tessark::CollectionsUtil {
namespace {

// Made at its first use in a run.
AppStatic<std::optional<Random>> s_random;

}  // namespace

Random& ShuffleRandom() {
    if (!*s_random) {
        *s_random = Random::For("Tessark::CollectionsUtil");
    }
    return **s_random;
}

}  // namespace Tessark::CollectionsUtil
