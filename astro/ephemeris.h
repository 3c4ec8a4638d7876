// The theory the engine takes the Sun, the Moon and the planets from, and the Earth's rotation
// with them. The shell chooses it once at start-up; the engine itself reads no environment.
#pragma once

enum class EphemerisTheory {
    // The program's own low-precision theory of mean elements, with the fixed obliquity and the
    // linear sidereal time: the positions, tables and pictures the program always had.
    Classic,
    // Positions to about an arc second: VSOP87 planets and Pluto (libnova), the Moon and the
    // Earth (ERFA), light time, aberration, precession and nutation; apparent sidereal time;
    // places on the sky seen from the observer's place; catalogue objects brought to the date.
    Precise,
};

// The theory in force. Classic unless the shell chose otherwise.
inline EphemerisTheory ephemerisTheory = EphemerisTheory::Classic;

// Whether the precise theory is in force.
inline bool precisePositions() {
    return ephemerisTheory == EphemerisTheory::Precise;
}
