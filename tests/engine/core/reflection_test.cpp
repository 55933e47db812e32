#include "engine/core/reflection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "support/allocation_count.h"
#include "support/engine/exit_race.h"

namespace Engine::ReflectionSamples {

using testing::ElementsAre;

class Gauge;

Type ForwardDeclaredGauge() {
    return TypeOf<Gauge>();
}

enum class Corner { None = -1, TopLeft = 1, TopRight = 2, Far = 4096 };

class IReadable {
public:
    virtual ~IReadable() = default;
    virtual int Read() const = 0;
};

class Widget : public Object {
public:
    SERIALIZED(float, FadeS, 0.25f);
};

struct Row {
    SERIALIZED(std::string, Key);
    SERIALIZED_OPTIONAL(Ref<IReadable>, Source);
};

class Gauge : public IReadable, public Widget {
public:
    SERIALIZED(Corner, Anchor, Corner::TopRight);
    SERIALIZED(Row, Header);
    SERIALIZED(std::vector<Row>, Rows);
    CALLABLE_BY_NAME(Set);

    int Read() const override { return _reading; }

private:
    void Set(int reading) { _reading = reading; }

    Row _scratch;
    int _reading = 0;
};

REGISTER_TYPE(Gauge);

TEST(Reflection, AForwardDeclaredClassHasTheSameHandleAndCanBeCreated) {
    const Type type = ForwardDeclaredGauge();

    EXPECT_EQ(type, TypeOf<Gauge>());
    EXPECT_EQ(type, Type::Find("ReflectionSamples::Gauge"));
    EXPECT_EQ(type.Name(), "Gauge");
    EXPECT_EQ(type.FullName(), "Engine::ReflectionSamples::Gauge");
    EXPECT_TRUE(type.DerivesFrom(TypeOf<Object>()));
    EXPECT_TRUE(type.DerivesFrom(TypeOf<IReadable>()));
    EXPECT_FALSE(TypeOf<Widget>().DerivesFrom(type));
    EXPECT_TRUE(Is<Gauge>(type.Create()));
    EXPECT_THROW(TypeOf<Widget>().Create(), std::logic_error);
    CollectGarbage();
}

// As a handler's interface is named at the first dispatch of its action, in the middle of a game, long after
// its class was described.
TEST(Reflection, ATypeNamedAgainIsFoundWithoutAllocating) {
    const Type known = TypeOf<Gauge>();
    const int64_t before = AllocationCount();
    const Type again = Type::From(typeid(Gauge));
    const int64_t allocations = AllocationCount() - before;

    EXPECT_EQ(again, known);
    EXPECT_EQ(allocations, 0);
}

TEST(Reflection, FieldsAreFoundByNameThroughBasesRecordsAndLists) {
    Ref<Gauge> gauge = New<Gauge>();
    std::vector<std::string_view> names;
    for (const Field& field : FieldsOf(*gauge)) {
        names.push_back(field.name);
    }
    EXPECT_THAT(names, ElementsAre("FadeS", "Anchor", "Header", "Rows"));
    EXPECT_EQ(*FindField(*gauge, "FadeS")->value.As<float>(), 0.25f);

    EXPECT_TRUE(FindField(*gauge, "Anchor")->value.Parse("top-left"));
    EXPECT_FALSE(FindField(*gauge, "FadeS")->value.Parse("1.5s"));
    const Field source = *FindField(*gauge, "Rows")->value.Append().FindField("Source");
    EXPECT_FALSE(source.value.SetReference(New<Widget>().Get()));
    EXPECT_TRUE(source.value.SetReference(gauge.Get()));
    FindMethod(*gauge, "Set")->Call([](const Value& argument) { argument.Parse("42"); });

    EXPECT_TRUE(source.isOptional);
    EXPECT_EQ(gauge->Anchor, Corner::TopLeft);
    EXPECT_EQ(gauge->FadeS, 0.25f);
    EXPECT_EQ(gauge->Rows.at(0).Source->Read(), 42);

    gauge->Rows.clear();
    gauge = nullptr;
    CollectGarbage();
}

struct Limits {
    SERIALIZED(std::optional<int>, Cap);
    SERIALIZED(std::optional<int>, Floor, 5);
    SERIALIZED(std::optional<std::optional<Corner>>, Pin);
};

// A text that cannot be read changes nothing: the optional keeps its absence or its value, at every depth.
TEST(Reflection, AnOptionalIsSetOnlyByATextThatReads) {
    Limits limits;
    const auto parse = [&](std::string_view name, std::string_view text) {
        return Value::Of(limits).FindField(name)->value.Parse(text);
    };
    EXPECT_FALSE(parse("Cap", "seven"));
    EXPECT_FALSE(parse("Floor", "6x"));
    EXPECT_FALSE(parse("Pin", "upward"));
    EXPECT_EQ(limits.Cap, std::nullopt);
    EXPECT_EQ(limits.Floor, 5);
    EXPECT_EQ(limits.Pin, std::nullopt);

    EXPECT_TRUE(parse("Cap", "7"));
    EXPECT_TRUE(parse("Pin", "far"));
    EXPECT_EQ(limits.Cap, 7);
    ASSERT_TRUE(limits.Pin.has_value());
    EXPECT_EQ(*limits.Pin, Corner::Far);
    EXPECT_FALSE(parse("Pin", "top-middle"));
    EXPECT_EQ(*limits.Pin, Corner::Far);
}

TEST(Reflection, EnumeratorsHaveNames) {
    EXPECT_THAT(EnumValues<Corner>(),
                ElementsAre(Corner::None, Corner::TopLeft, Corner::TopRight, Corner::Far));
    EXPECT_EQ(EnumName(Corner::Far), "Far");
    EXPECT_EQ(EnumToString(Corner{3}), "3");
    EXPECT_FALSE(IsDefined(Corner{-2}));
    EXPECT_EQ(ParseEnum<Corner>("TOPLEFT"), Corner::TopLeft);
    EXPECT_EQ(ParseEnum<Corner>("TOPLEFT", false), std::nullopt);
}

// A worker that writes an enumerator's name, as each line that it logs does, while the program exits.
TEST(Reflection, AWorkerNamesAnEnumeratorWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EnumName(Corner::Far);
            RunWhileTheProgramExits([] { EnumName(Corner::TopRight); });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace Engine::ReflectionSamples
