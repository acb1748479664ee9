// A page without shared memory has one thread. The few background jobs the game starts (an
// asynchronous check whose result is posted back to the main thread) run to their end where they
// are started, which is the order they would have had on an idle worker. Long-lived workers are
// switched off by the web runner's service options instead.
#include <pthread.h>

#include <cstdint>

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* arg) {
    static uintptr_t next = 1;
    *thread = reinterpret_cast<pthread_t>(next++);  // non-null: the thread can be detached or joined
    start(arg);
    return 0;
}

extern "C" int pthread_detach(pthread_t) { return 0; }

extern "C" int pthread_join(pthread_t, void** result) {
    if (result) *result = nullptr;
    return 0;
}
