#include "screen/math_errors.h"

#include <cstring>
#include <numbers>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "screen/text_console.h"

int handleMathError(pc::MathErrorReport& report) {
    if (std::strcmp(report.name, "acos") == 0) {
        if (report.arg1 <= -1.0) {
            report.result = std::numbers::pi;
            return 1;
        }
        if (report.arg1 > 1.0) {
            report.result = 0.0;
            return 1;
        }
    }
    textGotoXY(1, 10);
    pc::printOut("\n ZENTAR has encountered an internal Math error.\n");
    pc::printOut(" If problem is reproducable, please send me the details.\n");
    pc::printOut("\n\nPress a key\n");
    pc::readKey();
    textCursor(1);
    return 0;
}

void installMathErrorHandler() {
    coprocessorType = pc::coprocessorType();
    pc::setMathErrorHook(handleMathError);
}
