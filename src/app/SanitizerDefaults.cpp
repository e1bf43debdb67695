// Defaults for the AddressSanitizer builds (tests, fuzzing): compiled into every program of
// such a build, read by the sanitizer runtime before main. ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: the runtime of GCC up to 13 and LLVM up to 16 takes a dynamic TLS
// block whose start lies at a certain offset in its page for one with a pre-2.25 glibc header
// and reads the two words before it as that block's bounds. The GL driver's libraries are
// loaded at run time and use dynamic TLS, so now and then a block lands there by chance and
// the leak check at exit crashes ("Tracer caught signal 11", "LeakSanitizer has encountered a
// fatal error") after a run that did everything right. Leaks are still checked without it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SALON_ASAN 1
#endif

#ifdef SALON_ASAN
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif
