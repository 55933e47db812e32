#pragma once

#include "engine/core/any.h"
#include "sdk/bridge/record.h"

namespace Plosk::ZarvoCentralServices {

/// A version in its dotted form, such as "1.4.2".
struct Version {
    std::string Text;
};

/// One change of a value in the player's profile:
/// `UpdateValueInput("wins").OpIncrement().ValNumberFromInt64(1)`.
class UpdateValueInput {
public:
    explicit UpdateValueInput(std::string name) : mName(std::move(name)) {}

    UpdateValueInput& OpSet() { return Op("upsert"); }
    UpdateValueInput& OpSetOnce() { return Op("insert"); }
    UpdateValueInput& OpIncrement() { return Op("increment"); }
    UpdateValueInput& OpDecrement() { return Op("decrement"); }
    UpdateValueInput& OpMin() { return Op("min"); }
    UpdateValueInput& OpMax() { return Op("max"); }
    UpdateValueInput& Op(OptionalText op);
    /// Makes it a change of one entry of a map.
    UpdateValueInput& ColMap(std::string mapKey);

    UpdateValueInput& ValString(std::string val) { return Store("string", std::move(val)); }
    UpdateValueInput& ValNumberFromInt64(int64_t val) { return Store("int", std::to_string(val)); }
    UpdateValueInput& ValNumberFromDouble(double val);
    UpdateValueInput& ValNumberFromDecimal(Decimal val) { return Store("float", val.ToString()); }
    UpdateValueInput& ValBool(bool val) { return Store("bool", val ? "true" : "false"); }
    UpdateValueInput& ValTimestampFromUnixMS(int64_t ms);
    UpdateValueInput& ValTimestamp(DateTime time);
    UpdateValueInput& ValVersion(const Version& version) { return ValVersionFromString(version.Text); }
    UpdateValueInput& ValVersionFromString(std::string val) { return Store("version", std::move(val)); }
    /// Picks the kind by the value's type, and throws when there is none for it.
    UpdateValueInput& Val(const Any& val);

    std::string mName;
    OptionalText mColType;
    OptionalText mMapKey;
    OptionalText mValType;
    OptionalText mVal;
    OptionalText mOp;

private:
    UpdateValueInput& Store(const char* valType, std::string val);
};

}  // namespace Plosk::ZarvoCentralServices
