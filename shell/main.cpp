#include "platform/system.h"
#include "shell/main_loop.h"

int main(int argc, char** argv) {
    if (!pc::powerOn()) return 1;
    runZentar(argc, argv, pc::environmentStrings());
}
