/*
 * Turns the text of a score into voices and notes, and tells how long the result plays. ParseValue
 * cuts the text at each ';' and ParseVoice reads one part: its first word names the wave, a word
 * with '=' sets an option, and any other word is the next step. One unreadable word fails the
 * whole score. Both lengths come from the step count, so rests at the end count as well.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/enum.h"
#include "engine/core/strings.h"

namespace Engine {

namespace {

constexpr float MAX_LENGTH_S = 120;
constexpr float MAX_FREQUENCY = 20'000;
constexpr float CONCERT_PITCH = 440;
constexpr int CONCERT_PITCH_SEMITONE = 57;
constexpr int SEMITONES_PER_OCTAVE = 12;
// A letter's index is its semitone above C, and the gaps keep the places of the sharps: A is at 9,
// so A4 is 4 * 12 + 9 = 57.
constexpr std::string_view SEMITONE_LETTERS = "C D EF G A B";
// Bar lines are only for the eye.
constexpr std::string_view BLANKS = " \t\r\n|";

struct Option {
    std::string_view name;
    float Score::Voice::* value;
    float min;
    float max;
};

// Synthesis divides by the attack and the release, so their minimum is above 0. For decay and
// lowpass, 0 is allowed and turns the effect off.
constexpr std::array OPTIONS{
    Option{"step", &Score::Voice::step, 0.005f, MAX_LENGTH_S},
    Option{"at", &Score::Voice::at, 0, MAX_LENGTH_S},
    Option{"repeat", &Score::Voice::repeat, 1, 256},
    Option{"gain", &Score::Voice::gain, 0, 1},
    Option{"attack", &Score::Voice::attack, 0.001f, MAX_LENGTH_S},
    Option{"decay", &Score::Voice::decay, 0, MAX_LENGTH_S},
    Option{"release", &Score::Voice::release, 0.001f, 10},
    Option{"slide", &Score::Voice::slide, -96, 96},
    Option{"lowpass", &Score::Voice::lowpass, 0, MAX_FREQUENCY},
};

// "440", "A4", "F#3" or "Bb2".
std::optional<float> ParsePitch(std::string_view text) {
    if (const std::optional<float> hertz = Strings::Parse<float>(text)) {
        return *hertz > 0 && *hertz <= MAX_FREQUENCY ? hertz : std::nullopt;
    }
    if (text.size() < 2 || text.back() < '0' || text.back() > '9') {
        return std::nullopt;
    }
    const size_t letter = SEMITONE_LETTERS.find(text.front());
    const std::string_view accidental = text.substr(1, text.size() - 2);
    if (letter == std::string_view::npos || (!accidental.empty() && accidental != "#" && accidental != "b")) {
        return std::nullopt;
    }
    // Bb2 is 2 * 12 + 11 - 1 = 34, which is 23 semitones below A4 and gives about 116.5 Hz.
    const int semitone = (text.back() - '0') * SEMITONES_PER_OCTAVE + static_cast<int>(letter) +
                         (accidental == "#" ? 1 : 0) - (accidental == "b" ? 1 : 0);
    return CONCERT_PITCH *
           std::exp2(static_cast<float>(semitone - CONCERT_PITCH_SEMITONE) / SEMITONES_PER_OCTAVE);
}

bool ParseOption(std::string_view name, std::string_view text, Score::Voice& voice) {
    const auto option = std::ranges::find(OPTIONS, name, &Option::name);
    const std::optional<float> value = Strings::Parse<float>(text);
    // Written as a negated range test so that a NaN fails too.
    if (option == OPTIONS.end() || !value || !(*value >= option->min && *value <= option->max)) {
        return false;
    }
    voice.*option->value = *value;
    return true;
}

// A rest ("-"), a hold of what is sounding ("_"), a pitch, or a chord of pitches joined by '+'.
bool ParseStep(std::string_view word, Score::Voice& voice) {
    const int step = voice.steps++;
    if (word == "-") {
        return true;
    }
    if (word == "_") {
        // Only notes that end right where this step begins grow, those of a chord together. In "C5
        // _ _" the note goes from 1 step to 3; in "C5 - _" it has already ended, and the hold is
        // silent.
        for (Score::Note& note : voice.notes) {
            note.steps += note.firstStep + note.steps == step ? 1 : 0;
        }
        return true;
    }
    for (const std::string& name : Strings::Split(word, '+')) {
        const std::optional<float> frequency = ParsePitch(name);
        if (!frequency) {
            return false;
        }
        voice.notes.push_back({.frequency = *frequency, .firstStep = step});
    }
    return true;
}

bool ParseVoice(const std::vector<std::string>& words, Score::Voice& voice) {
    const std::optional<Score::Wave> wave = ParseEnum<Score::Wave>(words.front());
    if (!wave) {
        return false;
    }
    voice.wave = *wave;
    const bool isRead = std::all_of(words.begin() + 1, words.end(), [&](std::string_view word) {
        const size_t equals = word.find('=');
        return equals == std::string_view::npos
                   ? ParseStep(word, voice)
                   : ParseOption(word.substr(0, equals), word.substr(equals + 1), voice);
    });
    // EndOf multiplies by the repeat, while Synthesize casts it to a whole number of passes.
    // Rounding down here, 2.7 to 2, keeps the two in agreement.
    voice.repeat = std::floor(voice.repeat);
    return isRead && !voice.notes.empty();
}

float EndOf(const Score::Voice& voice) {
    return voice.at + static_cast<float>(voice.steps) * voice.step * voice.repeat;
}

}  // namespace

float Score::StepsLength() const {
    float length = 0;
    for (const Voice& voice : voices) {
        length = std::max(length, EndOf(voice));
    }
    return length;
}

float Score::FullLength() const {
    float length = 0;
    for (const Voice& voice : voices) {
        // The release is added per voice, since one that ends earlier may ring on for longest.
        length = std::max(length, EndOf(voice) + voice.release);
    }
    return length;
}

bool ParseValue(std::string_view text, Score& score) {
    // Read into a local score, so that a failure leaves the caller's untouched.
    Score parsed;
    for (const std::string& part : Strings::Split(text, ';')) {
        const std::vector<std::string> words = Strings::SplitAtAny(part, BLANKS, Strings::EmptyPieces::Drop);
        // Blank parts are skipped, so a ';' at the end does no harm.
        if (!words.empty() && !ParseVoice(words, parsed.voices.emplace_back())) {
            return false;
        }
    }
    if (parsed.FullLength() > MAX_LENGTH_S) {
        return false;
    }
    score = std::move(parsed);
    return true;
}

}  // namespace Engine
