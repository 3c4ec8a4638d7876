// The constellation tables: the common names of the constellations by the Latin names the star
// file writes, and the stick-figure outlines that pick mode draws over the sky displays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct ConstellationName {
    std::string_view latin;   // as the star file's constellation field writes it
    std::string_view common;  // at most 16 characters
};

inline constexpr int kConstellationNameCount = 85;
extern const std::array<ConstellationName, kConstellationNameCount> kConstellationNames;

// A point of an outline figure: right ascension in hours, declination in degrees (J2000). A
// right ascension of -1 with declination 0 is a pen-up mark: no line joins the points on
// either side of it.
struct OutlinePoint {
    float rightAscension;
    float declination;
};
inline constexpr OutlinePoint kPenUp{-1.0f, 0.0f};

inline constexpr bool isPenUp(const OutlinePoint& point) {
    return point.rightAscension == kPenUp.rightAscension;
}

inline constexpr int kMostOutlinePoints = 17;

// One figure: its name (at most 16 characters), the number of its points, pen-up marks
// included, and the points, joined in order through bright stars of the constellation.
struct OutlineFigure {
    std::string_view name;
    int8_t pointCount;
    std::array<OutlinePoint, kMostOutlinePoints> points;
};

inline constexpr int kOutlineFigureCount = 43;
extern const std::array<OutlineFigure, kOutlineFigureCount> kOutlineFigures;

// The common name of the constellation whose Latin name is exactly `latin` (the comparison
// respects case), or none when the table does not hold it.
std::optional<std::string_view> commonConstellationName(std::string_view latin);
