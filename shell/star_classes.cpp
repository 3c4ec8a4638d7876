#include "shell/star_classes.h"

#include "platform/console.h"
#include "screen/text_console.h"

void classifyStars(SkyObject* list, double cutoff1, double cutoff2, double cutoff3,
                   int16_t displayStars) {
    textGotoXY(35, 12);
    pc::consoleWrite(" Standyby ...");
    if (list == nullptr) return;
    for (SkyObject* star = list->next; star != nullptr; star = star->next) {
        star->screenX = -1;
        const float m = star->magnitude;
        if (displayStars == 0) {
            star->displayClass = kBlackOff;
        } else if (m < cutoff1) {
            star->displayClass = kBrightLarge;
        } else if (m < cutoff2) {
            star->displayClass = kMediumMedium;
        } else if (m < cutoff3) {
            star->displayClass = kDimSmall;
        } else {
            star->displayClass = kBlackOff;
        }
    }
}
