#include "trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnok::desktop {

namespace {

// Taken during static initialisation, before main, so the figures include GTK and WebKit start-up.
const auto PROCESS_START = std::chrono::steady_clock::now();

bool read_enabled() {
  const char* value = std::getenv("VARNOK_SHELL_TRACE");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

bool trace_enabled() {
  static const bool enabled = read_enabled();
  return enabled;
}

void trace(std::string_view message) {
  if (!trace_enabled()) return;
  const auto elapsed =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - PROCESS_START);
  std::fprintf(stderr, "varnok-simulator: [%.1f ms] %.*s\n", elapsed.count(),
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

}  // namespace varnok::desktop
