#include "sidecar_process.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace varnok::desktop {

namespace {

// One pipe being emptied: the stream and the buffer each read lands in (and is forgotten).
struct Drain {
  GObjectPtr<GInputStream> stream;
  std::array<char, 64 * 1024> buffer{};
};

void drain_next(std::unique_ptr<Drain> drain);

void on_drained(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Drain> drain(static_cast<Drain*>(data));
  GError* raw_error = nullptr;
  const gssize read = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &raw_error);
  const GErrorPtr error(raw_error);
  // End of file or a broken pipe: the child is gone and the drain ends with it.
  if (read > 0) drain_next(std::move(drain));
}

void drain_next(std::unique_ptr<Drain> drain) {
  auto* pending = drain.release();  // owned by the read until on_drained takes it back
  g_input_stream_read_async(pending->stream.get(), pending->buffer.data(), pending->buffer.size(),
                            G_PRIORITY_DEFAULT, nullptr, on_drained, pending);
}

void start_drain(GInputStream* stream) {
  if (stream == nullptr) return;
  auto drain = std::make_unique<Drain>();
  drain->stream = take_ref(stream);  // outlives the child handle, which may be released first
  drain_next(std::move(drain));
}

}  // namespace

void SidecarProcess::store(GObjectPtr<GSubprocess> child) {
  const std::lock_guard lock(mutex_);
  child_ = std::move(child);
}

void SidecarProcess::kill() {
  const std::lock_guard lock(mutex_);
  auto child = std::exchange(child_, std::nullopt);
  // force_exit on a child that has already exited does nothing, which is exactly the wanted
  // outcome.
  if (child) g_subprocess_force_exit(child->get());
}

bool SidecarProcess::holding() const {
  const std::lock_guard lock(mutex_);
  return child_.has_value();
}

std::filesystem::path resolve_sidecar() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    throw std::runtime_error("cannot determine the shell's own executable: " + error.message());
  }
  if (!executable.has_parent_path()) {
    throw std::runtime_error("the shell's executable " + executable.string() + " has no folder");
  }
  return executable.parent_path() / SIDECAR_NAME;
}

GObjectPtr<GSubprocess> spawn_sidecar(const std::filesystem::path& program) {
  const std::string path = program.string();
  const std::array<const gchar*, 2> argv{path.c_str(), nullptr};
  const auto flags =
      static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                    G_SUBPROCESS_FLAGS_STDERR_PIPE);
  GError* raw_error = nullptr;
  GObjectPtr<GSubprocess> child(g_subprocess_newv(argv.data(), flags, &raw_error));
  const GErrorPtr error(raw_error);
  if (!child) throw std::runtime_error(error ? error->message : "unknown error");
  start_drain(g_subprocess_get_stdout_pipe(child.get()));
  start_drain(g_subprocess_get_stderr_pipe(child.get()));
  return child;
}

}  // namespace varnok::desktop
