// What other players wrote, given hostile forms by the sandbox (markup, an end tag of a verbatim span, an
// unclosed tag, placeholders, a very long word, right-to-left script and emoji): on home and on every screen
// that home leads to, each label that shows one shows it as it was typed.
//
// CI visits home and a few screens of the social area; OUTSIDE_TEXT_STOPS=all visits every widget of home,
// and OUTSIDE_TEXT_SEED=N gives each name another form.

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "engine/core/strings.h"
#include "engine/ui/text_graphic.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/outside_texts.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

/// The widgets of home whose screens show most of what other players wrote: chat, clubs, friends, rankings.
constexpr std::string_view CI_STOPS[] = {"Chat", "Club", "Friend", "Leaderboard"};

class OutsideTexts : public ScreenTour {
protected:
    /// Fails for each label that shows what another player wrote other than as it was typed, naming the
    /// screen and the label.
    void ExpectShownAsTyped(const std::string& screen) {
        const std::map<std::string, std::string> given = Server().HostileTexts();
        for (const Ref<TextGraphic>& label : ShownLabels()) {
            const std::string& written = label->Text();
            const std::string shown = label->PlainText();
            for (const auto& [hostile, original] : given) {
                if (Strings::Contains(written, original) &&
                    !Strings::ContainsIgnoreCase(shown, label->Wraps() ? hostile : AsOneLine(hostile))) {
                    ADD_FAILURE() << "On " << screen << ", " << PathOf(label) << " shows \"" << shown
                                  << "\" for \"" << hostile << "\"";
                }
            }
        }
        ++_screensChecked;
        _checked.push_back(screen);
    }

    /// A text as a label of one line shows it: each line break a space.
    static std::string AsOneLine(std::string text) {
        std::ranges::replace(text, '\n', ' ');
        return text;
    }

    static bool IsSampled(const std::string& stop) {
        const char* stops = std::getenv("OUTSIDE_TEXT_STOPS");
        if (stops != nullptr && std::string_view(stops) == "all") {
            return true;
        }
        return std::ranges::any_of(CI_STOPS,
                                   [&](std::string_view word) { return Strings::Contains(stop, word); });
    }

    /// Home and the sampled stops, with what other players wrote in the hostile forms of that seed, or all in
    /// one form.
    void TourWith(uint64_t seed, std::optional<size_t> onlyForm, const std::string& photograph) {
        // Screens still to come are refused with an error.
        AllowErrors();
        SetLevel(30);
        Server().GiveOutsideTextsHostileForms(seed, onlyForm);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::AutoJoinClubResponse response;
            Sandbox::Answer(world, "autojoin_club", Sandbox::AutoJoinClubRequest{}, response);
        });
        StartAtHome();
        Wait(10);
        ExpectShownAsTyped("home");
        PhotographAtEveryShape(photograph);
        for (const std::string& stop : Stops()) {
            if (!IsSampled(stop)) {
                continue;
            }
            SCOPED_TRACE(stop);
            Visit(stop, [&](const std::string& path) {
                Wait(2);
                ExpectShownAsTyped(DescribeScreen().substr(0, 120) + " (from " + path + ")");
            });
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_GT(_screensChecked, 1) << testing::PrintToString(_checked);
        std::cout << "checked " << testing::PrintToString(_checked) << "\n";
        EXPECT_FALSE(Server().HostileTexts().empty()) << "no other player's text reached the client";
    }

    int _screensChecked = 0;
    std::vector<std::string> _checked;
};

TEST_F(OutsideTexts, EveryLabelShowsWhatOtherPlayersWroteAsTyped) {
    const char* seed = std::getenv("OUTSIDE_TEXT_SEED");
    TourWith(seed != nullptr ? std::stoull(seed) : 0, {}, "outside_texts_home");
}

// Every name with a line break and a forged line of the log after it: a label of one line shows it on one
// line, as a player's name among the screen's own words, and a label that wraps as it came.
TEST_F(OutsideTexts, ALineBreakInWhatOtherPlayersWroteStartsNoLineInALabelOfOneLine) {
    TourWith(0, Sandbox::OutsideTexts::LINE_BREAK_FORM, "outside_texts_line_breaks");
}

TEST_F(OutsideTexts, ANameReadAsMarkupIsCaughtWithItsScreenAndLabel) {
    Server().GiveOutsideTextsHostileForms();
    StartAtHome();
    // A name of the sandbox in every form, put into a label as it came, without being made literal.
    const std::string original = "Brackenmoor";
    std::vector<std::string> forms;
    Server().Edit([&](Sandbox::World& world) {
        Sandbox::OutsideTexts& outside = world.Memory<Sandbox::OutsideTexts>();
        for (uint64_t seed = 0; seed < 16; ++seed) {
            outside.Seed = seed;
            outside.Given.clear();
            forms.push_back(outside.Disguise(original));
        }
    });
    const std::vector<Ref<TextGraphic>> labels = ShownLabels();
    ASSERT_FALSE(labels.empty());
    const Ref<TextGraphic>& label = labels.front();
    for (const std::string& form : forms) {
        label->SetText(form);
        if (label->PlainText() != (label->Wraps() ? form : AsOneLine(form))) {
            break;
        }
    }
    ASSERT_NE(label->PlainText(), label->Text()) << "no form reads as markup";
    Server().Edit([&](Sandbox::World& world) {
        world.Memory<Sandbox::OutsideTexts>().Given = {{label->Text(), original}};
    });
    EXPECT_NONFATAL_FAILURE(ExpectShownAsTyped("home"), "On home, " + PathOf(label) + " shows");
}

}  // namespace
}  // namespace Taviolo
