#include "shell/menu_save_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "menus/field_editors.h"
#include "platform/console.h"
#include "platform/directories.h"
#include "platform/replacing_file.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kExtension = ".mnu";
constexpr size_t kLineLimit = 79;     // characters kept of a line; the rest is dropped
constexpr size_t kCommentShown = 41;  // characters of the comment the restore dialogue shows
constexpr int kFileNameWidth = 8;
constexpr int kCommentWidth = 40;
constexpr int kErrorColour = 4;  // red
// The columns a message line of the dialogues has: from column 4 of the pop-up window's interior
// (columns 6 to 74 of the screen) to one before its last, so that no line wraps onto the next.
constexpr size_t kMessageColumns = 65;

// The waiting prompts: the save dialogue's has six leading blanks, the restore dialogue's five.
constexpr const char* kSavePrompt = "      Press any Key ... ";
constexpr const char* kRestorePrompt = "     Press any Key ... ";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One value line of the file: an integer ("%d") or a real ("%1.3lf") of the settings.
using SaveField = std::variant<int16_t*, uint16_t*, double*>;

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Lines 2 to 31 of the file, in their order.
std::array<SaveField, 30> saveFields(MenuSettings& s) {
    return {{
        &s.menuBackground,
        &s.longitude,
        &s.latitude,
        &s.timeZone,
        &s.viewAzimuth,
        &s.zenithViewAngle,
        &s.trails,
        &s.displayStars,
        &s.showComets,
        &s.enlargedStars,
        &s.magnitudeCutoff1,
        &s.magnitudeCutoff2,
        &s.magnitudeCutoff3,
        &s.showBody[0],
        &s.showBody[10],
        &s.showBody[1],
        &s.showBody[2],
        &s.showBody[3],
        &s.showBody[4],
        &s.showBody[5],
        &s.showBody[6],
        &s.showBody[7],
        &s.showBody[8],
        &s.showBody[9],
        &s.mapCenterRaHours,
        &s.mapCenterRaMinutes,
        &s.mapCenterDecDegrees,
        &s.mapCenterDecMinutes,
        &s.mapWidthHours,
        &s.mapWidthMinutes,
    }};
}

// After the 31st line, which older readers ignore, a place chosen by name: "place NAME" and
// "zone ZONE" (a zone of the time zone database). A file without them has a whole-hour zone.
constexpr std::string_view kPlaceTag = "place ";
constexpr std::string_view kZoneTag = "zone ";

// A value line as a number of the field's type. A number too large for it reads as 0, as a line
// of letters does: the validation then treats it as it treats any other value.
template <typename Integer>
Integer fittedValue(const std::string& line) {
    const int64_t value = decimalLong(line);
    const bool fits = value >= std::numeric_limits<Integer>::min() &&
                      value <= std::numeric_limits<Integer>::max();
    return fits ? static_cast<Integer>(value) : Integer{0};
}
double finiteValue(const std::string& line) {
    const double value = decimalReal(line);
    return std::isfinite(value) ? value : 0.0;
}

std::string saveFilePath() {
    return shellState.programDirectory + menuSettings.saveFileName + kExtension;
}

// Asks for the file's name. Nothing on Esc; else the path, with saveFileName changed when a name
// was typed and committed with Return.
std::optional<std::string> askSaveFileName() {
    textGotoXY(20, 3);
    pc::consolePrint("Name of Save File: <%-8s>", menuSettings.saveFileName.c_str());
    textGotoXY(40, 3);
    std::string typed;
    const int key = editFileName(typed, kFileNameWidth);
    textClear();
    if (key == kKeyEsc) return std::nullopt;
    if (key == kKeyReturn && !typed.empty() && typed[0] > ' ') menuSettings.saveFileName = typed;
    return saveFilePath();
}

// Asks for the comment until the user ends it with Return.
std::string askComment() {
    std::string comment;
    int key = 0;
    do {
        textGotoXY(10, 3);
        pc::consolePrint("Comment: <%40s>", " ");
        textGotoXY(20, 3);
        key = editText(comment, kCommentWidth);
        textClear();
    } while (key != kKeyReturn);
    return comment;
}

// `path` as a message line of `taken` other characters shows it: the user's home directory as
// "~", and a path still too long for the line as "..." and its end, which names the file.
std::string shownPath(const std::string& path, size_t taken) {
    std::string shown = path;
    const std::string home = pc::homeDirectory();
    if (!home.empty() && shown.size() > home.size() && shown.compare(0, home.size(), home) == 0 &&
        shown[home.size()] == '/') {
        shown = "~" + shown.substr(home.size());
    }
    const size_t room = kMessageColumns > taken ? kMessageColumns - taken : 0;
    if (shown.size() > room) {
        constexpr std::string_view kCut = "...";
        shown = std::string(kCut) +
                shown.substr(shown.size() - std::min(shown.size(), room - kCut.size()));
    }
    return shown;
}

// Writes `format` with the one "%s" in it standing for `path`, as shown in a message line.
void printWithPath(const char* format, const std::string& path) {
    const size_t taken = std::string_view(format).size() - 2;
    pc::consolePrint(format, shownPath(path, taken).c_str());
}

void showFileError(const std::string& path, const char* prompt) {
    pc::textColour(kErrorColour);
    textGotoXY(4, 2);
    printWithPath("Error opening '%s' file", path);
    textGotoXY(4, 4);
    pc::consoleWrite(prompt);
    beep(3);
    waitKeyOrButton();
}

// At start-up a save file that is there but cannot be read is not passed over in silence: the
// user's defaults would be lost without a word. The error output says so (on the text screen,
// before the title screen takes it), and the program waits for a key to go on without them.
void reportUnreadableAtStartUp(const std::string& path) {
    pc::printErr("Error opening '%s' file\n", path.c_str());
    pc::writeErrorOutput(kRestorePrompt);
    beep(3);
    waitKeyOrButton();
    pc::writeErrorOutput("\n");
}

// The 31 lines of the file.
std::string saveLines(const std::string& comment) {
    std::string text = comment + "\n";
    char line[64];
    for (const SaveField& field : saveFields(menuSettings)) {
        std::visit(
            Overloaded{
                [&line](int16_t* value) { std::snprintf(line, sizeof line, "%d\n", *value); },
                [&line](uint16_t* value) {
                    std::snprintf(line, sizeof line, "%d\n", static_cast<int>(*value));
                },
                [&line](double* value) { std::snprintf(line, sizeof line, "%1.3lf\n", *value); },
            },
            field);
        text += line;
    }
    const MenuSettings& s = menuSettings;
    if (!s.zoneName.empty() || !s.placeName.empty()) {
        text += std::string(kPlaceTag) + s.placeName + "\n";
        text += std::string(kZoneTag) + s.zoneName + "\n";
    }
    return text;
}

// One more line after the 31st, as readSaveLine reads it; false at the end of the file.
bool readLineAfterTheLast(std::FILE* file, std::string& destination) {
    destination.clear();
    int character = std::getc(file);
    if (character == EOF) return false;
    while (character != EOF && character != '\n') {
        if (destination.size() < kLineLimit) destination += static_cast<char>(character);
        character = std::getc(file);
    }
    return true;
}

// The place and zone of the lines after the 31st; a zone the time zone database does not know
// (or none) leaves the file's whole-hour zone in force.
void readPlaceLines(std::FILE* file, MenuSettings& s) {
    s.placeName.clear();
    s.zoneName.clear();
    std::string line;
    while (readLineAfterTheLast(file, line)) {
        if (line.starts_with(kPlaceTag)) s.placeName = line.substr(kPlaceTag.size());
        if (line.starts_with(kZoneTag)) s.zoneName = line.substr(kZoneTag.size());
    }
    if (!isTimeZoneName(s.zoneName)) s.zoneName.clear();
}

// A file already there that may not be written stays, as it would if it were written in place.
bool mayReplace(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    const File existing(std::fopen(path.c_str(), "r+"));
    return existing != nullptr;
}

// The file that `path` names: the path itself, or the file its symbolic links lead to, so that a
// save through a link replaces the file the link points to and leaves the link standing. Nothing
// when the links go round in a circle (or deeper than the system follows).
std::optional<std::string> fileBehindLinks(const std::string& path) {
    constexpr int kMostLinks = 40;
    std::filesystem::path file = path;
    std::error_code error;
    for (int followed = 0; std::filesystem::is_symlink(file, error); ++followed) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error || followed == kMostLinks) return std::nullopt;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

}  // namespace

void readSaveLine(std::FILE* file, std::string& destination, const std::string& path) {
    destination.clear();
    int character = std::getc(file);
    bool ended = character == EOF;
    while (character != EOF && character != '\n') {
        if (destination.size() < kLineLimit) destination += static_cast<char>(character);
        character = std::getc(file);
    }
    if (ended || std::ferror(file) != 0) {
        pc::writeErrorOutput("The MENU SAVE file has changed format sinced the last\n");
        pc::writeErrorOutput("release of ZENTAR.  You will need to delete the file\n");
        pc::printErr("file  ( del %s )  and set \n", path.c_str());
        pc::writeErrorOutput("up your defaults again.\n");
        exitProgram(-1);
    }
}

void saveMenuSettings() {
    const std::optional<std::string> path = askSaveFileName();
    if (!path) return;
    // The user's own data directory is made when the first file goes into it; when it cannot
    // be made, the file cannot be opened and the dialogue says so.
    if (shellState.programDirectoryMadeOnFirstSave) pc::makeDirectory(shellState.programDirectory);
    // The settings go to a new file of their own beside the old one (beside the file a link
    // leads to), which has no name until it is complete and then takes the old one's place, so
    // a failed or killed save never leaves a damaged file, or any file, behind.
    const std::optional<std::string> target = fileBehindLinks(*path);
    pc::ReplacingFile file;
    if (!target || !mayReplace(*target) || !file.open(*target)) {
        showFileError(*path, kSavePrompt);
        return;
    }
    const std::string comment = askComment();
    if (!file.write(saveLines(comment)) || !file.putInPlace()) {
        showFileError(*path, kSavePrompt);
        return;
    }
    textGotoXY(4, 2);
    printWithPath("Menu Setup Saved to file '%s'", *path);
    textGotoXY(4, 4);
    pc::consoleWrite(kSavePrompt);
    waitKeyOrButton();
}

void restoreMenuSettings(int startUp) {
    std::string path;
    if (startUp != 0) {
        path = saveFilePath();
    } else {
        const std::optional<std::string> asked = askSaveFileName();
        if (!asked) return;
        path = *asked;
    }
    // A directory of that name is no save file: it cannot be read, as a file without read
    // permission cannot.
    std::error_code error;
    const bool isDirectory = std::filesystem::is_directory(path, error);
    errno = 0;
    File file(isDirectory ? nullptr : std::fopen(path.c_str(), "r"));
    if (file == nullptr) {
        const bool absent = !isDirectory && errno == ENOENT;
        if (startUp == 0) {
            showFileError(path, kRestorePrompt);
        } else if (!absent) {
            reportUnreadableAtStartUp(path);
        }
        return;
    }
    std::string comment;
    readSaveLine(file.get(), comment, path);
    std::string line;
    for (const SaveField& field : saveFields(menuSettings)) {
        readSaveLine(file.get(), line, path);
        std::visit(Overloaded{
                       [&line](int16_t* value) { *value = fittedValue<int16_t>(line); },
                       [&line](uint16_t* value) { *value = fittedValue<uint16_t>(line); },
                       [&line](double* value) { *value = finiteValue(line); },
                   },
                   field);
    }
    readPlaceLines(file.get(), menuSettings);
    file.reset();
    menuSettings.updateMode = 0;  // every restore returns to the system clock
    if (startUp != 0) return;
    textGotoXY(4, 2);
    printWithPath("Menu Setup Restored from file '%s'", path);
    textGotoXY(4, 3);
    pc::consolePrint("Comment: %s", comment.substr(0, kCommentShown).c_str());
    textGotoXY(4, 5);
    pc::consoleWrite(kRestorePrompt);
    waitKeyOrButton();
}
