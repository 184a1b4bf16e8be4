// Client of the local model server: schema-constrained chat and the tag listing. No key, no logs.
//
// Thread-safety: plain functions; each call makes its own connection.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/record.h"

namespace varnok::judge {

// The local server could not be reached, timed out, answered an error status or a reply without
// "message"."content". The message says which, without the prompt.
class LocalModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChatMessage {
  std::string role;  // "system", "user" or "assistant"
  std::string content;
};

struct ChatOptions {
  bool think = false;
  double temperature = 0.3;
  int64_t num_ctx = 16384;
  // Each wait on the network (connecting, sending, waiting for data).
  double timeout_s = 900.0;
};

// POST {base_url}/api/chat with "stream": false; returns the answer text. Throws LocalModelError.
std::string local_chat(const std::string& base_url, const std::string& model,
                       const std::vector<ChatMessage>& messages, const records::Json& format,
                       const ChatOptions& options);

// GET {base_url}/api/tags within `timeout_s`: the "name" of each listed model, in order (an
// answer without "models" is an empty list); nothing when the server could not be asked.
std::optional<std::vector<std::string>> local_tags(const std::string& base_url,
                                                   double timeout_s = 2.0);

}  // namespace varnok::judge
