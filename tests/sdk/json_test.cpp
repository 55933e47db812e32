/*
 * Pins the JSON reader and writer down together. A text goes through AJson::ParseString or a
 * JsonReader into a JsonResult, which is looked into directly or turned by AJson::ToObject into
 * values that ToJson writes out again. Refusals are compared by their full message, so the
 * parser's wording is part of what is tested. One test counts allocations and depends on which
 * earlier results are still held.
 */
#include "sdk/json/json_parser.h"
#include "sdk/json/json_stringer.h"
#include "support/allocation_count.h"

namespace Plosk {
namespace {

using JsonUtil::ToJson;
using testing::ThrowsMessage;

TEST(SdkJson, WhatIsReadIsWrittenBackInItsPlainForm) {
    // Decimals keep their trailing zero (2.50), while 007 and 1. shrink to plain numbers. The
    // longest integer is 2^96 - 1. The fraction with 29 places is cut to 28, and its last 5 turns
    // the 8 before it into a 9. Of two equal keys, ToObject keeps the first.
    const std::pair<const char*, const char*> cases[] = {
        {" { } ", "{}"},
        {R"([1, {"a": [true, null]}, "x"])", R"([1,{"a":[true,null]},"x"])"},
        {"[007, 1., -.5, 2.50, 79228162514264337593543950335]",
         "[7,1,-0.5,2.50,79228162514264337593543950335]"},
        {"[0.12345678901234567890123456785]", "[0.1234567890123456789012345679]"},
        {R"(["\u0041b\q\/\f\u001F\ud83d\ude00"])", R"(["Abq/\f\u001f😀"])"},
        {R"({"a": 1, "a": 2})", R"({"a":1})"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(ToJson(AJson::ToObject(AJson::ParseString(text))), written);
    }
}

TEST(SdkJson, AMalformedTextIsRefusedWithTheTokenThatSpoiledIt) {
    // The message names the first token that does not fit. A bare number is refused because the
    // top level must be an object or an array. Exponents are not read, so 1e5 is the number 1
    // followed by an unknown token where a comma is due. 2^96 is one too large to be a number. The
    // run of brackets must stop at the depth limit, not recurse as deep as the text goes.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Unexpected token type Eof"},
        {"12", "Unexpected token type Number"},
        {"[1,]", "Expected value, got ClosingSquareBracket"},
        {R"({"a":1,})", "Expected String got ClosingCurlyBracket"},
        {R"({"a" 1})", "Expected Colon got Number"},
        {"[1e5]", "Expected Comma got Unknown"},
        {"[1", "Expected Comma got Eof"},
        {"{}x", "Expected Eof got Unknown"},
        {R"(["\u004"])", "Expected value, got Unknown"},
        {R"(["cut\)", "Expected value, got Unknown"},
        {"[79228162514264337593543950336]", "Expected value, got Unknown"},
        {std::string(100'000, '['), "Nested deeper than 64 levels"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { AJson::ParseString(text); }, ThrowsMessage<std::invalid_argument>(message));
    }
}

TEST(SdkJson, KeywordsNumbersAndQuotesAreReadAsTheyStand) {
    // Keywords need no gap after them: truefalse is read as two tokens, and the second stands
    // where a comma is due. A byte order mark is not skipped.
    const std::pair<std::string, const char*> refused[] = {
        {"true", "Unexpected token type Bool"},
        {R"("x")", "Unexpected token type String"},
        {"\xEF\xBB\xBF{}", "Unexpected token type Unknown"},
        {"[truefalse]", "Expected Comma got Bool"},
        {"[tru]", "Expected value, got Unknown"},
        {"[1 2]", "Expected Comma got Number"},
        {"[-]", "Expected value, got Unknown"},
        {R"(["\u00g1"])", "Expected value, got Unknown"},
    };
    for (const auto& [text, message] : refused) {
        EXPECT_THAT([&] { AJson::ParseString(text); }, ThrowsMessage<std::invalid_argument>(message)) << text;
    }

    // Doubled backslashes reach the parser as JSON escapes, whereas the single \t is already a tab
    // byte in its input.
    const JsonResult json = AJson::ParseString("[\"\\b\\f\\n\\r\\t\", \"\\u00e9\\u00E9\", \"a\tb\", 01, 1.]");
    EXPECT_EQ(json[0].AsString(), "\b\f\n\r\t");
    EXPECT_EQ(json[1].AsString(), "\u00e9\u00e9");
    EXPECT_EQ(json[2].AsString(), "a\tb") << "a raw tab is part of the string";
    EXPECT_EQ(json[3].AsInt32(), 1);
    EXPECT_EQ(json[4].AsInt32(), 1);
}

TEST(SdkJson, EmptyContainersDuplicateKeysAndNullsAnswerAlike) {
    const JsonResult object = AJson::ParseString("{}");
    const JsonResult array = AJson::ParseString("[]");
    for (const JsonResult& empty : {object, array}) {
        EXPECT_EQ(empty.Count(), 0);
        EXPECT_TRUE(empty.GetKeys().empty());
        EXPECT_FALSE(empty.AsBoolean());
    }
    EXPECT_EQ(AJson::Type(object), "object");
    EXPECT_EQ(AJson::Type(array), "array");

    // With a repeated key, indexing finds the first value and the dictionary keeps the last, while
    // the keys and the count show both.
    const JsonResult twice = AJson::ParseString(R"({"a": 1, "a": 2})");
    EXPECT_EQ(twice["a"].AsInt32(), 1);
    EXPECT_EQ(twice.AsDictionary().at("a").AsInt32(), 2);
    EXPECT_EQ(twice.GetKeys(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(twice.Count(), 2);

    const JsonResult values =
        AJson::ParseString(R"({"none": null, "list": [0, 0.0, "", [0], {}], "x": 2.7})");
    EXPECT_TRUE(values["none"].IsNull());
    EXPECT_EQ(AJson::Type(values["none"]), "null");
    EXPECT_TRUE(values["none"].AsList().empty());
    // "none" means there is no value at all, while "null" is a value that was written. Looking
    // inside a null gives the former and does not throw.
    EXPECT_EQ(AJson::Type(values["none"]["missing"]), "none");
    // In the order of the list: 0, 0.0, an empty text, [0] and {}. An array is true once it has an
    // element, even if that element is 0.
    const std::vector<bool> truths{false, false, false, true, false};
    for (size_t index = 0; index < truths.size(); ++index) {
        EXPECT_EQ(values["list"][static_cast<int>(index)].AsBoolean(), truths[index]) << index;
    }
    EXPECT_FALSE(values["list"][5].HasValue());
    EXPECT_FALSE(values["list"][-1].HasValue());
    EXPECT_EQ(values["x"].AsInt32(), 2);

    const JsonResult nothing;
    EXPECT_EQ(AJson::Type(nothing), "none");
    EXPECT_EQ(nothing.AsString(), std::nullopt);
    EXPECT_FALSE(nothing.AsBoolean());
    EXPECT_EQ(nothing.AsInt32(), 0);
    EXPECT_EQ(nothing.Count(), 0);
    EXPECT_FALSE(nothing["a"].HasValue());
    EXPECT_FALSE(nothing[0].HasValue());
}

TEST(SdkJson, AReaderReusesItsRoomOnlyWhileNoResultOfTheLastDocumentIsHeld) {
    constexpr std::string_view ANSWER =
        R"({"count": 5, "error": {"t": "PluginFault", "m": "a message too long to be short"}})";
    JsonReader reader;
    // This result and the next live to the end of the test, so the reader has to leave their
    // documents untouched by later ones. The results further down are temporaries that are gone
    // after their statement.
    const JsonResult held = reader.Parse(R"({"count": 3, "name": "a name too long to be a short one"})");
    const JsonResult next = reader.Parse(R"({"count": 4, "list": [true, null, "\u0041"]})");
    EXPECT_EQ(held["count"].AsInt32(), 3);
    EXPECT_EQ(held["name"].AsString(), "a name too long to be a short one");
    EXPECT_EQ(ToJson(AJson::ToObject(next)), R"({"count":4,"list":[true,null,"A"]})");

    // A shorter document after a longer one shows nothing of the longer one, nor does one after a failure.
    EXPECT_EQ(ToJson(AJson::ToObject(reader.Parse("[1]"))), "[1]");
    // The text ends inside the list, after count was read, so the failed document leaves half its
    // content behind for the next one to hide.
    EXPECT_THROW(reader.Parse(R"({"count": 1, "list": [)"), std::invalid_argument);
    EXPECT_EQ(ToJson(AJson::ToObject(reader.Parse(R"({"a": {}})"))), R"({"a":{}})");

    // With nothing held, a document like the last is read in the same room.
    reader.Parse(ANSWER);
    // Counted only after one parse of the same text has made the room. The message is fetched with
    // AsString after the comparison, since a copy of so long a text could allocate.
    const int64_t before = Engine::AllocationCount();
    const JsonResult answer = reader.Parse(ANSWER);
    EXPECT_EQ(answer["count"].AsInt64(), 5);
    EXPECT_TRUE(answer["error"]["m"].IsString());
    EXPECT_EQ(Engine::AllocationCount(), before);
    EXPECT_EQ(answer["error"]["m"].AsString(), "a message too long to be short");
}

TEST(SdkJson, LookupsAndConversionsAreForgiving) {
    const JsonResult json =
        AJson::ParseString(R"({"list": [[0], -2.9, "false"], "big": 2147483648, "price": "1.5"})");

    // The fraction is cut off towards zero, so -2.9 gives -2, not -3.
    EXPECT_EQ(json["list"][1].AsInt32(), -2);
    EXPECT_TRUE(json["list"][0].AsBoolean());
    EXPECT_TRUE(json["list"][2].AsBoolean());
    // Decimal(150, 2) is 1.50, which equals 1.5 although it has one more place.
    EXPECT_EQ(json["price"].AsDecimal(), Decimal(150, 2));
    EXPECT_EQ(json["big"].AsString(), "2147483648");
    // One more than the largest int32. It throws instead of wrapping round.
    EXPECT_THROW(json["big"].AsInt32(), std::overflow_error);
    EXPECT_EQ(AJson::Type(json["list"][3]["x"]), "none");
    EXPECT_EQ(json["missing"].AsString(), std::nullopt);
    EXPECT_EQ(json["missing"].AsList().size(), 0);
}

TEST(SdkJson, ValuesOfEveryKindAreWritten) {
    struct Receipt : ISerializableJsonObject {
        void WriteObject(JsonStringer& json) const override {
            json.OptionalKeyValue("absent", std::nullopt).KeyValue("count", UINT64_MAX).KeyNull("none");
        }
    };
    enum class Mood { Calm };

    // Doubles are written with at most 15 significant digits, which hides the error in 0.1 + 0.2
    // but shows that of 1.1f once widened. Exponents begin at 1E+15 and below 0.0001.
    EXPECT_EQ(ToJson(JsonList{0.1 + 0.2, 1e14, 1e15, 0.0001, 0.00001, 1.1f}),
              "[0.3,100000000000000,1E+15,0.0001,1E-05,1.10000002384186]");
    EXPECT_EQ(ToJson(std::vector<Receipt>(1)), R"([{"count":18446744073709551615,"none":null}])");
    EXPECT_EQ(ToJson(JsonMap{{"mood", Mood::Calm}, {"error", std::range_error("no")}}),
              R"({"mood":"Calm","error":{"t":"range_error","m":"no"}})");
    EXPECT_THROW(ToJson(std::numeric_limits<double>::infinity()), std::out_of_range);
}

}  // namespace
}  // namespace Plosk
