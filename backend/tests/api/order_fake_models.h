// Runs tools/fake-models (the scripted stand-in for the hosted messages API and the local model
// server) for API tests: both services on free loopback ports, a valid key, a tag list, queued
// steps and the record of what arrived. The process is killed when the object goes away.
#pragma once

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/record.h"

namespace varnok::testing {

inline constexpr const char* FAKE_VALID_KEY = "sk-ant-fake-valid-key-000000000000";

class FakeModels {
 public:
  explicit FakeModels(const std::vector<std::string>& tags = {}) {
    std::string tag_list;
    for (const auto& t : tags) tag_list += (tag_list.empty() ? "" : ",") + t;
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string script = std::string(VARNOK_REPO_ROOT) + "/tools/fake-models/fake-models.mjs";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<std::string> args{"node", script, "--valid-key", FAKE_VALID_KEY};
      if (!tag_list.empty()) {
        args.push_back("--tags");
        args.push_back(tag_list);
      }
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execvp("node", argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.empty()) throw std::runtime_error("fake-models did not start (is node installed?)");
    const auto ports = records::Json::parse(line);
    hosted_port_ = ports.at("hosted_port").get<int>();
    local_port_ = ports.at("local_port").get<int>();
  }
  ~FakeModels() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FakeModels(const FakeModels&) = delete;
  FakeModels& operator=(const FakeModels&) = delete;

  std::string hosted_url() const { return "http://127.0.0.1:" + std::to_string(hosted_port_); }
  std::string local_url() const { return "http://127.0.0.1:" + std::to_string(local_port_); }
  int hosted_port() const { return hosted_port_; }

  // Appends steps: {"hosted": [...], "local": [...]}.
  void queue(const records::Json& script) const { post("/__fake/script", script); }
  void set_tags(const std::vector<std::string>& tags) const {
    post("/__fake/tags", records::Json{{"tags", tags}});
  }
  // Every model-service request received so far, oldest first.
  records::Json requests() const {
    httplib::Client cli("127.0.0.1", hosted_port_);
    auto r = cli.Get("/__fake/requests");
    if (!r || r->status != 200) throw std::runtime_error("fake-models request log unavailable");
    return records::Json::parse(r->body);
  }
  records::Json requests_to(const std::string& path_prefix) const {
    records::Json out = records::Json::array();
    for (const auto& e : requests()) {
      if (e.at("path").get<std::string>().starts_with(path_prefix)) out.push_back(e);
    }
    return out;
  }

 private:
  void post(const std::string& path, const records::Json& body) const {
    httplib::Client cli("127.0.0.1", hosted_port_);
    auto r = cli.Post(path.c_str(), body.dump(), "application/json");
    if (!r || r->status != 200) throw std::runtime_error("fake-models control request failed");
  }
  pid_t pid_ = -1;
  int hosted_port_ = 0;
  int local_port_ = 0;
};

}  // namespace varnok::testing
