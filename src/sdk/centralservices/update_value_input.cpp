/*
 * Builds a profile change as texts: each setter turns its value into a type name and an invariant
 * string, and returns the object for chaining. Val picks the setter from the type held, and a
 * later value replaces an earlier one.
 */
#include "sdk/centralservices/update_value_input.h"

#include "engine/core/format.h"
#include "sdk/bridge/marshalling.h"

namespace Plosk::ZarvoCentralServices {
namespace {

constexpr int64_t TICKS_PER_MS = 10'000;
constexpr int MS_DECIMAL_PLACES = 3;

// Tries each listed type in turn; the result stays empty when none matches. Only a uint64_t above
// 9223372036854775807 can overflow.
template <class... Integers>
std::optional<int64_t> TryAsInt64(const Any& val) {
    std::optional<int64_t> number;
    const auto take = [&number](auto candidate) {
        if (!candidate) {
            return;
        }
        if (!std::in_range<int64_t>(*candidate)) {
            throw std::overflow_error("Value was too large for an Int64");
        }
        number = static_cast<int64_t>(*candidate);
    };
    (take(val.TryAs<Integers>()), ...);
    return number;
}

}  // namespace

UpdateValueInput& UpdateValueInput::Op(OptionalText op) {
    mOp = std::move(op);
    return *this;
}

UpdateValueInput& UpdateValueInput::ColMap(std::string mapKey) {
    // Set together with the key; without this call both stay null.
    mColType = "map";
    mMapKey = std::move(mapKey);
    return *this;
}

UpdateValueInput& UpdateValueInput::ValNumberFromDouble(double val) {
    // Always two decimals, so 2.5 is sent as "2.50". Use a Decimal to keep more digits.
    return Store("float", ToInvariantText(val, "F2"));
}

UpdateValueInput& UpdateValueInput::ValTimestampFromUnixMS(int64_t ms) {
    int places = MS_DECIMAL_PLACES;
    // Sent as seconds without trailing zeros: 1500 shrinks to 15 with one place, giving "1.5", and
    // 2000 to 2 with none.
    for (; places > 0 && ms % 10 == 0; --places) {
        ms /= 10;
    }
    return Store("timestamp", Decimal(ms, places).ToString());
}

UpdateValueInput& UpdateValueInput::ValTimestamp(DateTime time) {
    // Integer division drops any part below a millisecond.
    return ValTimestampFromUnixMS((time.Ticks() - DateTime::UnixEpoch().Ticks()) / TICKS_PER_MS);
}

UpdateValueInput& UpdateValueInput::Val(const Any& val) {
    RequireArgument(val, "val");
    if (val.Is<std::string>()) {
        return ValString(val.As<std::string>());
    }
    if (const auto number =
            TryAsInt64<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t>(val)) {
        return ValNumberFromInt64(*number);
    }
    if (val.Is<float>() || val.Is<double>()) {
        return ValNumberFromDouble(val.Is<float>() ? val.As<float>() : val.As<double>());
    }
    if (val.Is<Decimal>()) {
        return ValNumberFromDecimal(val.As<Decimal>());
    }
    if (val.Is<bool>()) {
        return ValBool(val.As<bool>());
    }
    if (val.Is<DateTime>()) {
        return ValTimestamp(val.As<DateTime>());
    }
    if (val.Is<Version>()) {
        return ValVersion(val.As<Version>());
    }
    throw std::invalid_argument("Unsupported value type: " + val.TypeName());
}

UpdateValueInput& UpdateValueInput::Store(const char* valType, std::string val) {
    // Type and text change together, so they cannot disagree.
    mValType = valType;
    mVal = std::move(val);
    return *this;
}

}  // namespace Plosk::ZarvoCentralServices
