#include <errno.h>
#include <spawn.h>
#include <sys/stat.h>

// The browser runs no other program: a print to a command, or to the spooler, fails with the
// system's own reason, which the printer port reports as it reports any failed command.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}

// The browser's C library starts with a file creation mask that takes every permission from a
// new file, so that a file the program makes and then opens again (a print written under a
// temporary name) could not be written. Before anything else runs, the mask becomes the usual
// one: files readable by all, writable by their owner.
__attribute__((constructor(101))) static void setUsualFileCreationMask() {
    umask(022);
}
