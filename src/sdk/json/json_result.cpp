/*
 * Reads a parsed document through an index into its shared node list. Each result shares ownership
 * of the whole list, so a child stays valid after its parent is gone. Children are found by
 * starting just after a container and adding each child's size, which skips whatever is nested in
 * it. Conversions check the node's kind before they take its value.
 */
#include "sdk/json/json_result.h"

#include "engine/core/errors.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Plosk {

using namespace Engine;

JsonResult::JsonResult(std::shared_ptr<const std::vector<JsonNode>> nodes, int index)
    : _nodes(std::move(nodes)), _index(index) {}

const JsonNode& JsonResult::GetNode() const {
    // Stands in for a missing node: kind null, size 1 and no value, so callers need no check of
    // their own.
    static const JsonNode NONE;
    return HasValue() ? At(*_nodes, _index) : NONE;
}

JsonResult JsonResult::operator[](std::string_view key) const {
    if (!IsObject()) {
        return {};
    }
    // Walked in place: a lookup allocates nothing.
    const int end = _index + GetNode().Size;
    // In {"a":[1,2],"b":3} a is at 1 with size 3, so the next step lands on b at 4.
    for (int child = _index + 1; child < end; child += At(*_nodes, child).Size) {
        if (At(*_nodes, child).Key == key) {
            return {_nodes, child};
        }
    }
    return {};
}

JsonResult JsonResult::operator[](int index) const {
    const std::vector<JsonResult> elements = AsList();
    // The array test matters because `AsList` also lists an object's members, and a plain value as
    // itself.
    return IsArray() && IsValidIndex(elements, index) ? elements[index] : JsonResult();
}

int JsonResult::Count() const {
    return IsObject() || IsArray() ? static_cast<int>(AsList().size()) : 0;
}

std::vector<std::string> JsonResult::GetKeys() const {
    if (!IsObject()) {
        return {};
    }
    return Lists::Transform(AsList(), [](const JsonResult& member) { return member.GetNode().Key; });
}

std::vector<JsonResult> JsonResult::AsList() const {
    if (GetNode().Value.HasValue()) {
        return {*this};
    }
    std::vector<JsonResult> children;
    const int end = _index + GetNode().Size;
    for (int child = _index + 1; child < end; child += At(*_nodes, child).Size) {
        children.emplace_back(_nodes, child);
    }
    return children;
}

std::map<std::string, JsonResult> JsonResult::AsDictionary() const {
    std::map<std::string, JsonResult> members;
    if (IsObject()) {
        for (const JsonResult& member : AsList()) {
            // Assigning, not inserting, lets a later member replace an earlier one of the same
            // name.
            members[member.GetNode().Key] = member;
        }
    }
    return members;
}

std::optional<std::string> JsonResult::AsString() const {
    if (IsString()) {
        return *GetNode().Value.As<std::string>();
    }
    if (IsNumber()) {
        return AsDecimal().ToString();
    }
    if (IsBoolean()) {
        return AsBoolean() ? "true" : "false";
    }
    return std::nullopt;
}

Decimal JsonResult::AsDecimal() const {
    if (IsNumber()) {
        return *GetNode().Value.As<Decimal>();
    }
    if (IsString()) {
        // Plug-ins write numbers alike in every language, so the player's culture plays no part here.
        const std::string text = Strings::Trim(Strings::Trim(*AsString()), "+");
        // `Decimal::Parse` takes neither a plus sign nor commas, so both go first: "+1,234.5" is
        // read as 1234.5.
        return Decimal::Parse(Strings::Replace(text, ",", "")).value_or(Decimal());
    }
    // True gives 1.0 and the rest 0.0, with one decimal place that shows when written as text.
    return Decimal(IsBoolean() && AsBoolean() ? 10 : 0, 1);
}

bool JsonResult::AsBoolean() const {
    if (IsBoolean()) {
        return *GetNode().Value.As<bool>();
    }
    if (IsString()) {
        return !AsString()->empty();
    }
    // An object or array is true when it holds something, as its size then exceeds 1; null and a
    // missing value have size 1.
    return IsNumber() ? !AsDecimal().IsZero() : GetNode().Size > 1;
}

}  // namespace Plosk
