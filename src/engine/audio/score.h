#pragma once

#include <string_view>
#include <vector>

namespace Engine {

/// A sound as text: voices separated by ';', each a wave, its notes and `key=value` options. See
/// docs/motion.md.
///
///     square C5 E5 G5 _ step=0.08 decay=0.2; noise 900 step=0.05 gain=0.1
struct Score {
    enum class Wave { Sine, Triangle, Square, Saw, Bell, Noise };

    struct Note {
        float frequency = 0;
        int firstStep = 0;
        int steps = 1;
    };

    struct Voice {
        Wave wave = Wave::Sine;
        std::vector<Note> notes;
        int steps = 0;

        float step = 0.15f;
        float at = 0;
        float repeat = 1;
        float gain = 0.3f;
        float attack = 0.005f;
        float decay = 0;
        float release = 0.05f;
        float slide = 0;
        float lowpass = 0;
    };

    /// Until the last step of the last voice has ended.
    float StepsLength() const;
    /// Until the last note has died away.
    float FullLength() const;

    std::vector<Voice> voices;
};

bool ParseValue(std::string_view text, Score& score);

}  // namespace Engine
