// Writes the gazetteer of places by name as a C++ source: every city of the GeoNames database
// that Debian's libgeonames holds (cities of 15,000 people or more), with its region, country,
// latitude, longitude, population and zone of the time zone database. Names are written in
// ASCII, as the PC's screen and keyboard can show and type them ("Tromso").
// Usage: zentar_make_gazetteer OUTPUT.cpp
#include <geonames.h>

#include <cstdio>
#include <string>

namespace {

// `text` (UTF-8) in ASCII, as a C string literal's contents.
std::string asciiLiteral(const char* text) {
    gchar* ascii = g_str_to_ascii(text != nullptr ? text : "", "C");
    std::string literal;
    for (const char* c = ascii; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') literal += '\\';
        // Characters without an ASCII form come out as '?': they are left out.
        if (*c != '?') literal += *c;
    }
    g_free(ascii);
    return literal;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentar_make_gazetteer OUTPUT.cpp\n");
        return 1;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return 1;
    }
    const int count = geonames_get_n_cities();
    std::fprintf(
        out,
        "// Made at build time by zentar_make_gazetteer from Debian's libgeonames (GeoNames,\n"
        "// www.geonames.org, CC BY 4.0), from its %d cities.\n"
        "#include \"catalog/gazetteer.h\"\n\n"
        "namespace {\n\nconstexpr Place kPlaces[] = {\n",
        count);
    for (int index = 0; index < count; ++index) {
        GeonamesCity* city = geonames_get_city(index);
        if (city == nullptr) continue;
        const std::string name = asciiLiteral(geonames_city_get_name(city));
        // A name with no letter of the Latin alphabet cannot be typed on the PC's keyboard.
        if (name.empty()) {
            geonames_city_free(city);
            continue;
        }
        std::fprintf(out, "    {\"%s\", \"%s\", \"%s\", \"%s\", %.4f, %.4f, %u},\n", name.c_str(),
                     asciiLiteral(geonames_city_get_state(city)).c_str(),
                     asciiLiteral(geonames_city_get_country(city)).c_str(),
                     asciiLiteral(geonames_city_get_timezone(city)).c_str(),
                     geonames_city_get_latitude(city), geonames_city_get_longitude(city),
                     geonames_city_get_population(city));
        geonames_city_free(city);
    }
    std::fprintf(out,
                 "};\n\n}  // namespace\n\nstd::span<const Place> gazetteer() {\n"
                 "    return kPlaces;\n}\n");
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}
