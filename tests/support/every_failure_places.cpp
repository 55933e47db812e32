// Written by scripts/failure-census from the census of the journeys: do not edit by hand.
#include "support/every_failure.h"

namespace Taviolo {

const std::map<std::string, std::vector<EveryFailure::Place>>& EveryFailure::CensusPlaces() {
    static const std::map<std::string, std::vector<Place>> places{};
    return places;
}

}  // namespace Taviolo
