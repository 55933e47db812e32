#include "sdk/json/json_parser.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "sdk/json/json_lexer.h"

namespace Plosk {

namespace {

using Engine::Format;
using Kind = JsonNode::Kind;

/// Turns the tokens of one text into a flat list of nodes.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : _lexer(text), _currentToken(_lexer.Next()) {}

    JsonResult Parse() {
        if (_currentToken.Type != TokenType::OpeningCurlyBracket &&
            _currentToken.Type != TokenType::OpeningSquareBracket) {
            throw std::invalid_argument(Format("Unexpected token type {0}", _currentToken.Type));
        }
        ParseValue("", 1);
        Munch(TokenType::Eof);
        return {std::make_shared<const std::vector<JsonNode>>(std::move(_nodes)), 0};
    }

private:
    void ParseValue(std::string key, int depth) {
        switch (_currentToken.Type) {
            case TokenType::String:
                return ParseScalar(Kind::String, std::move(key));
            case TokenType::Number:
                return ParseScalar(Kind::Number, std::move(key));
            case TokenType::Bool:
                return ParseScalar(Kind::Boolean, std::move(key));
            case TokenType::Null:
                return ParseScalar(Kind::Null, std::move(key));
            case TokenType::OpeningCurlyBracket:
                return ParseContainer(Kind::Object, TokenType::ClosingCurlyBracket, std::move(key), depth);
            case TokenType::OpeningSquareBracket:
                return ParseContainer(Kind::Array, TokenType::ClosingSquareBracket, std::move(key), depth);
            default:
                throw std::invalid_argument(Format("Expected value, got {0}", _currentToken.Type));
        }
    }

    void ParseScalar(Kind kind, std::string key) {
        _nodes.push_back({.Type = kind, .Key = std::move(key), .Value = Munch(_currentToken.Type)});
    }

    void ParseContainer(Kind kind, TokenType closing, std::string key, int depth) {
        if (depth > AJson::MAX_DEPTH) {
            throw std::invalid_argument(Format("Nested deeper than {0} levels", AJson::MAX_DEPTH));
        }
        const size_t start = _nodes.size();
        _nodes.push_back({.Type = kind, .Key = std::move(key)});
        Munch(_currentToken.Type);
        for (bool isFirst = true; _currentToken.Type != closing; isFirst = false) {
            if (!isFirst) {
                Munch(TokenType::Comma);
            }
            ParseValue(kind == Kind::Object ? ParseMemberName() : "", depth + 1);
        }
        Munch(closing);
        _nodes[start].Size = static_cast<int>(_nodes.size() - start);
    }

    std::string ParseMemberName() {
        std::string name = *Munch(TokenType::String).As<std::string>();
        Munch(TokenType::Colon);
        return name;
    }

    /// Takes the current token, which must be of that type, and gives its value.
    JsonValue Munch(TokenType expected) {
        if (_currentToken.Type != expected) {
            throw std::invalid_argument(Format("Expected {0} got {1}", expected, _currentToken.Type));
        }
        return std::exchange(_currentToken, _lexer.Next()).Value;
    }

    JsonLexer _lexer;
    JsonToken _currentToken;
    std::vector<JsonNode> _nodes;
};

}  // namespace

JsonResult AJson::ParseString(std::string_view text) {
    return JsonParser(text).Parse();
}

JsonResult AJson::ParseBuffer(std::span<const char> bytes) {
    return ParseString({bytes.data(), bytes.size()});
}

JsonResult AJson::ParseStream(std::istream& stream) {
    return ParseString(std::string(std::istreambuf_iterator<char>(stream), {}));
}

JsonResult AJson::ParseFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::invalid_argument("Cannot read " + path.string());
    }
    return ParseStream(file);
}

std::string_view AJson::Type(const JsonResult& json) {
    const std::pair<bool, std::string_view> kinds[] = {
        {json.IsNull(), "null"},     {json.IsObject(), "object"}, {json.IsArray(), "array"},
        {json.IsString(), "string"}, {json.IsNumber(), "number"}, {json.IsBoolean(), "boolean"},
    };
    for (const auto& [isKind, name] : kinds) {
        if (isKind) {
            return name;
        }
    }
    return "none";
}

JsonValue AJson::ToObject(const JsonResult& json) {
    if (json.IsObject()) {
        const std::vector<std::string> keys = json.GetKeys();
        const std::vector<JsonResult> values = json.AsList();
        std::set<std::string_view> seen;
        JsonMap members;
        for (size_t index = 0; index < keys.size(); ++index) {
            if (seen.insert(keys[index]).second) {
                members.emplace_back(keys[index], ToObject(values[index]));
            }
        }
        return members;
    }
    if (json.IsArray()) {
        return Engine::Lists::Transform(json.AsList(), ToObject);
    }
    if (json.IsNumber()) {
        return json.AsDecimal();
    }
    return json.IsBoolean() ? JsonValue(json.AsBoolean()) : JsonValue(json.AsString());
}

}  // namespace Plosk
