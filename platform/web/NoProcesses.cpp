// A page cannot start programs. The desktop's notification presenter, which would, is switched off
// in the browser, but its launcher is still linked in.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
