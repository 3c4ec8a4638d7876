#include "shell/catalogue_loading.h"

#include <fstream>
#include <new>

#include "catalog/comet_file.h"
#include "catalog/star_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"
#include "shell/shell.h"
#include "tables/formatting.h"

namespace {

constexpr unsigned kLoadingPauseMilliseconds = 3000;

// The lines the loader writes under the title: centred at maxX / 2 in the stroked font at 9/16.
enum class ProgressLine { notFound, reading, comets, objects };

void drawProgress(ProgressLine line, const std::string& text) {
    const int cgaShift = screenInfo.driver == pc::kCgaDriver ? 15 : 0;
    const int upper = (screenInfo.maxY / 3) * 2 - cgaShift;
    const int lower = (screenInfo.maxY / 4) * 3 - 15 - cgaShift;
    int y = upper;
    int vertical = pc::kTopText;
    int colour = 10;
    switch (line) {
        case ProgressLine::notFound:
            colour = 12;
            break;
        case ProgressLine::reading:
            y = upper - 5;
            colour = 11;
            break;
        case ProgressLine::comets:
            y = upper - 10;
            vertical = pc::kBottomText;
            break;
        case ProgressLine::objects:
            y = lower;
            break;
    }
    drawText(screenInfo.maxX / 2, y, text, pc::kCentreText, vertical, pc::kTriplexFont,
             pc::kHorizontalText, 9, 16, colour);
}

void pauseUnlessSkipped(int16_t skipStartupPauses) {
    if (skipStartupPauses == 0) pc::delay(kLoadingPauseMilliseconds);
}

}  // namespace

CometRecord* loadComets(const std::string& path) {
    shellState.cometsLoaded = 0;
    std::ifstream file(path);
    if (!file) return nullptr;
    const CometFile comets = readCometFile(file);
    if (comets.eccentricityTooLarge) {
        file.close();
        leaveGraphics();
        pc::printOut("%s", comets.offendingLine.c_str());
        pc::printOut("Eccentricity must be less 1.0\n");
        pc::terminate(255);
    }
    shellState.cometsLoaded = comets.loaded;
    return comets.first;
}

SkyObject* loadCatalogues(const std::string& cometFilePath, const std::string& starFilePath,
                          int16_t& starsLoaded, int16_t skipStartupPauses,
                          double starMagnitudeLimit, int16_t starCountLimit) {
    shellState.cometList = loadComets(cometFilePath);
    shellState.brightestStar = kNoBrightestMagnitude;
    shellState.dimmestStar = kNoDimmestMagnitude;
    starsLoaded = 0;

    std::ifstream file(starFilePath, std::ios::binary);
    if (!file) {
        drawProgress(ProgressLine::notFound, "STARFILE. not found");
        beep(5);
        pauseUnlessSkipped(skipStartupPauses);
        // The empty list's head node; without memory for it, one kept for that case serves.
        static SkyObject headWhenMemoryIsOut;
        SkyObject* head = new (std::nothrow) SkyObject;
        return head != nullptr ? head : &headWhenMemoryIsOut;
    }

    const float revision = readStarFileRevision(file);
    if (!isReadableStarFileRevision(revision)) {
        file.close();
        leaveGraphics();
        pc::printErr("%s NOT compatible with this version\n", starFilePath.c_str());
        pc::printErr("Your version:%1.2f  You need:%1.2f\n", static_cast<double>(revision),
                     kOldestStarFileRevision);
        exitProgram(-999);
    }

    if (starMagnitudeLimit == kNoMagnitudeLimit) {
        drawProgress(ProgressLine::reading,
                     formatted("Reading STARFILE. (Rev %1.1f)", static_cast<double>(revision)));
    } else {
        drawProgress(ProgressLine::reading,
                     formatted("Reading STARFILE. > %1.2lf (Rev %1.1f)", starMagnitudeLimit,
                               static_cast<double>(revision)));
    }
    drawProgress(ProgressLine::comets, formatted("%d Comets Loaded", shellState.cometsLoaded));

    const StarList stars = readStarRecords(file, starMagnitudeLimit, starCountLimit);
    file.close();
    if (stars.outOfMemory) beep(3);
    starsLoaded = stars.loaded;
    shellState.brightestStar = stars.brightest;
    shellState.dimmestStar = stars.dimmest;

    drawProgress(ProgressLine::objects, formatted("%d Objects Loaded", starsLoaded));
    pauseUnlessSkipped(skipStartupPauses);
    return stars.head;
}
