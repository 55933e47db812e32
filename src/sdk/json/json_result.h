#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/json/json_value.h"

namespace Plosk {

/// One value of a document. The nodes lie in one list, each container followed by all that it holds.
struct JsonNode {
    enum class Kind { Null, Object, Array, String, Number, Boolean };

    Kind Type = Kind::Null;
    /// Empty outside objects.
    std::string Key;
    /// The number of nodes in this subtree, itself included.
    int Size = 1;
    JsonValue Value;
};

/// A view of one node of a parsed document, or of none. Lookups never fail: what is missing is a result
/// without a value, which converts to none, 0 and false.
class JsonResult {
public:
    JsonResult() = default;
    JsonResult(std::shared_ptr<const std::vector<JsonNode>> nodes, int index);

    bool HasValue() const { return _nodes != nullptr; }
    bool IsNull() const { return Is(JsonNode::Kind::Null); }
    bool IsObject() const { return Is(JsonNode::Kind::Object); }
    bool IsArray() const { return Is(JsonNode::Kind::Array); }
    bool IsString() const { return Is(JsonNode::Kind::String); }
    bool IsNumber() const { return Is(JsonNode::Kind::Number); }
    bool IsBoolean() const { return Is(JsonNode::Kind::Boolean); }

    /// An object's first member of that name.
    JsonResult operator[](std::string_view key) const;
    JsonResult operator[](int index) const;

    /// The number of an object's members or an array's elements.
    int Count() const;
    std::vector<std::string> GetKeys() const;
    /// The members or elements; a string, number or boolean lists itself.
    std::vector<JsonResult> AsList() const;
    /// Of members with one name, the last.
    std::map<std::string, JsonResult> AsDictionary() const;

    /// None for null, an object and an array.
    std::optional<std::string> AsString() const;
    /// A string that is no number gives 0.
    Decimal AsDecimal() const;
    /// True for what is not empty and not zero: also for the string "false".
    bool AsBoolean() const;
    /// Cut toward zero; throws `std::overflow_error` when that does not fit.
    int32_t AsInt32() const { return AsDecimal().ToInt32(); }
    int64_t AsInt64() const { return AsDecimal().ToInt64(); }
    float AsSingle() const { return AsDecimal().ToSingle(); }
    double AsDouble() const { return AsDecimal().ToDouble(); }

private:
    const JsonNode& GetNode() const;
    bool Is(JsonNode::Kind kind) const { return HasValue() && GetNode().Type == kind; }

    std::shared_ptr<const std::vector<JsonNode>> _nodes;
    int _index = 0;
};

}  // namespace Plosk
