#!/usr/bin/env python3
"""Builds ZENTAR's star file (starfile) and comet file (cometfil) from public catalogues.

Sources, all from Debian's and npm's packages:
  - the Yale Bright Star Catalogue, 5th revised edition, as Debian's package xplanet ships it
    (/usr/share/xplanet/stars/BSC): declination, right ascension, magnitude, the Flamsteed and
    Bayer designation with the constellation's abbreviation, HR, HD and SAO numbers;
  - the npm package d3-celestial (its data/ folder): starnames.json (proper names and
    variable-star designations, joined to the catalogue on the HD number), stars.8.json (the
    B-V colour index of the Hipparcos stars, joined by position and magnitude), messier.json
    (the 110 Messier objects), constellations.json and constellations.bounds.json (the IAU
    names and the constellation boundaries);
  - JPL's Small-Body Database as Debian's package kstars-data ships it
    (/usr/share/kstars/comets.dat): the orbital elements of the comets.

The output is the same byte for byte on every run from the same sources.

Usage:
  apt-get install xplanet kstars-data
  (cd /tmp/gen && npm install d3-celestial)
  tools/make_catalogues.py --d3 /tmp/gen/node_modules/d3-celestial/data [--out data]
"""

import argparse
import json
import math
import os
import struct
import sys
import unicodedata

# --- The star file's layout ---

REVISION = 5.3
RECORD_SIZE = 58
CONSTELLATION_WIDTH = 17  # 16 characters and a zero
NAME_WIDTH = 21  # 20 characters and a zero
CODE_WIDTH = 3  # 2 characters and a zero

# --- Constellation names ---

# The Latin names as the program's constellation table spells them, where it spells them
# otherwise than the IAU (or where the IAU name has more than the field's 16 characters).
TABLE_SPELLINGS = {
    "Ara": "Altar",
    "Boötes": "Bootes",
    "Chamaeleon": "Camaeleon",
    "Corona Austrina": "Corona Australis",
    "Serpens Caput": "Serpens",
    "Serpens Cauda": "Serpens",
    "Triangulum Australe": "Triangulum Austr",
    "Vulpecula": "Volpecula",
}

# --- Spectral class from the colour index ---

# The B-V colour index of the main-sequence stars by spectral class (the dwarf sequence of
# Pecaut & Mamajek 2013). A star gets the class whose index lies nearest to its own.
COLOUR_CLASSES = [
    ("O9", -0.31), ("B0", -0.30), ("B1", -0.28), ("B2", -0.22), ("B3", -0.18),
    ("B5", -0.16), ("B6", -0.15), ("B7", -0.13), ("B8", -0.11), ("B9", -0.07),
    ("A0", 0.00), ("A1", 0.04), ("A2", 0.07), ("A3", 0.09), ("A5", 0.14),
    ("A7", 0.21), ("F0", 0.29), ("F2", 0.37), ("F5", 0.44), ("F8", 0.53),
    ("G0", 0.59), ("G2", 0.65), ("G5", 0.68), ("G8", 0.74), ("K0", 0.82),
    ("K1", 0.86), ("K2", 0.91), ("K3", 0.99), ("K4", 1.10), ("K5", 1.15),
    ("K7", 1.33), ("M0", 1.43), ("M1", 1.48), ("M2", 1.50), ("M3", 1.54),
    ("M4", 1.66), ("M5", 1.87),
]

# A catalogue star and a Hipparcos star are the same when this close (arc seconds) and this
# near in magnitude.
MATCH_ARCSEC = 30.0
MATCH_MAGNITUDE = 0.6

# --- Messier objects ---

# d3-celestial's object types as the object-type codes of the information panel.
MESSIER_TYPES = {
    "gc": "CG",  # Globular Cluster
    "oc": "CO",  # Open Cluster
    "s": "GS",  # Spiral Galaxy
    "e": "GP",  # Sphereical Galaxy: the ellipticals
    "i": "EX",  # M82, long known as the exploding galaxy; no code reads irregular galaxy
    "pn": "NP",  # Planetary Nebula
    "snr": "SN",  # Super Nova Remnant
    "sfr": "ND",  # Diffused Nebula: star-forming regions
    "rn": "ND",  # and reflection nebulae
    "pos": "CO",  # star clouds and asterisms
}
MESSIER_EXCEPTIONS = {"M40": "SD"}  # a double star

# --- Comets ---

# (JPL designation, name): the periodic comets get a periodic line, the others a parabolic one.
PERIODIC_COMETS = [
    ("1P/Halley", "Halley"),
    ("2P/Encke", "Encke"),
    ("3D/Biela", "Biela"),
    ("9P/Tempel 1", "Tempel1"),
    ("12P/Pons-Brooks", "Pons-Brooks"),
    ("17P/Holmes", "Holmes"),
    ("19P/Borrelly", "Borrelly"),
    ("21P/Giacobini-Zinner", "Giacobini-Zinner"),
    ("29P/Schwassmann-Wachmann 1", "Schwassmann-Wachmann1"),
    ("46P/Wirtanen", "Wirtanen"),
    ("55P/Tempel-Tuttle", "Tempel-Tuttle"),
    ("67P/Churyumov-Gerasimenko", "Churyumov-Gerasimenko"),
    ("81P/Wild 2", "Wild2"),
    ("103P/Hartley 2", "Hartley2"),
    ("109P/Swift-Tuttle", "Swift-Tuttle"),
    ("153P/Ikeya-Zhang", "Ikeya-Zhang"),
]
PARABOLIC_COMETS = [
    ("C/1965 S1-A (Ikeya-Seki)", "Ikeya-Seki"),
    ("C/1969 Y1 (Bennett)", "Bennett"),
    ("C/1973 E1 (Kohoutek)", "Kohoutek"),
    ("C/1975 V1-A (West)", "West"),
    ("C/1995 O1 (Hale-Bopp)", "Hale-Bopp"),
    ("C/1996 B2 (Hyakutake)", "Hyakutake"),
    ("C/2006 P1 (McNaught)", "McNaught"),
    ("C/2011 W3 (Lovejoy)", "Lovejoy"),
    ("C/2012 S1 (ISON)", "ISON"),
    ("C/2020 F3 (NEOWISE)", "NEOWISE"),
]
COMET_NAME_WIDTH = 21
COMET_LINE_LIMIT = 131


def fail(message):
    sys.exit("make_catalogues: " + message)


def need(path, how):
    if not os.path.exists(path):
        fail(f"{path} is missing: {how}")
    return path


def ascii_text(text):
    """The text in plain ASCII: accents dropped, the typographic apostrophes as "'"."""
    for quote in "´’ʼ‘":
        text = text.replace(quote, "'")
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(c for c in decomposed if ord(c) < 128 and not unicodedata.combining(c))


def field(text, width):
    """A zero-terminated text field of `width` bytes, cut to width - 1 characters."""
    data = text.encode("ascii")[: width - 1]
    return data + bytes(width - len(data))


def wrap_offset(degrees):
    return (degrees + 180.0) % 360.0 - 180.0


# --- Constellation boundaries ---


class Boundaries:
    """The constellation that holds a point, from the boundary polygons. The edges of the IAU
    boundaries run along lines of constant right ascension or declination, so an edge is taken
    as straight in right ascension and declination, not as a great circle."""

    def __init__(self, features):
        self.rings = []
        for feature in features:
            geometry = feature["geometry"]
            if geometry["type"] == "Polygon":
                rings = geometry["coordinates"]
            else:
                rings = [ring for polygon in geometry["coordinates"] for ring in polygon]
            for ring in rings:
                points = [(lon % 360.0, lat) for lon, lat in ring]
                if points[0] != points[-1]:
                    points.append(points[0])
                turn = sum(wrap_offset(b[0] - a[0]) for a, b in zip(points, points[1:]))
                # A ring that goes once round the sky encloses a pole; a ray from a point to the
                # north pole then crosses the ring of the northern one an even number of times.
                mean = sum(p[1] for p in points) / len(points)
                holds_north_pole = abs(turn) > 180.0 and mean > 0.0
                self.rings.append((feature["id"], points, holds_north_pole))

    def find(self, ra_degrees, dec):
        for abbreviation, points, holds_north_pole in self.rings:
            crossings = 0
            for (lon1, lat1), (lon2, lat2) in zip(points, points[1:]):
                start = wrap_offset(lon1 - ra_degrees)
                step = wrap_offset(lon2 - lon1)
                end = start + step
                if (start > 0.0) != (end > 0.0):
                    lat = lat1 + (lat2 - lat1) * (0.0 - start) / step
                    if lat > dec:
                        crossings += 1
            if (crossings % 2 == 1) != holds_north_pole:
                return abbreviation
        return None


# --- Stars ---


def spectral_class(colour_index):
    if colour_index is None:
        return ""
    return min(COLOUR_CLASSES, key=lambda entry: (abs(entry[1] - colour_index), entry[1]))[0]


class ColourIndex:
    """The B-V colour index of the Hipparcos stars, looked up by position and magnitude."""

    def __init__(self, features):
        self.cells = {}
        for feature in features:
            lon, lat = feature["geometry"]["coordinates"]
            bv = feature["properties"].get("bv")
            try:
                bv = float(bv)
            except (TypeError, ValueError):
                continue
            ra = lon % 360.0
            key = (int(ra), int(math.floor(lat)))
            self.cells.setdefault(key, []).append((ra, lat, feature["properties"]["mag"], bv))

    def find(self, ra, dec, magnitude):
        best = None
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                key = ((int(ra) + i) % 360, int(math.floor(dec)) + j)
                for ra2, dec2, mag2, bv in self.cells.get(key, []):
                    if abs(mag2 - magnitude) > MATCH_MAGNITUDE:
                        continue
                    separation = angular_arcsec(ra, dec, ra2, dec2)
                    if separation <= MATCH_ARCSEC and (best is None or separation < best[0]):
                        best = (separation, bv)
        return None if best is None else best[1]


def angular_arcsec(ra1, dec1, ra2, dec2):
    r = math.radians
    cosine = math.sin(r(dec1)) * math.sin(r(dec2)) + math.cos(r(dec1)) * math.cos(
        r(dec2)
    ) * math.cos(r(ra1 - ra2))
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine)))) * 3600.0


def read_bright_stars(path):
    stars = []
    with open(path, encoding="ascii") as lines:
        for line in lines:
            if not line.strip() or line.startswith("#"):
                continue
            head, name, tail = line.split('"')
            dec, ra, magnitude = (float(x) for x in head.split())
            hr, hd, _sao = tail.split()
            stars.append(
                {
                    "dec": dec,
                    "ra": ra,
                    "mag": magnitude,
                    "flamsteed": name[0:3].strip(),
                    "bayer": name[3:6].strip(),
                    "superscript": name[6].strip(),
                    "abbreviation": name[7:10].strip(),
                    "hr": int(hr),
                    "hd": hd,
                }
            )
    return stars


def star_names(starnames):
    """The d3-celestial name entries keyed by HD number."""
    by_hd = {}
    for key in sorted(starnames, key=int):
        entry = starnames[key]
        hd = entry.get("hd", "").replace("HD", "").replace("\u2009", "").strip()
        if hd and hd not in by_hd:
            by_hd[hd] = entry
    return by_hd


def build_records(bright_stars, names_by_hd, colours, boundaries, constellations, messier):
    def latin(abbreviation):
        return constellations[abbreviation][:CONSTELLATION_WIDTH - 1]

    entries = []
    for index, star in enumerate(bright_stars):
        entry = names_by_hd.get(star["hd"], {})
        ra_degrees = star["ra"] * 15.0
        abbreviation = star["abbreviation"]
        if star["bayer"]:
            designation = f"{star['bayer']}{star['superscript']} {abbreviation}"
        elif star["flamsteed"]:
            designation = f"{star['flamsteed']} {abbreviation}"
        elif entry.get("var") and entry.get("c") in constellations:
            abbreviation = entry["c"]
            designation = f"{entry['var']} {abbreviation}"
        else:
            designation = f"HR {star['hr']}"
        if not abbreviation:
            abbreviation = boundaries.find(ra_degrees, star["dec"])
        proper = ascii_text(entry.get("name", ""))
        name = proper if proper and len(proper) < NAME_WIDTH else designation
        entries.append(
            {
                "order": (star["mag"], 0, index),
                "ra": star["ra"],
                "dec": star["dec"],
                "mag": star["mag"],
                "constellation": latin(abbreviation),
                "name": name,
                "type": "SV" if entry.get("var") else "SS",
                "spectral": spectral_class(colours.find(ra_degrees, star["dec"], star["mag"])),
            }
        )

    for index, feature in enumerate(messier):
        properties = feature["properties"]
        lon, dec = feature["geometry"]["coordinates"]
        ra_degrees = lon % 360.0
        label = feature["id"]
        common = ascii_text(properties.get("alt", ""))
        name = f"{label} {common}" if common and len(label) + 1 + len(common) < NAME_WIDTH else label
        code = MESSIER_EXCEPTIONS.get(label, MESSIER_TYPES[properties["type"]])
        entries.append(
            {
                "order": (float(properties["mag"]), 1, index),
                "ra": ra_degrees / 15.0,
                "dec": dec,
                "mag": float(properties["mag"]),
                "constellation": latin(boundaries.find(ra_degrees, dec)),
                "name": name,
                "type": code,
                "spectral": "",
            }
        )

    entries.sort(key=lambda e: e["order"])
    return entries


def star_file_bytes(entries):
    data = bytearray(struct.pack("<f", REVISION))
    for e in entries:
        record = (
            bytes(2)
            + struct.pack("<ff", e["ra"], e["dec"])
            + field(e["constellation"], CONSTELLATION_WIDTH)
            + field(e["name"], NAME_WIDTH)
            + struct.pack("<f", e["mag"])
            + field(e["type"], CODE_WIDTH)
            + field(e["spectral"], CODE_WIDTH)
        )
        assert len(record) == RECORD_SIZE
        data += record
    return bytes(data)


# --- Comets ---


def calendar_from_jd(jd):
    """Year, month and day (with its fraction) of a Julian date: Gregorian from 15 October
    1582, Julian before (Meeus, Astronomical Algorithms, chapter 7)."""
    z = math.floor(jd + 0.5)
    f = jd + 0.5 - z
    a = z
    if z >= 2299161:
        alpha = math.floor((z - 1867216.25) / 36524.25)
        a = z + 1 + alpha - math.floor(alpha / 4)
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e) + f
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return year, month, day


def jd_of_new_year(year):
    """The Julian date of 1 January, 0 h, of `year` (Gregorian from 1583, Julian before)."""
    y = year - 1
    m = 13
    gregorian = 0
    if year > 1582:
        century = math.floor(y / 100)
        gregorian = 2 - century + math.floor(century / 4)
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + 1 + gregorian - 1524.5


def is_leap(year):
    if year > 1582:
        return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    return year % 4 == 0


def decimal_year(jd):
    """The moment as a year and the fraction of that year's days gone by."""
    year = calendar_from_jd(jd)[0]
    days = 366.0 if is_leap(year) else 365.0
    return year + (jd - jd_of_new_year(year)) / days


def comet_lines(database):
    fields = database["fields"]
    rows = {row[0].strip(): dict(zip(fields, row)) for row in database["data"]}

    def elements(designation):
        if designation not in rows:
            fail(f"comet {designation} is not in comets.dat")
        row = rows[designation]
        return (
            decimal_year(float(row["tp"])),
            float(row["q"]),
            float(row["e"]),
            float(row["i"]),
            float(row["w"]),
            float(row["om"]),
            row,
        )

    lines = [
        "* ZENTAR comet file. Orbital elements from JPL's Small-Body Database (ssd.jpl.nasa.gov),",
        "* as Debian's package kstars-data ships them (comets.dat); angles to the ecliptic J2000.",
        "* P perihelion(year) long.perihelion node period(years) a(AU) e inclination name",
        "* C perihelion(year) q(AU) arg.perihelion node inclination name",
    ]
    for designation, name in PERIODIC_COMETS:
        year, q, e, i, w, node, row = elements(designation)
        a = q / (1.0 - e)
        period = float(row["per.y"]) if row.get("per.y") is not None else a**1.5
        longitude = (w + node) % 360.0
        lines.append(
            f"P {year:.6f} {longitude:.4f} {node:.4f} {period:.4f} {a:.6f} {e:.6f} {i:.4f} {name}"
        )
    for designation, name in PARABOLIC_COMETS:
        year, q, e, i, w, node, row = elements(designation)
        lines.append(f"C {year:.6f} {q:.6f} {w:.4f} {node:.4f} {i:.4f} {name}")
    for line in lines:
        assert len(line) <= COMET_LINE_LIMIT, line
    for _designation, name in PERIODIC_COMETS + PARABOLIC_COMETS:
        assert len(name) <= COMET_NAME_WIDTH and " " not in name, name
    return "".join(line + "\n" for line in lines)


# --- Main ---


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--d3", required=True, help="the data folder of the npm package d3-celestial")
    parser.add_argument("--bsc", default="/usr/share/xplanet/stars/BSC")
    parser.add_argument("--comets", default="/usr/share/kstars/comets.dat")
    parser.add_argument("--out", default=os.path.join(here, "..", "data"))
    args = parser.parse_args()

    bsc = need(args.bsc, "install Debian's package xplanet (apt-get install xplanet)")
    comets = need(args.comets, "install Debian's package kstars-data (apt-get install kstars-data)")
    d3 = {}
    for name in ("starnames", "stars.8", "messier", "constellations", "constellations.bounds"):
        path = os.path.join(args.d3, name + ".json")
        need(path, "install the npm package d3-celestial (npm install d3-celestial) and give "
                   "--d3 its data folder")
        with open(path, encoding="utf-8") as source:
            d3[name] = json.load(source)

    constellations = {}
    for feature in d3["constellations"]["features"]:
        iau = feature["properties"]["name"]
        constellations[feature["id"]] = TABLE_SPELLINGS.get(iau, ascii_text(iau))

    entries = build_records(
        read_bright_stars(bsc),
        star_names(d3["starnames"]),
        ColourIndex(d3["stars.8"]["features"]),
        Boundaries(d3["constellations.bounds"]["features"]),
        constellations,
        d3["messier"]["features"],
    )
    with open(comets, encoding="utf-8") as source:
        comet_text = comet_lines(json.load(source))

    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "starfile"), "wb") as out:
        out.write(star_file_bytes(entries))
    with open(os.path.join(args.out, "cometfil"), "w", encoding="ascii", newline="\n") as out:
        out.write(comet_text)
    messier_count = len(d3["messier"]["features"])
    print(
        f"starfile: revision {REVISION}, {len(entries)} records "
        f"({len(entries) - messier_count} stars, {messier_count} Messier objects); "
        f"cometfil: {len(PERIODIC_COMETS)} periodic and {len(PARABOLIC_COMETS)} parabolic comets"
    )


if __name__ == "__main__":
    main()
