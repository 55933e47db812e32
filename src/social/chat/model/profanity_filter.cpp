/*
 * Feeds the game data's word lists to the masking of the base class. Initialize signs up for the
 * loaded action, and each time it arrives LoadWordLists builds the lists afresh.
 */
#include "social/chat/model/profanity_filter.h"

#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

void ProfanityFilter::Initialize() {
    _dispatch->Register(this);
}

void ProfanityFilter::Shutdown() {
    _dispatch->Unregister(this);
}

void ProfanityFilter::LoadWordLists() {
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    std::vector<BadWord> badWords;
    const auto add = [&](const auto& words, bool exactMatchOnly) {
        for (const std::string_view word : words) {
            try {
                badWords.emplace_back(std::string(word), exactMatchOnly);
            } catch (const std::invalid_argument& error) {
                // One unusable word must not leave all the others unmasked.
                LogWarning(error.what());
            }
        }
    };
    // Both lists end up in one vector, where the flag tells their words apart.
    add(List(constants.ProfanityBlackListFuzzy()), false);
    add(List(constants.ProfanityBlackListExact()), true);

    const auto goodWords = List(constants.ProfanityWhiteList());
    // Called once, after both lists are complete. The good words are copied into strings of their
    // own.
    SetWords(std::move(badWords), std::vector<std::string>(goodWords.begin(), goodWords.end()));
}

void ProfanityFilter::LogWarning(std::string_view text) const {
    Log::Warning(LogCategory::Common, text);
}

}  // namespace Taviolo
