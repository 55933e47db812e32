/*
 * Turns the number of a protocol enum value into a readable name. EnumeratorName finds the value's
 * descriptor, WithoutPrefix drops the enumeration's name from the front, and ToPascalCase joins
 * what remains.
 */
#include "proto/enumerator_names.h"

#include <locale>
#include <string_view>

#include <google/protobuf/descriptor.h>

namespace Serverproto {
namespace {

constexpr char SEPARATOR = '_';

// The classic locale keeps the spelling the same whatever locale the program runs in.
char ToLower(char letter) {
    return std::tolower(letter, std::locale::classic());
}

std::string_view SkipSeparators(std::string_view name) {
    while (name.starts_with(SEPARATOR)) {
        name.remove_prefix(1);
    }
    return name;
}

/// `name` less `prefix`, matched without regard to case and separators, unless nothing would remain.
std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
    // Separators are skipped on both sides, so GameMode matches GAME_MODE_ and leaves CLUB_WAR.
    std::string_view rest = SkipSeparators(name);
    for (const char letter : prefix) {
        if (letter == SEPARATOR) {
            continue;
        }
        if (rest.empty() || ToLower(rest.front()) != ToLower(letter)) {
            return name;
        }
        rest = SkipSeparators(rest.substr(1));
    }
    // A value named just like its enumeration keeps its full name instead of becoming empty.
    return rest.empty() ? name : rest;
}

// A letter after a lowercase one keeps its case, one after an uppercase one is lowered, and one
// after a separator or digit is raised.
char Recase(char letter, char previous) {
    const std::locale& ascii = std::locale::classic();
    if (std::islower(previous, ascii)) {
        return letter;
    }
    return std::isupper(previous, ascii) ? ToLower(letter) : std::toupper(letter, ascii);
}

std::string ToPascalCase(std::string_view name) {
    std::string result;
    char previous = SEPARATOR;
    for (const char letter : name) {
        if (letter != SEPARATOR) {
            result += Recase(letter, previous);
        }
        // Holds the source letter, not the recased one: in CLUB the U follows L, not l, and so is
        // lowered.
        previous = letter;
    }
    return result;
}

}  // namespace

std::string EnumeratorName(const google::protobuf::EnumDescriptor& enumeration, int number) {
    const google::protobuf::EnumValueDescriptor* value = enumeration.FindValueByNumber(number);
    if (value == nullptr) {
        return std::to_string(number);
    }
    return ToPascalCase(WithoutPrefix(value->name(), enumeration.name()));
}

}  // namespace Serverproto
