#include "shell/validate_settings.h"

#include "platform/console.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/settings.h"
#include "time/calendar.h"

namespace {

constexpr const char* kSeeTimeMenu = " *See TIME setup menu\n\r";

// Writes the messages of one validation, clearing the screen before the first.
class ErrorList {
  public:
    void add(const char* message, bool timeRelated = false) {
        if (!failed_) textClear();
        failed_ = true;
        pc::consoleWrite(message);
        if (timeRelated) pc::consoleWrite(kSeeTimeMenu);
    }
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

}  // namespace

int validateSettings() {
    MenuSettings& s = menuSettings;
    const CivilTime& gmt = s.gmt;
    ErrorList errors;
    if (s.updateMode < 0 || s.updateMode > 8)
        errors.add("Update Mode value is out of range\n\r", true);
    if (s.updateRate < -60 || s.updateRate > 60) {
        errors.add("Update Rate is out of range ( -60 <= update rate <= 60 )\n\r", true);
    }
    if (gmt.month < 1 || gmt.month > 12) errors.add("Month Value is out of range\n\r", true);
    // A day cannot be judged against a month outside 1..12 (reported above), so only its lower
    // bound is tested then.
    const bool monthKnown = gmt.month >= 1 && gmt.month <= 12;
    if (gmt.day < 1 || (monthKnown && gmt.day > monthLength(gmt.month, gmt.year))) {
        errors.add("Day Value is out of range\n\r", true);
    }
    if (gmt.year < kFirstSupportedYear || gmt.year > kLastSupportedYear) {
        errors.add("Year Value is out of range\n\r", true);
    }
    if (gmt.hour < 0 || gmt.hour > 23) errors.add("Hour Value is out of range\n\r", true);
    if (gmt.minute < 0 || gmt.minute > 59) errors.add("Minutes Value is out of range\n\r", true);
    if (gmt.second < 0 || gmt.second > 59) errors.add("Seconds Value is out of range\n\r", true);
    if (s.longitude < -180 || s.longitude > 180) {
        errors.add("Observers Longitude value is out of range\n\r");
    }
    if (s.latitude <= -90 || s.latitude >= 90)
        errors.add("Observers Latitude value is out of range\n\r");
    if (s.timeZone < -12 || s.timeZone > 11)
        errors.add("Observers Time Zone value is out of range\n\r");
    if (s.zenithViewAngle > 89) s.zenithViewAngle = 89;
    if (s.zenithViewAngle < 0) s.zenithViewAngle = 0;
    if (s.mapCenterRaHours < 0 || s.mapCenterRaHours >= 24) {
        errors.add("Center Right Asc (hours) out of range\n\r");
    }
    if (s.mapCenterRaMinutes < 0 || s.mapCenterRaMinutes >= 60) {
        errors.add("Center Right Asc (minutes) out of range\n\r");
    }
    if (s.mapCenterDecDegrees < -90) s.mapCenterDecDegrees = -90;
    if (s.mapCenterDecDegrees > 90) s.mapCenterDecDegrees = 90;
    if (s.mapCenterDecMinutes < 0 || s.mapCenterDecMinutes >= 60) {
        errors.add("Center Declination (minutes) out of range\n\r");
    }
    if (s.mapWidthHours < 0) s.mapWidthHours = 1;
    if (s.mapWidthHours >= 24) s.mapWidthHours = 24;
    if (s.mapWidthMinutes < 0) s.mapWidthMinutes = 1;
    if (s.mapWidthMinutes >= 60) s.mapWidthMinutes = 60;
    if (s.mapWidthHours == 0 && s.mapWidthMinutes == 0) {
        errors.add("Width Right Asc can not equal Zero\n\r");
    }
    if (s.sizeObjectA < 0 || s.sizeObjectA > 28) {
        errors.add("Value for Object 1 on Size Display is out of range\n\r");
    }
    if (s.sizeObjectB < 0 || s.sizeObjectB > 28) {
        errors.add("Value for Object 2 on Size Display is out of range\n\r");
    }
    if (!errors.failed()) return 0;
    pc::printOut("\n\r Press any key to continue ...");
    beep(5);
    waitKeyOrButton();
    return -1;
}
