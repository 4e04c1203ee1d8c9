/*
 * Turns a preference value into its stored type word.
 */
#include "platform/Preferences.h"

namespace engine {

std::string_view prefTypeName(const PrefValue& value) {
    // readValue matches these exact words; renaming one makes old rows unreadable.
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

}  // namespace engine
