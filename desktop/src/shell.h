// The desktop shell: one window "Varnok Simulator" showing the compiled-in interface, and the
// backend child process started beside it and killed when the window is destroyed or the
// application exits.
#pragma once

namespace varnok::desktop {

// Builds and runs the application on the calling (main) thread. Returns the process exit status
// once the event loop has ended: 0 after a normal close or quit, 1 when the application cannot be
// built (then "error while building Varnok Simulator: …" is on standard error).
int run(int argc, char** argv);

}  // namespace varnok::desktop
