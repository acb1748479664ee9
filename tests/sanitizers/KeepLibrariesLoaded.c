// Preloaded into the sanitised test run only. The GL driver that SDL's window loads is unloaded
// at exit, and LeakSanitizer, which looks afterwards, then takes everything the driver still held
// for leaks of unknown origin. Keeping every library loaded lets it see that memory as reachable.
#include <stddef.h>

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
