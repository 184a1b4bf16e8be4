// Diagnostic trace of the shell, written to standard error only when VARNOK_SHELL_TRACE=1: what the
// asset scheme served, which page resources loaded with which HTTP status, and how long start-up
// took. Used to measure start-up and by the window test to see the page reach the backend.
//
// Thread-safety: call from the main thread only.
#pragma once

#include <string_view>

namespace varnok::desktop {

bool trace_enabled();

// Writes "varnok-simulator: [<ms since process start> ms] <message>" when tracing is on.
void trace(std::string_view message);

}  // namespace varnok::desktop
