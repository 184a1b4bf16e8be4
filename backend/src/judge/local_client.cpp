/*
 * Builds the local model server's two requests, sends each through the shared blocking transport
 * and turns the answers into plain results. local_chat posts the whole conversation with a schema
 * in "format" and streaming off, and maps transport failures, error statuses and malformed replies
 * onto LocalModelError. local_tags reports any failure as no value instead of throwing.
 */
#include "judge/local_client.h"

#include <sstream>

#include "judge/http_transport.h"

namespace varnok::judge {

using records::Json;

namespace {

std::string seconds_text(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

}  // namespace

std::string local_chat(const std::string& base_url, const std::string& model,
                       const std::vector<ChatMessage>& messages, const Json& format,
                       const ChatOptions& options) {
  Json msgs = Json::array();
  for (const auto& m : messages) msgs.push_back({{"role", m.role}, {"content", m.content}});
  const Json body = {
      {"model", model},
      {"messages", std::move(msgs)},
      {"format", format},
      {"stream", false},
      {"think", options.think},
      {"options", {{"temperature", options.temperature}, {"num_ctx", options.num_ctx}}},
  };
  HttpRequest req;
  req.method = "POST";
  req.url = base_url + "/api/chat";
  req.headers = {{"content-type", "application/json"}, {"accept", "application/json"}};
  req.body = body.dump();
  // Only the idle limit is set, so a reply may take any total time as long as no single wait on
  // the network exceeds timeout_s.
  req.idle_timeout_s = options.timeout_s;

  HttpResponse r;
  try {
    r = perform(req);
  } catch (const TransportError& e) {
    if (e.timed_out()) {
      throw LocalModelError("The local model server did not answer within " +
                            seconds_text(options.timeout_s) + " s");
    }
    throw LocalModelError("Could not reach the local model server at " + base_url + ": " +
                          e.what());
  }
  // The body is parsed before the status is judged so an error status can carry the server's own
  // "error" text; a non-JSON body with status 400 or more still reports just the status.
  Json reply;
  try {
    reply = Json::parse(r.body);
  } catch (const Json::exception&) {
    if (r.status >= 400) {
      throw LocalModelError("The local model server answered HTTP " + std::to_string(r.status));
    }
    throw LocalModelError("The local model server answered with unreadable JSON");
  }
  if (r.status >= 400) {
    std::string msg = "The local model server answered HTTP " + std::to_string(r.status);
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string()) {
      msg += ": " + reply["error"].get<std::string>();
    }
    throw LocalModelError(msg);
  }
  // Any status below 400 with readable JSON must hold message.content as a string; a missing or
  // differently typed field is an error, not an empty answer.
  if (!reply.is_object() || !reply.contains("message") || !reply["message"].is_object() ||
      !reply["message"].contains("content") || !reply["message"]["content"].is_string()) {
    throw LocalModelError("The local model server's reply has no message content");
  }
  return reply["message"]["content"].get<std::string>();
}

std::optional<std::vector<std::string>> local_tags(const std::string& base_url, double timeout_s) {
  HttpRequest req;
  req.url = base_url + "/api/tags";
  req.headers = {{"accept", "application/json"}};
  req.total_timeout_s = timeout_s;
  try {
    const HttpResponse r = perform(req);
    if (r.status >= 400) return std::nullopt;
    const Json reply = Json::parse(r.body);
    if (!reply.is_object()) return std::nullopt;
    std::vector<std::string> tags;
    const auto models = reply.find("models");
    // Absent or null "models" means an empty list, but any other non-array value counts as a
    // failed query; entries without a string "name" are skipped, not rejected.
    if (models == reply.end() || models->is_null()) return tags;
    if (!models->is_array()) return std::nullopt;
    for (const auto& m : *models) {
      if (m.is_object() && m.contains("name") && m["name"].is_string()) {
        tags.push_back(m["name"].get<std::string>());
      }
    }
    return tags;
  } catch (const TransportError&) {
    return std::nullopt;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace varnok::judge
