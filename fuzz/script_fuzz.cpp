// The script language's door: the input as a script, parsed as ZENTAR_SCRIPT's file is. It is
// parsed only: a script names files to write, which a fuzzer's inputs must not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script = pc::detail::loadScript(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
    // A script is either taken or refused with the line and what is wrong with it.
    if (script == nullptr && error.rfind("fuzz line ", 0) != 0) __builtin_trap();
    return 0;
}
