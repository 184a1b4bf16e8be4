// The HTTP frame over real loopback HTTP: host check, access gate, cross-origin policy, error
// shapes, static mount, start-up and the parent-death watchdog.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "records/record.h"
#include "support/sidecar_process.h"

namespace varnok {
namespace {

using records::Json;
using testing::SidecarProcess;

// Parses the body as JSON. The result must hold a response, and a body that is not JSON throws.
Json body_of(const httplib::Result& r) { return Json::parse(r->body); }

// Running and not a zombie (an exited orphan stays a zombie until its new parent reaps it).
bool alive(pid_t pid) {
  // Reads the process's State line from /proc, for example "State:\tS (sleeping)". A Z anywhere on
  // that line, as in "State:\tZ (zombie)", counts as exited.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("State:")) return line.find('Z') == std::string::npos;
  }
  // No State line means not alive, and that includes a file that cannot be opened because the
  // process is gone.
  return false;
}

TEST(Frame, UnknownApiPathIs404AndForeignHostIs403) {
  SidecarProcess sc;
  auto c = sc.client();
  // An unknown path under /api answers 404 with a JSON body holding a detail member.
  auto r = c->Get("/api/nothing-here");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  EXPECT_TRUE(body_of(r).contains("detail"));

  // A Host header naming another domain is refused with 403 instead of the scenario list, even
  // with the right port.
  httplib::Headers evil{{"Host", "attacker.example:8471"}};
  r = c->Get("/api/scenarios", evil);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 403);
  EXPECT_EQ(body_of(r)["detail"], "Host not allowed");
  // The same request named as localhost with the sidecar's port succeeds, so the check looks at
  // the host name and port.
  r = c->Get("/api/scenarios", {{"Host", "localhost:" + std::to_string(sc.port())}});
  EXPECT_EQ(r->status, 200);
}

TEST(Frame, AccessGate) {
  testing::TempDir dist;
  std::ofstream(dist.path() / "index.html") << "<html>ui</html>";
  SidecarProcess sc({{"VARNOK_ACCESS_KEY", "s3cret-key"}, {"VARNOK_STATIC_DIR", dist.path().string()}},
                    false);
  auto c = sc.client();
  // Polls up to 200 times at 25 ms, about five seconds, until the server answers GET / at all.
  for (int i = 0; i < 200 && !c->Get("/"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));

  // Only an exact match passes. A one-character change, a longer key with the right prefix, a
  // shorter prefix, an empty value and a missing header are all refused.
  const std::pair<std::optional<std::string>, int> cases[] = {
      {std::nullopt, 401}, {"s3cret-kez", 401}, {"s3cret-key-and-more", 401},
      {"s3cret", 401},     {"", 401},           {"s3cret-key", 200}};
  for (const auto& [key, status] : cases) {
    httplib::Headers h;
    if (key) h.emplace("X-Varnok-Key", *key);
    auto r = c->Get("/api/scenarios", h);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status) << key.value_or("(none)");
    if (status == 401) {
      EXPECT_EQ(body_of(r)["detail"], "Access key required");
    }
  }
  // Any method: the gate runs before the handler and before body checks.
  auto r = c->Post("/api/games", "not json", "text/plain");
  EXPECT_EQ(r->status, 401);
  // The interface's own files need no key.
  r = c->Get("/");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "<html>ui</html>");
}

TEST(Frame, CrossOriginPolicy) {
  SidecarProcess sc(std::map<std::string, std::string>{{"VARNOK_ACCESS_KEY", "k"}});
  auto c = sc.client();
  const httplib::Headers preflight_dev{{"Origin", "http://localhost:5173"},
                                       {"Access-Control-Request-Method", "POST"},
                                       {"Access-Control-Request-Headers", "x-varnok-key,content-type"}};
  // A pre-flight carries no key yet gets 200. The answer echoes the allowed origin and the
  // requested headers, and never allows credentials.
  auto r = c->Options("/api/games", preflight_dev);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200) << "pre-flights are answered without the key";
  EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "http://localhost:5173");
  EXPECT_EQ(r->get_header_value("Access-Control-Allow-Headers"), "x-varnok-key,content-type");
  EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials"));
  // Every answer names the origin exactly once: browsers refuse an answer that names it twice.
  const auto named_once = [](const httplib::Result& res) {
    return res->get_header_value_count("Access-Control-Allow-Origin") == 1 &&
           res->get_header_value_count("Vary") == 1;
  };
  EXPECT_TRUE(named_once(r)) << "pre-flight";

  // An origin outside the allowed set gets no Access-Control-Allow-Origin header in the pre-flight
  // answer.
  r = c->Options("/api/games", {{"Origin", "https://evil.example"},
                                {"Access-Control-Request-Method", "POST"}});
  EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));

  // These three origins are allowed. Without a key they get 401, yet each answer still names its
  // origin, so the browser can read the refusal.
  for (const char* origin : {"varnok://localhost", "http://varnok.localhost", "http://127.0.0.1:5173"}) {
    r = c->Get("/api/scenarios", {{"Origin", origin}});
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), origin) << "even on refusals";
    EXPECT_TRUE(named_once(r)) << origin;
  }
  // With the key, success, handler refusals, unknown routes and validation failures each name the
  // origin exactly once.
  const httplib::Headers desktop{{"Origin", "varnok://localhost"}, {"X-Varnok-Key", "k"}};
  r = c->Post("/api/games", desktop, R"({"scenario_id":"alpha"})", "application/json");
  EXPECT_EQ(r->status, 200);
  EXPECT_TRUE(named_once(r)) << "answer to a POST";
  r = c->Post("/api/games", desktop, R"({"scenario_id":"nowhere"})", "application/json");
  EXPECT_EQ(r->status, 404);
  EXPECT_TRUE(named_once(r)) << "refusal from a handler";
  r = c->Get("/api/no-such-route", desktop);
  EXPECT_EQ(r->status, 404);
  EXPECT_TRUE(named_once(r)) << "unknown route";
  r = c->Post("/api/games", desktop, R"({"scenario_id":1})", "application/json");
  EXPECT_EQ(r->status, 422);
  EXPECT_TRUE(named_once(r)) << "validation refusal";
  // localhost on port 3000 is outside the allowed set. The key still gets 200, but the answer
  // names no origin.
  r = c->Get("/api/scenarios", {{"Origin", "http://localhost:3000"}, {"X-Varnok-Key", "k"}});
  EXPECT_EQ(r->status, 200);
  EXPECT_FALSE(r->has_header("Access-Control-Allow-Origin"));
}

TEST(Frame, BodiesMustBeJsonAndFitTheirRecord) {
  SidecarProcess sc;
  auto c = sc.client();
  auto r = c->Post("/api/games", R"({"scenario_id":"alpha"})", "text/plain");
  // The media type alone decides here: the body is valid JSON for this route, yet text/plain gets
  // 415.
  EXPECT_EQ(r->status, 415);
  EXPECT_EQ(body_of(r)["detail"], "Content-Type must be application/json");

  // Four malformed bodies, each mapped to one error type: unparseable text, an array instead of an
  // object, an object without scenario_id, and a number where a string is expected.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "json_invalid"}, {"[]", "model_type"}, {"{}", "missing"}, {R"({"scenario_id":5})", "string_type"}};
  for (const auto& [body, type] : cases) {
    r = c->Post("/api/games", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422) << body;
    // Validation errors come as a non-empty array whose first entry has a type and a loc path
    // starting at body.
    const Json d = body_of(r)["detail"];
    ASSERT_TRUE(d.is_array() && !d.empty()) << r->body;
    EXPECT_EQ(d[0]["type"], type) << body;
    EXPECT_EQ(d[0]["loc"][0], "body");
  }
  // An empty body with a JSON media type is a validation error, not an empty request.
  r = c->Post("/api/games", "", "application/json");
  EXPECT_EQ(r->status, 422) << "a required body may not be empty";
}

TEST(Frame, StaticMountStaysInsideItsDirectory) {
  testing::TempDir root;
  const auto dist = root.path() / "dist";
  std::filesystem::create_directories(dist / "assets");
  std::ofstream(dist / "index.html") << "index";
  std::ofstream(dist / "assets" / "app.js") << "js";
  std::ofstream(root.path() / "secret.txt") << "secret";
  // A symlink inside the mounted directory that points at a file outside it must not be served.
  std::filesystem::create_symlink(root.path() / "secret.txt", dist / "leak.txt");
  SidecarProcess sc(std::map<std::string, std::string>{{"VARNOK_STATIC_DIR", dist.string()}});
  auto c = sc.client();
  auto r = c->Get("/assets/app.js");
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  r = c->Get("/assets/");
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(c->Get("/")->body, "index");
  // Plain and percent-encoded parent references, the outward symlink, a missing file and an
  // unknown API path all answer 404 without the outside file's content.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/assets/..%2f..%2fsecret.txt",
                           "/leak.txt", "/missing.js", "/api/unknown"}) {
    r = c->Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
    EXPECT_EQ(r->body.find("secret\n"), std::string::npos);
    EXPECT_NE(r->body, "secret") << path;
  }
}

TEST(Startup, SettingsFileAndDatabaseLocation) {
  testing::TempDir home;
  // With HOME redirected, the sidecar is expected to find its data directory at this path under
  // it.
  const auto appdata = home.path() / "Library" / "Application Support" / "Varnok Simulator";
  std::filesystem::create_directories(appdata);
  std::ofstream(appdata / ".env") << "VARNOK_ACCESS_KEY=from-file\n";
  SidecarProcess sc({{"HOME", home.path().string()}}, false);
  auto c = sc.client();
  auto r = c->Get("/api/scenarios");
  for (int i = 0; i < 200 && !r; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    r = c->Get("/api/scenarios");
  }
  ASSERT_TRUE(r);
  // An unkeyed request is refused, which shows that the key from the settings file is applied.
  EXPECT_EQ(r->status, 401) << "the settings file's key is in force";
  EXPECT_EQ(c->Get("/api/scenarios", {{"X-Varnok-Key", "from-file"}})->status, 200);
  // Without VARNOK_DB_PATH, the database is created in the data directory as varnok.db.
  EXPECT_TRUE(std::filesystem::exists(appdata / "varnok.db"));
  EXPECT_EQ(sc.stderr_text().find("from-file"), std::string::npos);
}

TEST(Startup, ExplicitDatabasePathWins) {
  testing::TempDir dir;
  const auto db = dir.path() / "elsewhere" / "games.db";
  SidecarProcess sc(std::map<std::string, std::string>{{"VARNOK_DB_PATH", db.string()}});
  // The database is created at the given path, including the parent directory "elsewhere", which
  // did not exist before.
  EXPECT_TRUE(std::filesystem::exists(db));
  EXPECT_FALSE(std::filesystem::exists(sc.appdata() / "varnok.db"));
}

TEST(Startup, BadScenarioFileStopsStartUpNamingTheFile) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "faulty.json") << R"({"id":"x","title":"t"})";
  SidecarProcess sc({{"VARNOK_SCENARIO_DIR", dir.path().string()}}, false);
  // The loader's error reaches main through its future, and main prints it and returns 1. This
  // waits for that exit with a limit of 5000.
  const auto status = sc.wait_exit(5000);
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
  EXPECT_NE(sc.stderr_text().find("faulty.json"), std::string::npos) << sc.stderr_text();
}

TEST(Startup, OrphanedSidecarExitsWithinAboutASecond) {
  testing::TempDir home;
  const auto pidfile = home.path() / "pid";
  // The shell starts the sidecar in the background on a free port, writes its pid and sleeps half
  // a second. That lets the sidecar record the shell as its parent before the shell exits.
  // Otherwise it would record the new parent, and only a move to pid 1 would end it.
  const std::string cmd = "HOME='" + home.path().string() + "' VARNOK_PORT=" +
                          std::to_string(testing::free_port()) + " VARNOK_SCENARIO_DIR='" +
                          VARNOK_TEST_FIXTURES + "/scenarios' '" + VARNOK_SIDECAR_BIN +
                          "' >/dev/null 2>&1 & echo $! > '" + pidfile.string() + "'; sleep 0.5";
  // The intermediate shell starts the sidecar and exits, as a crashed shell would.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  pid_t pid = 0;
  std::ifstream(pidfile) >> pid;
  ASSERT_GT(pid, 0);
  const auto start = std::chrono::steady_clock::now();
  // Polls every 20 ms for up to three seconds. The watchdog checks once a second, so the exit
  // should come within two seconds.
  while (alive(pid) && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // alive treats a zombie as gone, since the orphan's new parent may not reap it promptly.
  EXPECT_FALSE(alive(pid)) << "the orphaned sidecar is still running";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

}  // namespace
}  // namespace varnok
