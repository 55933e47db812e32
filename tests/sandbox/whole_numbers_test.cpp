// A request's number past 32 bits is taken whole: it names nothing that its low 32 bits would name, as a
// forged request's number cut narrower would.

#include <gmock/gmock.h>

#include <optional>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

using testing::HasSubstr;

constexpr uint64_t PAST_32_BITS = uint64_t{1} << 32;

class WholeNumbers : public testing::Test {
protected:
    /// The refusal's reason, or none when the request is answered.
    template <class Response>
    std::optional<std::string> RefusalOf(const std::string& rpc, const ProtoMessage& request) {
        std::optional<std::string> reason;
        try {
            _server->Edit([&](World& world) {
                Response response;
                Answer(world, rpc, request, response);
            });
        } catch (const Refusal& refusal) {
            reason = refusal.what();
        }
        return reason;
    }

    SteppedClock _clock;
    std::optional<Server> _server{std::in_place, Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(WholeNumbers, AnAbilityPast32BitsIsNoneOfTheUnitsAbilities) {
    AbilityUpgradeRequest request;
    _server->Edit([&](World& world) {
        const Unit& unit = world.Player().unit_inventory(0);
        request.set_unit_id(unit.definition_id());
        request.set_ability(
            static_cast<uint64_t>(List(world.UnitDef(unit.definition_id()).Abilities())[0]->Id()));
    });
    const std::optional<std::string> fair = RefusalOf<AbilityUpgradeResponse>("ability_upgrade", request);
    EXPECT_THAT(fair.value_or(""), Not(HasSubstr("no such ability")));

    request.set_ability(request.ability() + PAST_32_BITS);
    EXPECT_THAT(RefusalOf<AbilityUpgradeResponse>("ability_upgrade", request),
                Optional(HasSubstr("no such ability")));
}

}  // namespace
}  // namespace Taviolo::Sandbox
