#include "app/services/helpdesk_controller.h"

#include <gmock/gmock.h>

namespace Taviolo {
namespace {

TEST(Helpdesk, SpendTiersStartAtEachBound) {
    const std::vector<std::pair<float, std::string>> cases = {
        {-1.0f, "tier0"},    {0.0f, "tier0"},     {0.01f, "tier1"},    {49.99f, "tier1"},
        {50.0f, "tier2"},    {99.99f, "tier2"},   {100.0f, "tier3"},   {500.0f, "tier4"},
        {1999.99f, "tier4"}, {2000.0f, "tier5"},  {10000.0f, "tier6"}, {25000.0f, "tier7"},
        {49999.0f, "tier7"}, {50000.0f, "tier8"}, {1.0e9f, "tier8"},
    };
    for (const auto& [ltv, tier] : cases) {
        EXPECT_EQ(HelpdeskController::SpendTier(ltv), tier) << ltv;
    }
}

}  // namespace
}  // namespace Taviolo
