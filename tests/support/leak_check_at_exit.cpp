// The leak checker runs at the process's exit, after every other exit handler, and reads the
// stacks and thread-local blocks of every thread it stops. Threads that Qt ends as a test program
// closes (its thread pools, waited for in the application's and the pools' destructors) are then
// still on their way out: Qt's wait returns once a thread has said it finished, before the thread
// has freed its thread-local blocks and left. A checker that stops such a thread half-way reads
// blocks being freed and dies ("Tracer caught signal 11"), failing a test that passed, at random
// and more often the busier the machine. So the last handler before the checker waits for the
// threads that are leaving to be gone.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLIX_TEST_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUELLIX_TEST_LEAK_CHECK 1
#endif

#ifdef QUELLIX_TEST_LEAK_CHECK

#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/test_waits.h"

namespace LeakCheckAtExit {
namespace {

int threadsOfThisProcess() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

// Until the number of threads has held for 20 ms, at most the tests' wait limit: a busy machine
// may take its time to let a leaving thread go.
void waitForLeavingThreads() {
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(TestWaits::limitMs);
    int last = threadsOfThisProcess();
    int unchanged = 0;
    while (last > 0 && unchanged < 10 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const int now = threadsOfThisProcess();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
}

// Made as the library loads, after the sanitizer's runtime has set its own exit check and before
// anything Qt sets: exit handlers run in the reverse order, so this one runs after Qt's and right
// before the check.
[[maybe_unused]] const bool registered = std::atexit(waitForLeavingThreads) == 0;

}  // namespace
}  // namespace LeakCheckAtExit

#endif
