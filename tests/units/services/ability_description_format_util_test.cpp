#include "units/services/ability_description_format_util.h"

#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {
namespace {

struct PreviewTexts final : Object, ILocalizationService {
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        finished("PLAIN|Strikes twice\nONE|{0:P0} stronger\nTWO|{0} now, {1:0.#} later\nBRACES|{{0}} stays");
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished(""); }
};

class PreviewText : public testing::Test {
protected:
    PreviewText() {
        container->BindInstance<ILocalizationService>(New<PreviewTexts>());
        container->BindInstance(texts);
        texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
    }

    ~PreviewText() override { container->Dispose(); }

    Runtime runtime;
    Ref<Container> container = New<Container>();
    Ref<LocalizationManager> texts = container->Instantiate<LocalizationManager>();
    Ref<AbilityDescriptionFormatUtil> util = container->Instantiate<AbilityDescriptionFormatUtil>();
};

TEST_F(PreviewText, TakesItsValuesInOrderAndRefusesAPlaceholderBeyondThem) {
    struct Case {
        const char* key;
        std::vector<float> vars;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"", {0.5f}, ""},
        {"PLAIN", {}, "Strikes twice"},
        {"ONE", {}, "{0:P0} stronger"},
        {"ONE", {0.25f}, "25% stronger"},
        {"ONE", {0.25f, 7.0f}, "25% stronger"},
        {"TWO", {3.0f, 4.5f}, "3 now, 4.5 later"},
        {"TWO", {3.0f}, std::nullopt},
        {"BRACES", {1.0f}, "{0} stays"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(util->FormatPreviewUpgradeDescription(test.key, test.vars), test.expected)
            << test.key << " with " << test.vars.size() << " values";
    }
}

}  // namespace
}  // namespace Taviolo
