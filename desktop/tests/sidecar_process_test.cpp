/*
 * Tests the backend-process helpers by writing a small shell script under the backend's name into
 * a per-test folder and starting it with spawn_sidecar. wait_for_exit turns the main context while
 * it waits, which is what runs the output drains spawn_sidecar starts; without those turns the
 * chatty-child test would stall. The cases check inherited environment and working directory,
 * draining, the forced kill and empty slot after SidecarProcess::kill, a kill after a natural
 * exit, spawn errors, and where resolve_sidecar looks.
 */
#include "sidecar_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace varnok::desktop {
namespace {

namespace fs = std::filesystem;

// A throw-away folder holding a stand-in for the backend program (a shell script).
class FakeSidecar : public ::testing::Test {
 protected:
  // The test name keeps tests apart within a run and the process id keeps concurrent runs apart.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("varnok-sidecar-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // owner_all grants read, write and execute to the owner only, enough for the spawn to run the
  // script through its #! line.
  fs::path write_program(const std::string& body) {
    const auto program = folder_ / SIDECAR_NAME;
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
  }

  fs::path file(const std::string& name) const { return folder_ / name; }

  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

struct WaitState {
  bool done = false;
};

// Runs the main context (where the output is drained) until the child ends or the time is up.
bool wait_for_exit(GSubprocess* child, std::chrono::seconds limit) {
  WaitState state;
  // The callback captures nothing, so it converts to a plain C callback; state reaches it through
  // the user-data pointer and outlives it because this function never returns before done is set.
  g_subprocess_wait_async(
      child, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        g_subprocess_wait_finish(G_SUBPROCESS(source), result, nullptr);
        static_cast<WaitState*>(data)->done = true;
      },
      &state);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Non-blocking iterations with a 1 ms pause let the loop check the deadline; a blocking
  // iteration could wait indefinitely on a stalled child.
  while (!state.done && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  // On timeout the child is killed and the loop blocks until the wait callback has fired, so the
  // callback never writes to state after this frame is gone.
  if (!state.done) {
    g_subprocess_force_exit(child);
    while (!state.done) g_main_context_iteration(nullptr, TRUE);
    return false;
  }
  return true;
}

TEST_F(FakeSidecar, StartsWithoutArgumentsInTheShellsEnvironmentAndFolder) {
  ::setenv("VARNOK_SHELL_TEST_MARK", "inherited-42", 1);
  const auto record = file("record.txt");
  // $# counts the arguments and pwd -P resolves links; canonical on the test side does the same,
  // so both sides compare real paths.
  const auto program = write_program(
      "{ echo \"args=$#\"; echo \"mark=$VARNOK_SHELL_TEST_MARK\"; "
      "echo \"cwd=$(pwd -P)\"; } > '" +
      record.string() + "'");
  const auto child = spawn_sidecar(program);
  ASSERT_TRUE(wait_for_exit(child.get(), std::chrono::seconds(10)));
  EXPECT_EQ(g_subprocess_get_exit_status(child.get()), 0);
  EXPECT_EQ(read(record),
            "args=0\nmark=inherited-42\ncwd=" + fs::canonical(fs::current_path()).string() + "\n");
  ::unsetenv("VARNOK_SHELL_TEST_MARK");
}

TEST_F(FakeSidecar, OutputIsDrainedSoAChattyChildNeverStalls) {
  // 4 MiB on each stream is far beyond a pipe's capacity: an undrained child would block forever.
  const auto program =
      write_program("head -c 4194304 /dev/zero; head -c 4194304 /dev/zero >&2; echo finished > '" +
                    file("finished").string() + "'");
  const auto child = spawn_sidecar(program);
  ASSERT_TRUE(wait_for_exit(child.get(), std::chrono::seconds(20)))
      << "child stalled on its output";
  EXPECT_EQ(g_subprocess_get_exit_status(child.get()), 0);
  EXPECT_TRUE(fs::exists(file("finished")));
}

TEST_F(FakeSidecar, KillForceEndsTheChildOnceAndLeavesTheSlotEmpty) {
  // trap: a graceful request (SIGTERM) would be ignored, so only a forced kill ends this child.
  const auto program = write_program("trap '' TERM; while :; do sleep 1; done");
  auto child = spawn_sidecar(program);
  // A second reference lets the test inspect the exit after store has handed the child to the slot
  // and kill has released it.
  GObjectPtr<GSubprocess> observer = take_ref(child.get());

  SidecarProcess sidecar;
  EXPECT_FALSE(sidecar.holding());
  sidecar.store(std::move(child));
  EXPECT_TRUE(sidecar.holding());

  sidecar.kill();
  EXPECT_FALSE(sidecar.holding());
  ASSERT_TRUE(wait_for_exit(observer.get(), std::chrono::seconds(5)));
  // Ending by signal, and by SIGKILL in particular, shows the child was force-ended even though it
  // ignores SIGTERM.
  ASSERT_TRUE(g_subprocess_get_if_signaled(observer.get()));
  EXPECT_EQ(g_subprocess_get_term_sig(observer.get()), SIGKILL);

  sidecar.kill();  // the exit event after the window's destruction finds nothing
  EXPECT_FALSE(sidecar.holding());
}

// The child has already exited with status 3; kill must still empty the slot and leave that status
// as it was.
TEST_F(FakeSidecar, KillingAChildThatAlreadyExitedIsHarmless) {
  auto child = spawn_sidecar(write_program("exit 3"));
  GObjectPtr<GSubprocess> observer = take_ref(child.get());
  ASSERT_TRUE(wait_for_exit(observer.get(), std::chrono::seconds(10)));

  SidecarProcess sidecar;
  sidecar.store(std::move(child));
  sidecar.kill();
  EXPECT_FALSE(sidecar.holding());
  EXPECT_EQ(g_subprocess_get_exit_status(observer.get()), 3);
}

TEST_F(FakeSidecar, SpawnFailuresCarryTheSystemsReason) {
  try {
    spawn_sidecar(file("absent") / SIDECAR_NAME);
    FAIL() << "spawning a missing program succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
        << error.what();
  }
  const auto program = write_program("exit 0");
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
  // Without any execute bit even root cannot run it.
  EXPECT_THROW(spawn_sidecar(program), std::runtime_error);
}

// Compared against the test binary's own location, read through the same /proc/self/exe link
// resolve_sidecar uses.
TEST(ResolveSidecar, NamesTheProgramBesideTheRunningExecutable) {
  const auto resolved = resolve_sidecar();
  EXPECT_EQ(resolved.filename(), SIDECAR_NAME);
  EXPECT_EQ(resolved.parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace varnok::desktop
