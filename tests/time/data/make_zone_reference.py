#!/usr/bin/env python3
"""Writes zone_reference.csv: for each zone of the places the tests choose by name, GMT moments
across 1970-2037 (mid-year and mid-winter each year, and the minutes around every change of
offset) with the local time and the daylight flag that Python's zoneinfo gives. The tests check
the program's time zones against this table, a second reading of the same tz database.

Run: python3 make_zone_reference.py > zone_reference.csv
"""
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

ZONES = ["Europe/Lisbon", "Asia/Kolkata", "Asia/Kathmandu", "America/St_Johns",
         "Australia/Adelaide", "America/Santiago", "America/Phoenix", "Europe/Oslo"]
FIRST, LAST = 1970, 2037


def offset(zone, moment):
    return moment.astimezone(zone).utcoffset()


def rows(name):
    zone = ZoneInfo(name)
    moments = set()
    for year in range(FIRST, LAST + 1):
        for month in (1, 7):
            moments.add(datetime(year, month, 15, 12, 0, tzinfo=timezone.utc))
    # The changes of offset, found hour by hour and then to the second.
    hour = datetime(FIRST, 1, 1, tzinfo=timezone.utc)
    end = datetime(LAST, 12, 31, 23, tzinfo=timezone.utc)
    while hour < end:
        later = hour + timedelta(hours=1)
        if offset(zone, hour) != offset(zone, later):
            low, high = hour, later
            while high - low > timedelta(seconds=1):
                middle = low + (high - low) / 2
                middle = middle.replace(microsecond=0)
                if middle <= low:
                    break
                if offset(zone, middle) == offset(zone, low):
                    low = middle
                else:
                    high = middle
            for step in (-3600, -1, 0, 1800, 3600):
                moments.add(high + timedelta(seconds=step))
        hour = later
    for moment in sorted(moments):
        local = moment.astimezone(zone)
        daylight = 1 if local.dst() else 0
        yield (f"{name},{moment:%Y-%m-%d %H:%M:%S},{local:%Y-%m-%d %H:%M:%S},{daylight}")


print("# zone,gmt,local,daylight (Python zoneinfo, tzdata of the build machine)")
for name in ZONES:
    for row in rows(name):
        print(row)
