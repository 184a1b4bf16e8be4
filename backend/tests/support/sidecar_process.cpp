/*
 * Runs the sidecar binary as a child process for API tests and manages its life. The constructor
 * picks a free loopback port and builds the child's environment from the test's own, with HOME
 * pointed at a temporary directory. It then forks and execs the binary with stderr sent to a file
 * in that directory, and polls the scenario list until the child answers. wait_exit reaps the
 * child and records that it is gone, so the destructor kills only a process that has not been
 * reaped. stderr_text reads the captured file at any time.
 */
#include "support/sidecar_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace varnok::testing {

// Binding to port 0 makes the kernel pick an unused loopback port, which getsockname reads back.
// The socket is closed before returning, so the sidecar can bind the port itself.
int free_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

SidecarProcess::SidecarProcess(std::map<std::string, std::string> env, bool wait_ready)
    : port_(free_port()) {
  std::map<std::string, std::string> merged;
  // Copies the parent environment, splitting each entry at the first '=' so that values may
  // themselves contain '='.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv = *e;
    const auto eq = kv.find('=');
    if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  // HOME points at the temporary directory, so appdata() and the database land there.
  merged["HOME"] = home_.path().string();
  merged["VARNOK_PORT"] = std::to_string(port_);
  // Never reach real model services from tests unless a test points somewhere on purpose.
  merged.erase("ANTHROPIC_API_KEY");
  // Variables inherited from the developer's shell are dropped so that every run starts from the
  // same settings; a test can still pass them back in through env.
  merged.erase("VARNOK_ACCESS_KEY");
  merged.erase("VARNOK_DB_PATH");
  merged.erase("VARNOK_STATIC_DIR");
  // A scenario directory already set in the environment is kept; otherwise the fixture scenarios
  // are used.
  if (!merged.contains("VARNOK_SCENARIO_DIR")) {
    merged["VARNOK_SCENARIO_DIR"] = std::string(VARNOK_TEST_FIXTURES) + "/scenarios";
  }
  for (auto& [k, v] : env) {
    // An empty value means unset, so a test can remove a variable it would otherwise inherit.
    if (v.empty()) {
      merged.erase(k);
    } else {
      merged[k] = v;
    }
  }
  // envp points into storage, so storage must stay alive and unchanged until execve uses it in the
  // child.
  std::vector<std::string> storage;
  for (auto& [k, v] : merged) storage.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : storage) envp.push_back(s.data());
  envp.push_back(nullptr);

  stderr_file_ = home_.path() / "sidecar.stderr";
  pid_ = ::fork();
  if (pid_ == 0) {
    // In the child, stderr goes to a truncated file in the temporary HOME and stdout is discarded.
    const int err = ::open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, 2);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    char* argv[] = {const_cast<char*>(VARNOK_SIDECAR_BIN), nullptr};
    ::execve(VARNOK_SIDECAR_BIN, argv, envp.data());
    ::_exit(127);
  }
  if (!wait_ready) return;
  auto cli = client();
  // Each connection attempt times out after 200 ms.
  cli->set_connection_timeout(0, 200000);
  // Polls up to 200 times with 25 ms sleeps. Any response counts as ready, whatever its status.
  // The 5 s in the error is 200 × 25 ms of sleep, not counting the time spent in requests.
  for (int i = 0; i < 200; ++i) {
    if (auto r = cli->Get("/api/scenarios"); r) return;
    // wait_exit(0) checks once without blocking, so a child that died at start-up is reported with
    // its stderr instead of waiting out every poll.
    if (wait_exit(0)) {
      throw std::runtime_error("sidecar exited during start-up: " + stderr_text());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  throw std::runtime_error("sidecar did not answer within 5 s");
}

SidecarProcess::~SidecarProcess() {
  // SIGKILL followed by waitpid leaves no zombie; this is skipped when wait_exit has already
  // reaped the child.
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::filesystem::path SidecarProcess::appdata() const {
  return home_.path() / "Library" / "Application Support" / "Varnok Simulator";
}

std::unique_ptr<httplib::Client> SidecarProcess::client() const {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
  c->set_read_timeout(30, 0);
  return c;
}

std::optional<int> SidecarProcess::wait_exit(int timeout_ms) {
  // After the child has been reaped, later calls return 0 rather than the real status.
  if (exited_) return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // A death by signal is reported as 128 plus the signal number, so SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string SidecarProcess::stderr_text() const {
  std::ifstream in(stderr_file_);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace varnok::testing
