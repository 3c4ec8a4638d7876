#!/usr/bin/env node
// Writes the reference table that the precise sky is measured against: the Sun, the Moon and
// the planets Mercury to Pluto at 200 moments from 1901 to 2100, and three catalogue stars in
// 1901, 2000 and 2100, all from the npm package astronomy-engine, an ephemeris independent of
// the libraries the program uses.
//
// For each body and moment: the geocentric right ascension and declination of date (true
// equator and equinox, light time and aberration applied), the distances from the Earth and the
// Sun and the phase angle, and the altitude and azimuth seen from four places on the ground
// (topocentric, no refraction); and the same places at moments a few hours and a day apart, as a
// running clock reaches them. For each star: its position in
// the star file (J2000) and its apparent right ascension and declination of date.
//
// Usage:
//   (cd /tmp/ref && npm install astronomy-engine)
//   node tools/make_ephemeris_reference.js --engine /tmp/ref/node_modules/astronomy-engine \
//       [--stars data/starfile] [--out tests/astro/data/ephemeris_reference.txt]
"use strict";

const fs = require("fs");
const path = require("path");

function argument(name, fallback) {
    const index = process.argv.indexOf(name);
    return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

const root = path.join(__dirname, "..");
const enginePath = argument("--engine", "astronomy-engine");
const starFile = argument("--stars", path.join(root, "data", "starfile"));
const outFile = argument("--out", path.join(root, "tests", "astro", "data", "ephemeris_reference.txt"));

const A = require(enginePath);
const engineVersion = JSON.parse(
    fs.readFileSync(path.join(path.dirname(require.resolve(enginePath)), "package.json"), "utf8")
).version;

// The program's day number: days since 31 December 1979, 0 h GMT (1 January 1980 0 h is 1.0).
const kJulianDayOfDayZero = 2444238.5;
const kJulianDayJ2000 = 2451545.0;

function timeOfDayNumber(dayNumber) {
    return A.MakeTime(dayNumber + kJulianDayOfDayZero - kJulianDayJ2000);
}

// The program's bodies by their object code, with astronomy-engine's names.
const kBodies = [
    [0, A.Body.Sun], [1, A.Body.Mercury], [2, A.Body.Venus], [4, A.Body.Mars],
    [5, A.Body.Jupiter], [6, A.Body.Saturn], [7, A.Body.Uranus], [8, A.Body.Neptune],
    [9, A.Body.Pluto], [10, A.Body.Moon],
];

// Places: latitude (degrees, positive north), longitude (degrees, positive west as the program
// counts it), at sea level.
const kPlaces = [
    [45.05, 93.21, "Minneapolis"],
    [69.65, -18.96, "Tromso"],
    [-33.87, -151.21, "Sydney"],
    [-33.45, 70.67, "Santiago"],
];

// 200 moments from 1 January 1901 to 31 December 2100, 0 h GMT, evenly spaced (367.08 days
// apart, so that the hour of day moves on by about 1.8 hours each time), to the whole second.
const kFirstDay = -28853.0;
const kLastDay = 44195.0;
const kMoments = 200;

function moment(k) {
    const day = kFirstDay + (k * (kLastDay - kFirstDay)) / (kMoments - 1);
    return Math.round(day * 86400) / 86400;
}

// Right ascension (hours) and declination (degrees) of date, seen from the Earth's centre.
function geocentricOfDate(body, time) {
    const vector = A.GeoVector(body, time, true);
    const ofDate = A.RotateVector(A.Rotation_EQJ_EQD(time), vector);
    return A.EquatorFromVector(ofDate);
}

function horizontal(body, time, place) {
    const observer = new A.Observer(place[0], -place[1], 0);
    const seen = A.Equator(body, time, observer, true, true);
    return A.Horizon(time, observer, seen.ra, seen.dec, undefined);
}

// The stars by name, from the star file: a 4-byte revision, then 58-byte records with the right
// ascension (float, hours) at bytes 2-5, the declination (float, degrees) at 6-9 and the name
// (zero-terminated) at 27-47.
function readStars(names) {
    const bytes = fs.readFileSync(starFile);
    const found = new Map();
    for (let offset = 4; offset + 58 <= bytes.length; offset += 58) {
        const nameBytes = bytes.subarray(offset + 27, offset + 48);
        const end = nameBytes.indexOf(0);
        const name = nameBytes.subarray(0, end < 0 ? nameBytes.length : end).toString("latin1");
        if (names.includes(name) && !found.has(name)) {
            found.set(name, [bytes.readFloatLE(offset + 2), bytes.readFloatLE(offset + 6)]);
        }
    }
    return names.map((name) => {
        if (!found.has(name)) throw new Error(`${name} is not in ${starFile}`);
        return [name, ...found.get(name)];
    });
}

const lines = [];
lines.push("# The precise sky's reference: astronomy-engine " + engineVersion + ", written by");
lines.push("# tools/make_ephemeris_reference.js. Day numbers count days from Jan 0 1980 (GMT taken");
lines.push("# as UT); right ascension in hours, other angles in degrees; longitude positive west.");
lines.push("#");
lines.push("# place INDEX LATITUDE LONGITUDE NAME");
kPlaces.forEach((place, index) => {
    lines.push(`place ${index} ${place[0].toFixed(2)} ${place[1].toFixed(2)} ${place[2]}`);
});
lines.push("#");
lines.push("# body CODE DAYNUMBER RA DEC FROMEARTH FROMSUN PHASE, then ALTITUDE AZIMUTH at each place:");
lines.push("# geocentric right ascension and declination of date (true equator and equinox, light time,");
lines.push("# aberration); the distances from the Earth's centre and from the Sun (AU); the phase angle");
lines.push("# (the angle at the body between the Sun and the Earth); altitude and azimuth (from north");
lines.push("# through east) topocentric, without refraction.");
for (const [code, body] of kBodies) {
    for (let k = 0; k < kMoments; ++k) {
        const day = moment(k);
        const time = timeOfDayNumber(day);
        const equator = geocentricOfDate(body, time);
        const light = A.Illumination(body, time);
        const fields = [
            "body", code, day.toFixed(6), equator.ra.toFixed(7), equator.dec.toFixed(6),
            light.geo_dist.toPrecision(9), light.helio_dist.toPrecision(9),
            light.phase_angle.toFixed(4),
        ];
        for (const place of kPlaces) {
            const seen = horizontal(body, time, place);
            fields.push(seen.altitude.toFixed(4), seen.azimuth.toFixed(4));
        }
        lines.push(fields.join(" "));
    }
}
lines.push("#");
lines.push("# run CODE DAYNUMBER RA DEC: the geocentric right ascension and declination of date, as on the");
lines.push("# body lines, at moments close together, as a display whose clock runs sees them: every two");
lines.push("# hours for five days from 8 April 2024, then every day for sixty days from 1 May 2024.");
const kRuns = [[16170.0, 2.0 / 24.0, 60], [16193.0, 1.0, 60]];  // 8 April and 1 May 2024
for (const [code, body] of kBodies) {
    for (const [start, step, count] of kRuns) {
        for (let k = 0; k < count; ++k) {
            const day = Math.round((start + k * step) * 86400) / 86400;
            const equator = geocentricOfDate(body, timeOfDayNumber(day));
            lines.push(["run", code, day.toFixed(6), equator.ra.toFixed(7),
                        equator.dec.toFixed(6)].join(" "));
        }
    }
}
lines.push("#");
lines.push("# star NAME RA2000 DEC2000 DAYNUMBER RA DEC: the star file's position (J2000) and the");
lines.push("# apparent position of date (precession, nutation, aberration).");
const kStarDays = [-28853.0, 7306.0, 43830.0];  // 1 January 1901, 2000 and 2100, 0 h GMT
for (const [name, ra2000, dec2000] of readStars(["Polaris", "Sirius", "Vega"])) {
    A.DefineStar(A.Body.Star1, ra2000, dec2000, 1000);
    for (const day of kStarDays) {
        const equator = geocentricOfDate(A.Body.Star1, timeOfDayNumber(day));
        lines.push(["star", name, ra2000.toFixed(7), dec2000.toFixed(6), day.toFixed(6),
                    equator.ra.toFixed(7), equator.dec.toFixed(6)].join(" "));
    }
}
fs.mkdirSync(path.dirname(outFile), { recursive: true });
fs.writeFileSync(outFile, lines.join("\n") + "\n");
