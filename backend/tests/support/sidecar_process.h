// Runs the real varnok-sidecar binary for API tests: its own HOME (so its settings file and
// database live in a temporary directory), a free loopback port, extra environment as given.
// The process is killed when the object goes away.
#pragma once

#include <httplib.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace varnok::testing {

// A loopback port nobody listens on right now.
int free_port();

class SidecarProcess {
 public:
  // `env` entries override or add to the test's own environment; a value of "" unsets it.
  explicit SidecarProcess(std::map<std::string, std::string> env = {}, bool wait_ready = true);
  ~SidecarProcess();
  SidecarProcess(const SidecarProcess&) = delete;
  SidecarProcess& operator=(const SidecarProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& home() const { return home_.path(); }
  std::filesystem::path appdata() const;
  // A client preset with the right Host header.
  std::unique_ptr<httplib::Client> client() const;
  // Waits for exit; the exit status, or nothing on time-out.
  std::optional<int> wait_exit(int timeout_ms);
  // Everything the process wrote to stderr so far.
  std::string stderr_text() const;

 private:
  TempDir home_;
  int port_;
  pid_t pid_ = -1;
  std::filesystem::path stderr_file_;
  bool exited_ = false;
};

}  // namespace varnok::testing
