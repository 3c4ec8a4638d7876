#include "platform/system.h"
#include "shell/main_loop.h"

int main(int argc, char** argv, char** environment) {
    if (!pc::powerOn()) return 1;
    runZentar(argc, argv, environment);
}
