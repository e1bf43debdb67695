// libcurl loaded when the game first uses it, on desktop Linux. libcurl brings some thirty
// libraries of its own (TLS, Kerberos, LDAP, SSH, ...); loaded with the program, the dynamic
// loader maps them and binds their symbols before the game starts, about 15 ms of every start,
// though the first transfer comes seconds later if at all. The game's code calls libcurl as
// usual: the few functions it uses are defined here and forward to the library, opened with
// dlopen on the first call. Without libcurl on the system every call fails the way libcurl
// reports failures (no handle, an error code), so the game plays on without its network.
// This file defines curl_easy_setopt and curl_easy_getinfo (when the library is loaded on
// demand), which curl's type-checking wrappers would otherwise turn into macros here.
#define CURL_DISABLE_TYPECHECK
#include "platform/CurlLibrary.h"

#include <curl/curl.h>

#include <string>

namespace platform {
namespace {

// 7.19.4 brought the protocol options without which a redirect could lead anywhere; 7.85 the
// lists of protocols by name that replace them.
constexpr unsigned kOldest = 0x071304;
constexpr unsigned kProtocolLists = 0x075500;

// 0 and "" for a library that says nothing of itself.
unsigned versionNumber() {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  return v ? v->version_num : 0;
}

std::string versionText() {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  if (!v) return {};
  return v->version ? v->version : "?";
}

bool checkVersion(std::string& error) {
  if (versionNumber() >= kOldest) return true;
  error = "libcurl " + versionText() +
          " is older than 7.19.4, so a transfer's protocols cannot be held";
  return false;
}

}  // namespace

std::string CurlLibrary::versionNote() {
  if (hasProtocolLists()) return {};
  return "libcurl " + versionText() +
         " is older than 7.85: the protocols a transfer may use are set with its older options";
}

bool CurlLibrary::hasProtocolLists() {
  return versionNumber() >= kProtocolLists;
}

}  // namespace platform

#ifdef SALON_CURL_ON_DEMAND

#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {

namespace {

struct Api {
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  void (*easyCleanup)(CURL*);
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  const char* (*easyStrerror)(CURLcode);
  CURLM* (*multiInit)();
  CURLMcode (*multiCleanup)(CURLM*);
  CURLMcode (*multiAddHandle)(CURLM*, CURL*);
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
  CURLMcode (*multiPerform)(CURLM*, int*);
  CURLMsg* (*multiInfoRead)(CURLM*, int*);
  CURLMcode (*multiPoll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multiWakeup)(CURLM*);
  curl_version_info_data* (*versionInfo)(CURLversion);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

struct Loaded {
  Api api{};
  bool ok = false;
  std::string error;
};

template <class F>
bool bind(void* lib, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out && error.empty()) error = std::string("libcurl has no ") + name;
  return out != nullptr;
}

const Loaded& loaded() {
  static Loaded state;
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept open for the life of the process, as a linked library would be.
    const char* chosen = std::getenv("SALON_LIBCURL");
    const std::string file = chosen && *chosen ? chosen : "libcurl.so.4";
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      state.error = why ? why : file + " cannot be loaded";
      return;
    }
    Api& a = state.api;
    std::string& e = state.error;
    state.ok = bind(lib, "curl_global_init", a.globalInit, e) &
               bind(lib, "curl_easy_init", a.easyInit, e) &
               bind(lib, "curl_easy_cleanup", a.easyCleanup, e) &
               bind(lib, "curl_easy_setopt", a.easySetopt, e) &
               bind(lib, "curl_easy_getinfo", a.easyGetinfo, e) &
               bind(lib, "curl_easy_strerror", a.easyStrerror, e) &
               bind(lib, "curl_multi_init", a.multiInit, e) &
               bind(lib, "curl_multi_cleanup", a.multiCleanup, e) &
               bind(lib, "curl_multi_add_handle", a.multiAddHandle, e) &
               bind(lib, "curl_multi_remove_handle", a.multiRemoveHandle, e) &
               bind(lib, "curl_multi_perform", a.multiPerform, e) &
               bind(lib, "curl_multi_info_read", a.multiInfoRead, e) &
               bind(lib, "curl_multi_poll", a.multiPoll, e) &
               bind(lib, "curl_multi_wakeup", a.multiWakeup, e) &
               bind(lib, "curl_version_info", a.versionInfo, e) &
               bind(lib, "curl_slist_append", a.slistAppend, e) &
               bind(lib, "curl_slist_free_all", a.slistFreeAll, e);
  });
  return state;
}

const Api* api() {
  const Loaded& l = loaded();
  return l.ok ? &l.api : nullptr;
}

}  // namespace

bool CurlLibrary::loaded() {
  void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return false;
  dlclose(lib);
  return true;
}

bool CurlLibrary::available(std::string& error) {
  const Loaded& l = platform::loaded();
  if (!l.ok) error = l.error;
  return l.ok && checkVersion(error);
}

}  // namespace platform

using platform::api;

extern "C" {

CURLcode curl_global_init(long flags) {
  const auto* a = api();
  return a ? a->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const auto* a = api();
  return a ? a->easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* handle) {
  // A handle exists only once the library is loaded.
  if (handle) api()->easyCleanup(handle);
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const auto* a = api();
  if (!a || !handle) return CURLE_BAD_FUNCTION_ARGUMENT;
  // The option's number says the type of its value (curl.h: CURLOPTTYPE_*).
  va_list args;
  va_start(args, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT)
    result = a->easySetopt(handle, option, va_arg(args, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT)
    result = a->easySetopt(handle, option, va_arg(args, void*));
  else if (option < CURLOPTTYPE_OFF_T)
    result = a->easySetopt(handle, option, va_arg(args, void (*)()));
  else if (option < CURLOPTTYPE_BLOB)
    result = a->easySetopt(handle, option, va_arg(args, curl_off_t));
  else
    result = a->easySetopt(handle, option, va_arg(args, void*));
  va_end(args);
  return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const auto* a = api();
  if (!a || !handle) return CURLE_BAD_FUNCTION_ARGUMENT;
  // Every kind of information is written through a pointer.
  va_list args;
  va_start(args, info);
  const CURLcode result = a->easyGetinfo(handle, info, va_arg(args, void*));
  va_end(args);
  return result;
}

const char* curl_easy_strerror(CURLcode code) {
  const auto* a = api();
  return a ? a->easyStrerror(code) : "libcurl is not available";
}

CURLM* curl_multi_init() {
  const auto* a = api();
  return a ? a->multiInit() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  return multi ? api()->multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  return multi ? api()->multiAddHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  return multi ? api()->multiRemoveHandle(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  return multi ? api()->multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  return multi ? api()->multiInfoRead(multi, queued) : nullptr;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int ms,
                          int* events) {
  return multi ? api()->multiPoll(multi, extra, count, ms, events) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
  return multi ? api()->multiWakeup(multi) : CURLM_BAD_HANDLE;
}

curl_version_info_data* curl_version_info(CURLversion age) {
  const auto* a = api();
  return a ? a->versionInfo(age) : nullptr;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const auto* a = api();
  return a ? a->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (list) api()->slistFreeAll(list);
}

}  // extern "C"

#else  // libcurl is linked with the program

namespace platform {

bool CurlLibrary::loaded() {
  return true;
}

bool CurlLibrary::available(std::string& error) {
  return checkVersion(error);
}

}  // namespace platform

#endif
