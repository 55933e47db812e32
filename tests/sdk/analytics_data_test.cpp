#include "sdk/revenue/analytics_data.h"

#include <gmock/gmock.h>

#include <limits>

#include "sdk/json/json_stringer.h"

namespace Taviolo {
namespace {

using Plosk::JsonUtil::ToJson;

TEST(AnalyticsData, EveryKindOfValueReachesThePlugInAsItself) {
    const AnalyticsData nested{{"ITEM", uint64_t{7}}};
    const AnalyticsData data{
        {"INT", int64_t{-5}},
        {"UINT", uint64_t{18'446'744'073'709'551'615U}},
        {"I32", int32_t{3}},
        {"FLAG", true},
        {"RATIO", 0.5},
        {"TEXT", std::string("x")},
        {"NO_TEXT", std::optional<std::string>()},
        {"SOME_NUMBER", std::optional<int64_t>(9)},
        {"WHEN", DateTime::FromUnixSeconds(0)},
        {"LIST", std::vector<int32_t>{1, 2}},
        {"MIXED", std::vector<Any>{true, std::string("y")}},
        {"NESTED", nested},
        {"CARDS", std::vector<AnalyticsData>{nested}},
    };
    EXPECT_EQ(ToJson(ToJsonMap(data)),
              R"({"INT":-5,"UINT":18446744073709551615,"I32":3,"FLAG":true,"RATIO":0.5,"TEXT":"x",)"
              R"("NO_TEXT":null,"SOME_NUMBER":9,"WHEN":"01/01/1970 00:00:00","LIST":[1,2],)"
              R"("MIXED":[true,"y"],"NESTED":{"ITEM":7},"CARDS":[{"ITEM":7}]})");
}

// A health or a spend from the server that is not a number, as a faulty one sends it, goes as null: JSON has
// no word for it, and the event must not fail the flow that logs it.
TEST(AnalyticsData, NumbersThatAreNoNumberGoAsNull) {
    const AnalyticsData data{
        {"NAN", std::numeric_limits<float>::quiet_NaN()},
        {"ENDLESS", std::numeric_limits<double>::infinity()},
        {"SOME", std::optional<double>(-std::numeric_limits<double>::infinity())},
        {"LIST", std::vector<float>{0.25f, std::numeric_limits<float>::quiet_NaN()}},
    };
    EXPECT_EQ(ToJson(ToJsonMap(data)), R"({"NAN":null,"ENDLESS":null,"SOME":null,"LIST":[0.25,null]})");
}

TEST(AnalyticsData, IsLoggedInTheTelemetryForm) {
    const AnalyticsData data{{"A", int64_t{1}}, {"B", std::vector<Any>{true, std::string("x")}}};
    EXPECT_EQ(DataToString(ToJsonMap(data)), "{A : 1 }, {B : [True, x] }, ");
}

}  // namespace
}  // namespace Taviolo
