/*
 * Parses by recursive descent with one token of lookahead, writing each value as a node in
 * document order, so a container is directly followed by its subtree. A container's size is filled
 * in only after its closing bracket, and readers use it to step from sibling to sibling. The
 * `AJson` functions give each document a list of its own, while `JsonReader` hands the parser a
 * list it may have used before. Nodes copy their keys and texts, so a result does not depend on
 * the source text.
 */
#include "sdk/json/json_parser.h"

#include <iterator>
#include <set>
#include <stdexcept>

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "sdk/json/json_lexer.h"

namespace Plosk {

namespace {

using Engine::Format;
using Kind = JsonNode::Kind;

/// Turns the tokens of one text into a flat list of nodes. It writes over the nodes that the list holds
/// already, and adds only those it lacks; the root's size tells where the document ends.
class JsonParser {
public:
    // Reads the first token here, which needs `_lexer` to be declared before `_currentToken`:
    // members are initialised in that order.
    JsonParser(std::string_view text, std::vector<JsonNode>& nodes)
        : _lexer(text), _nodes(nodes), _currentToken(_lexer.Next()) {}

    void Parse() {
        // A lone string or number is refused as a document, although `ParseValue` could read it.
        if (_currentToken != TokenType::OpeningCurlyBracket &&
            _currentToken != TokenType::OpeningSquareBracket) {
            throw std::invalid_argument(Format("Unexpected token type {0}", _currentToken));
        }
        ParseValue(NewNode(""), 1);
        // Refuses anything but white space after the root.
        Munch(TokenType::Eof);
    }

private:
    // Resets the key and size, which in a reused slot are still those of an earlier document. The
    // type and value are left to `ParseValue`.
    size_t NewNode(std::string_view key) {
        if (_count == _nodes.size()) {
            _nodes.emplace_back();
        }
        JsonNode& node = _nodes[_count];
        node.Key.assign(key);
        node.Size = 1;
        return _count++;
    }

    /// Nodes are reached by index, since a new one may move them.
    void ParseValue(size_t index, int depth) {
        // This reference must not be used once `ParseContainer` has run, as the list may have
        // grown by then.
        JsonNode& node = _nodes[index];
        switch (_currentToken) {
            case TokenType::String:
                node.Type = Kind::String;
                node.Value.SetText(_lexer.Text());
                break;
            case TokenType::Number:
                node.Type = Kind::Number;
                node.Value = _lexer.Number();
                break;
            case TokenType::Bool:
                node.Type = Kind::Boolean;
                node.Value = _lexer.Truth();
                break;
            case TokenType::Null:
                node.Type = Kind::Null;
                node.Value = {};
                break;
            case TokenType::OpeningCurlyBracket:
                return ParseContainer(index, Kind::Object, TokenType::ClosingCurlyBracket, depth);
            case TokenType::OpeningSquareBracket:
                return ParseContainer(index, Kind::Array, TokenType::ClosingSquareBracket, depth);
            default:
                throw std::invalid_argument(Format("Expected value, got {0}", _currentToken));
        }
        Advance();
    }

    void ParseContainer(size_t index, Kind kind, TokenType closing, int depth) {
        // The root has depth 1, so 64 nested containers pass and the 65th throws. This also bounds
        // the recursion.
        if (depth > AJson::MAX_DEPTH) {
            throw std::invalid_argument(Format("Nested deeper than {0} levels", AJson::MAX_DEPTH));
        }
        _nodes[index].Type = kind;
        // A reused slot may still hold a string or number, and `JsonResult::AsList` would then
        // take the container for a plain value.
        _nodes[index].Value = {};
        Advance();
        // A comma must be followed by another element, so [1,] fails at the bracket.
        for (bool isFirst = true; _currentToken != closing; isFirst = false) {
            if (!isFirst) {
                Munch(TokenType::Comma);
            }
            ParseValue(kind == Kind::Object ? ParseMemberName() : NewNode(""), depth + 1);
        }
        Munch(closing);
        // For {"a":[1,2]} the nodes are the root, a, 1 and 2: a gets size 3 and the root 4.
        _nodes[index].Size = static_cast<int>(_count - index);
    }

    /// The node of the member, with its name.
    size_t ParseMemberName() {
        Expect(TokenType::String);
        // The name is copied into the node before `Advance`, which may replace the lexer's text.
        const size_t index = NewNode(_lexer.Text());
        Advance();
        Munch(TokenType::Colon);
        return index;
    }

    void Expect(TokenType expected) const {
        if (_currentToken != expected) {
            throw std::invalid_argument(Format("Expected {0} got {1}", expected, _currentToken));
        }
    }

    /// Takes the current token, which must be of that type.
    void Munch(TokenType expected) {
        Expect(expected);
        Advance();
    }

    void Advance() { _currentToken = _lexer.Next(); }

    JsonLexer _lexer;
    std::vector<JsonNode>& _nodes;
    size_t _count = 0;
    TokenType _currentToken;
};

}  // namespace

JsonResult AJson::ParseString(std::string_view text) {
    std::vector<JsonNode> nodes;
    JsonParser(text, nodes).Parse();
    return {std::make_shared<const std::vector<JsonNode>>(std::move(nodes)), 0};
}

JsonResult AJson::ParseBuffer(std::span<const char> bytes) {
    return ParseString({bytes.data(), bytes.size()});
}

JsonResult AJson::ParseStream(std::istream& stream) {
    // The temporary string lives until `ParseString` returns, which is long enough because the
    // nodes hold copies.
    return ParseString(std::string(std::istreambuf_iterator<char>(stream), {}));
}

JsonResult AJson::ParseFile(const std::filesystem::path& path) {
    try {
        return ParseString(Engine::Files::Read(path, MAX_FILE_BYTES));
    } catch (const Engine::FileError& error) {
        // Callers thus catch one exception type for an unreadable file and for malformed text.
        throw std::invalid_argument(error.what());
    }
}

JsonResult JsonReader::Parse(std::string_view text) {
    // A count above 1 means that a result still shares the list, and parsing into it would change
    // that result. The old list then lives on with its holders.
    if (_nodes == nullptr || _nodes.use_count() > 1) {
        _nodes = std::make_shared<std::vector<JsonNode>>();
    }
    JsonParser(text, *_nodes).Parse();
    return {_nodes, 0};
}

std::string_view AJson::Type(const JsonResult& json) {
    const std::pair<bool, std::string_view> kinds[] = {
        {json.IsNull(), "null"},     {json.IsObject(), "object"}, {json.IsArray(), "array"},
        {json.IsString(), "string"}, {json.IsNumber(), "number"}, {json.IsBoolean(), "boolean"},
    };
    // Each test is false for a result without a node, so only that one reaches "none".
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
        // Holds views into `keys`, which must therefore stay unchanged while the loop runs.
        std::set<std::string_view> seen;
        JsonMap members;
        for (size_t index = 0; index < keys.size(); ++index) {
            // Keeping the first of equal names matches the lookup by key, whereas `AsDictionary`
            // keeps the last. Keys and values share an index because both follow the order of
            // `AsList`.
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
    // Null and a missing value have no string, so both become an empty `JsonValue`.
    return json.IsBoolean() ? JsonValue(json.AsBoolean()) : JsonValue(json.AsString());
}

}  // namespace Plosk
