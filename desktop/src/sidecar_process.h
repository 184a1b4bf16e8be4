// The backend child process: finding varnok-sidecar beside the shell, starting it, and the one
// piece of state the shell keeps about it.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <mutex>
#include <optional>

#include "gobject_ptr.h"

namespace varnok::desktop {

inline constexpr const char* SIDECAR_NAME = "varnok-sidecar";

// Holds the running backend child, if any. The slot goes empty → holding (after the spawn) → empty
// (after the first kill) and never back: the backend is started once per run and never restarted.
//
// Thread-safety: every method may be called from any thread; the mutex makes taking the child
// atomic, so of two concurrent kill() calls exactly one finds it. (A std::mutex cannot be poisoned,
// so there is no poisoned state to handle.)
class SidecarProcess {
 public:
  // Puts a child into the slot. A child already there is released, not killed.
  void store(GObjectPtr<GSubprocess> child);

  // Takes the child out of the slot and force-kills it (SIGKILL, no graceful request). Does nothing
  // when the slot is empty; a child that already exited on its own is not an error.
  void kill();

  // Whether the slot holds a child.
  bool holding() const;

 private:
  mutable std::mutex mutex_;
  std::optional<GObjectPtr<GSubprocess>> child_;
};

// The path of varnok-sidecar in the folder that holds the running executable.
// Throws std::runtime_error if that folder cannot be determined. Whether the file exists is left
// for the spawn to find out.
std::filesystem::path resolve_sidecar();

// Starts `program` with no arguments, the shell's own environment and working directory, and pipes
// for its standard input, output and error. Nothing is written to its input; its output and error
// are read and dropped on the calling thread's main context until they close, so the child can
// never stall on a full pipe even though nobody looks at what it writes. Throws std::runtime_error
// with the system's message if the program cannot be started.
GObjectPtr<GSubprocess> spawn_sidecar(const std::filesystem::path& program);

}  // namespace varnok::desktop
