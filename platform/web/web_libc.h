// What the browser's C library (emscripten's musl) lacks of the Linux calls the printer port
// uses, given as Linux answers when a kernel does not offer them: the page runs no programs (a
// spawn fails with its own message), so closing a child's descriptors is nothing to do, and a
// rename that will not replace reports ENOSYS, after which the port renames in its portable way.
#pragma once

#include <errno.h>
#include <spawn.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1

inline int renameat2(int, const char*, int, const char*, unsigned int) {
    errno = ENOSYS;
    return -1;
}
#endif

inline int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t*, int) {
    return 0;
}
