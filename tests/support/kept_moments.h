#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Taviolo {

/// One way a moment kept on the device across starts (a "last seen", a cool-down's start, a "viewed") can
/// read back: ahead of the clock by a little or by years, far behind it, at 0, or as no number. What a
/// damaged file, a clock set back since the moment was written, or another version leaves. A rule that
/// holds something back from a kept moment must hold it no longer than from now, show it no more than once
/// for it, and never throw.
struct KeptMomentKind {
    /// "kept an hour ahead of now".
    std::string_view Name;
    /// The text kept under the key, given the moment the app reads it at.
    std::string (*Stored)(Engine::DateTime now);
    /// Whether it lies ahead of now: what it holds back counts from now. Any other reads as a moment long
    /// past, or as none, so what it holds back is due at once.
    bool IsAhead;
};

inline void PrintTo(const KeptMomentKind& kind, std::ostream* out) {
    *out << kind.Name;
}

/// Each of them.
std::span<const KeptMomentKind> KeptMomentKinds();

/// Whether a test plays `kind`: CI plays one ahead of now and one that reads as no number; `scripts/soak`
/// plays every kind, with KEPT_MOMENTS=all.
bool IsKeptMomentSampled(const KeptMomentKind& kind);

}  // namespace Taviolo
