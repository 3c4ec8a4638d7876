#include "shell/ephemeris_choice.h"

#include <cstring>
#include <string_view>

bool ephemerisFromEnvironment(const char* const* environment, EphemerisTheory& theory) {
    static constexpr char kEntry[] = "ZENTAR_EPHEMERIS=";
    std::string_view value;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, kEntry, sizeof kEntry - 1) == 0) {
            value = *entry + sizeof kEntry - 1;
            break;
        }
    }
    if (value.empty() || value == "classic") {
        theory = EphemerisTheory::Classic;
        return true;
    }
    if (value == "precise") {
        theory = EphemerisTheory::Precise;
        return true;
    }
    return false;
}
