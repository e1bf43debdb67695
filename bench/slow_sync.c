/* A preloaded shim that makes every fsync and fdatasync of a process take SLOW_SYNC_MS more
 * milliseconds (default 50), as a sync can on phone flash, and counts them by thread: at exit
 * it prints how many the main thread made and how many other threads did.
 *
 *   cc -shared -fPIC -O2 -o slow_sync.so bench/slow_sync.c -ldl
 *   LD_PRELOAD=./slow_sync.so build/release/salon --headless ...
 *
 * bench/slow_sync_bench.sh builds it and runs the game and the store bench under it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static atomic_int onMain, onOthers;

static void slowDown(void) {
  const char* ms = getenv("SLOW_SYNC_MS");
  long delay = ms ? atol(ms) : 50;
  struct timespec t = {delay / 1000, (delay % 1000) * 1000000L};
  if ((pid_t)syscall(SYS_gettid) == getpid())
    atomic_fetch_add(&onMain, 1);
  else
    atomic_fetch_add(&onOthers, 1);
  nanosleep(&t, NULL);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  slowDown();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  slowDown();
  return real(fd);
}

__attribute__((destructor)) static void report(void) {
  fprintf(stderr, "slow_sync: %d sync(s) on the main thread, %d on other threads\n",
          atomic_load(&onMain), atomic_load(&onOthers));
}
