/*
 * Pins the kind and text that UpdateValueInput's setters store for a value, so that a change in
 * formatting shows up here. The setters chain, and what they leave in the object's fields is what
 * gets compared. The second test covers overwritten settings and the values that are refused by
 * throwing.
 */
#include "sdk/centralservices/update_value_input.h"

#include <gmock/gmock.h>

#include <vector>

namespace Plosk::ZarvoCentralServices {
namespace {

using testing::FieldsAre;
using testing::ThrowsMessage;

/// The kind and the text of a value, as the library receives them.
std::pair<OptionalText, OptionalText> Encoded(const UpdateValueInput& input) {
    return {input.mValType, input.mVal};
}

TEST(UpdateValueInput, EachValueIsWrittenInItsKindsInvariantForm) {
    // Milliseconds become seconds with no trailing zeros: 1500 gives "1.5" and 2000 gives "2". A
    // double is written with two decimals, so 3.14159 gives "3.14", while a Decimal keeps its own
    // scale, so 1500 at scale 3 stays "1.500".
    const std::pair<UpdateValueInput, std::pair<const char*, const char*>> cases[] = {
        {UpdateValueInput("v").ValTimestampFromUnixMS(2000), {"timestamp", "2"}},
        {UpdateValueInput("v").ValTimestampFromUnixMS(1500), {"timestamp", "1.5"}},
        {UpdateValueInput("v").ValTimestampFromUnixMS(-1500), {"timestamp", "-1.5"}},
        {UpdateValueInput("v").ValTimestampFromUnixMS(1), {"timestamp", "0.001"}},
        {UpdateValueInput("v").ValTimestamp(DateTime::FromUnixMilliseconds(1'700'000'000'250)),
         {"timestamp", "1700000000.25"}},
        {UpdateValueInput("v").ValNumberFromDouble(2), {"float", "2.00"}},
        {UpdateValueInput("v").ValNumberFromDouble(3.14159), {"float", "3.14"}},
        {UpdateValueInput("v").ValNumberFromDecimal(Decimal(125, 3)), {"float", "0.125"}},
        {UpdateValueInput("v").ValNumberFromDecimal(Decimal(1500, 3)), {"float", "1.500"}},
        {UpdateValueInput("v").ValNumberFromInt64(-42), {"int", "-42"}},
        {UpdateValueInput("v").ValBool(false), {"bool", "false"}},
        {UpdateValueInput("v").ValString("gold"), {"string", "gold"}},
        {UpdateValueInput("v").ValVersion({"1.4.2"}), {"version", "1.4.2"}},
        // Picked by the value's type.
        {UpdateValueInput("v").Val(uint8_t{7}), {"int", "7"}},
        {UpdateValueInput("v").Val(1.5f), {"float", "1.50"}},
        {UpdateValueInput("v").Val(true), {"bool", "true"}},
        {UpdateValueInput("v").Val(std::string("x")), {"string", "x"}},
        {UpdateValueInput("v").Val(DateTime::FromUnixSeconds(3)), {"timestamp", "3"}},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Encoded(input), (std::pair<OptionalText, OptionalText>(expected.first, expected.second)))
            << expected.second;
    }
}

TEST(UpdateValueInput, KeepsTheLastValueAndOperationAndRefusesWhatItCannotWrite) {
    UpdateValueInput input("wins");
    // The increment and the 1 leave no trace once max and 3 are set, while the column settings
    // survive the later value.
    input.OpIncrement().ValNumberFromInt64(1).ColMap("season").OpMax().ValNumberFromInt64(3);
    // FieldsAre goes by declaration order and needs a matcher for every field, so a field added to
    // the struct must be added here too.
    EXPECT_THAT(input, FieldsAre("wins", OptionalText("map"), OptionalText("season"), OptionalText("int"),
                                 OptionalText("3"), OptionalText("max")));
    EXPECT_EQ(UpdateValueInput("v").Op(std::nullopt).ValBool(true).mOp, std::nullopt);

    // The largest signed 64-bit integer is about 9.223e18, so 9.3e18 fits the unsigned type but
    // not the signed one.
    EXPECT_THROW(UpdateValueInput("v").Val(uint64_t{9'300'000'000'000'000'000U}), std::overflow_error);
    EXPECT_THAT([] { UpdateValueInput("v").Val(std::vector<int>{1}); },
                ThrowsMessage<std::invalid_argument>(testing::StartsWith("Unsupported value type: ")));
    EXPECT_THROW(UpdateValueInput("v").Val(Any()), std::invalid_argument);
}

}  // namespace
}  // namespace Plosk::ZarvoCentralServices
