// varnok-sidecar: the backend service. Started by the desktop shell without arguments; serves the
// JSON API on 127.0.0.1:8471 until it is killed or its parent goes away.
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>

#include "core/appdata.h"
#include "exercise/catalogue.h"
#include "exercise/store.h"
#include "http/app.h"
#include "http/route_table.h"
#include "judge/adjudicator.h"

namespace {

// Ends the process (status 0, no clean-up) within about a second of the parent going away, so an
// orphaned sidecar never keeps holding the port.
void start_parent_death_watchdog() {
  const pid_t recorded = ::getppid();
  std::thread([recorded] {
    ::prctl(PR_SET_NAME, "parent-death-wa");  // the kernel keeps 15 characters
    for (;;) {
      const pid_t now = ::getppid();
      if (now != recorded || now == 1) std::_Exit(0);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }).detach();
}

int port_from_env() {
  // A different port is only for running several test instances side by side.
  if (const char* p = std::getenv("VARNOK_PORT"); p != nullptr && *p != '\0') {
    try {
      const int port = std::stoi(p);
      if (port > 0 && port < 65536) return port;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("VARNOK_PORT must be a port number");
  }
  return varnok::http::DEFAULT_PORT;
}

}  // namespace

int main() {
  try {
    start_parent_death_watchdog();
    const auto dir = varnok::core::appdata_dir();
    varnok::core::load_dotenv(dir / varnok::core::ENV_FILENAME);
    if (const char* db = std::getenv("VARNOK_DB_PATH"); db == nullptr || *db == '\0') {
      ::setenv("VARNOK_DB_PATH", (dir / "varnok.db").c_str(), 1);
    }

    // Modules read their configuration only now, after the settings file was applied.
    const int port = port_from_env();
    // The scenario files are read and checked on other threads while this one opens the database and
    // sets up the server; most of the database's part is waiting for the disk.
    auto loading = std::async(std::launch::async, [] {
      return varnok::exercise::Catalogue::load(varnok::exercise::default_scenario_dir());
    });
    const varnok::exercise::GameStore store(varnok::exercise::db_path_from_env());
    try {
      store.connect();  // creates or migrates the database before the first request
    } catch (const std::exception& e) {
      // Not fatal: every operation opens its own connection, so requests that need the database
      // answer with a server error until it can be opened, and everything else keeps working.
      std::cerr << "varnok-sidecar: warning: cannot open the database yet: " << e.what() << std::endl;
    }
    const varnok::judge::Adjudicator adjudicator(varnok::judge::load_model_config());

    varnok::http::App app;
    app.set_port(port);
    const auto catalogue = loading.get();
    varnok::http::register_routes(app, varnok::http::Services{catalogue, store, adjudicator});

    if (!app.bind(port)) {
      std::cerr << "varnok-sidecar: cannot listen on 127.0.0.1:" << port
                << " (is another instance running?)" << std::endl;
      return 1;
    }
    std::cout << "varnok-sidecar listening on http://127.0.0.1:" << port << " ("
              << catalogue.size() << " scenarios)" << std::endl;
    app.serve();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "varnok-sidecar: " << e.what() << std::endl;
    return 1;
  }
}
