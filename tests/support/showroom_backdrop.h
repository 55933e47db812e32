#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables.h"
#include "support/journey.h"

namespace Taviolo {

class VFXTweener;

/// Journeys through the showroom screens, which stand a backdrop behind their unit, read from its objects:
/// the effect that game data gives the unit on show fades in, and no other, and the backdrop's card pulses in
/// its colours. A screen steps from unit to unit, or ability to ability, while effects load and pulses run;
/// whatever the order and the pace, the backdrop ends with the unit on show.
class ShowroomBackdrop : public Journey {
protected:
    /// Long enough for an effect to load from the bundles.
    static constexpr float LOAD_S = 1.0f;
    /// From the start of a pulse to the card's rest, with the effect fading in from nothing.
    static constexpr float SETTLE_S = 8.0f;

    /// A part of the backdrop of `screen`, a view with a `UnitVfxHandler` field.
    Ref<Transform> Backdrop(std::string_view screen, std::string_view part) const;
    /// The effects that the backdrop has loaded so far, in the order that they came.
    std::vector<Ref<VFXTweener>> Effects(std::string_view screen) const;
    Color CardGlow(std::string_view screen) const;

    /// The asset of the effect that game data gives the unit: its own, else its tier's; empty for none.
    std::string EffectOf(const Gamedata::Unit& unit) const;

    /// How far the backdrop has come since the unit was put on show.
    enum class Since {
        /// Its effect may still be loading, and the effect before it stays until it comes.
        Shown,
        /// Its effect has come, or failed to.
        Loaded,
        /// The pulse has ended too.
        Settled,
    };
    /// Fails, naming `when`, unless one instance of the effect of `unit` fades in and every other effect
    /// fades out; settled, unless the effect is fully shown and the card rests in its colour, dimmed to a
    /// third.
    void ExpectBackdropFollows(std::string_view screen, const Gamedata::Unit& unit, Since since,
                               const std::string& when) const;
};

}  // namespace Taviolo
