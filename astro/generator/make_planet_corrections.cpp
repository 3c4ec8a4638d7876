// Makes the planets' correction table of the precise theory, as C++ source: VSOP87 less Plan94
// at every node of each planet's grid. Run when the program is built; the one argument is the
// file to write, which gets its name only when it is complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "astro/planet_theories.h"

namespace {

constexpr const char* kNames[] = {"",        "Mercury", "Venus",  "",       "Mars",
                                  "Jupiter", "Saturn",  "Uranus", "Neptune"};

bool hasTable(int body) {
    return kCorrectionSpacing[static_cast<size_t>(body)] > 0.0;
}

void writeTable(std::ostream& out, int body) {
    const double spacing = kCorrectionSpacing[static_cast<size_t>(body)];
    out << "const float k" << kNames[body] << "[] = {\n";
    for (int node = 0; node < correctionNodes(body); ++node) {
        const double moment = kFirstCorrectionNode + node * spacing;
        const PlanetVector theory = vsop87Position(body, moment);
        PlanetVector approximate{};
        PlanetVector velocity{};
        plan94Motion(body, moment, approximate, velocity);
        char line[80];
        // Nine digits bring a float back exactly.
        std::snprintf(line, sizeof line, "%.9g, %.9g, %.9g,\n",
                      static_cast<float>(theory[0] - approximate[0]),
                      static_cast<float>(theory[1] - approximate[1]),
                      static_cast<float>(theory[2] - approximate[2]));
        out << line;
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = argv[1];
    // A name of this run's own while the file is written, as two builds may run it at once.
    const std::filesystem::path partial =
        target.string() + "." + std::to_string(getpid()) + ".partial";
    {
        std::ofstream out(partial);
        out << "// Made when ZENTAR is built, by astro/generator/make_planet_corrections.cpp.\n"
               "#include \"astro/planet_theories.h\"\n\nnamespace {\n\n";
        for (int body = 1; body < static_cast<int>(kCorrectionSpacing.size()); ++body) {
            if (hasTable(body)) writeTable(out, body);
        }
        out << "\n}  // namespace\n\nconst std::array<PlanetCorrections, 9> kPlanetCorrections{{\n";
        for (int body = 0; body < static_cast<int>(kCorrectionSpacing.size()); ++body) {
            if (hasTable(body)) {
                out << "    {" << correctionNodes(body) << ", k" << kNames[body] << "},\n";
            } else {
                out << "    {0, nullptr},\n";
            }
        }
        out << "}};\n";
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], partial.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot name %s: %s\n", argv[0], target.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}
