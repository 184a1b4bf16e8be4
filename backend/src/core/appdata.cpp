/*
 * Locates the per-user data directory and reads and edits its KEY=VALUE settings file. load_dotenv
 * splits the text into lines, and parse_key and parse_entry turn each line into a key and an
 * unquoted value that setenv applies. Every set and remove goes through rewrite_env, which holds
 * ENV_LOCK while it reads the file, drops the key's lines, appends any new entry and hands the
 * text to write_private. write_private fills a temporary file beside the target and renames it
 * over the target, so readers see either the old content or the new.
 */
#include "core/appdata.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "core/text.h"

namespace varnok::core {

namespace {

// Serialises rewrite_env's read-modify-write within this process only; it does not guard against
// another process editing the same file.
std::mutex ENV_LOCK;


// Reads errno when called, so it has to be built right after the system call that failed.
std::system_error os_error(const std::string& what) {
  return std::system_error(errno, std::generic_category(), what);
}

// Splits on \n, \r\n or \r; the final line break does not start an extra line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// Reads a whole file; nothing when it does not exist; throws when it exists but cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw os_error("cannot read " + path.filename().string());
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw os_error("cannot read " + path.filename().string());
  return ss.str();
}

std::optional<std::pair<std::string, std::string>> parse_entry(std::string_view line) {
  auto key = parse_key(line);
  if (!key) return std::nullopt;
  const std::string_view t = trim_white_space_view(line);
  // parse_key has already found an "=", so find cannot return npos here; the value is everything
  // after the first "=", so "A=b=c" gives "b=c".
  std::string_view value = trim_white_space_view(t.substr(t.find('=') + 1));
  // Only a matching pair of quotes is removed: 'x' gives x, while 'x" and a lone quote stay as
  // written, and nothing inside is unescaped.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::make_pair(*key, std::string(value));
}

void rewrite_env(const std::filesystem::path& file, const std::string& key,
                 const std::optional<std::string>& value) {
  std::lock_guard lock(ENV_LOCK);
  const auto text = read_file(file);
  std::vector<std::string> kept;
  bool dropped = false;
  // A missing file acts as an empty one; blank lines, comments and other keys pass through, while
  // every line whose key matches, "export KEY=" forms included, is dropped.
  for (auto& line : text ? split_lines(*text) : std::vector<std::string>{}) {
    if (parse_key(line) == key) {
      dropped = true;
    } else {
      kept.push_back(std::move(line));
    }
  }
  // Without this return, removing an absent key would still rewrite the file and turn its \r\n or
  // \r breaks into \n.
  if (!value && !dropped) return;
  // The new entry always goes last and is written raw, without quotes.
  if (value) kept.push_back(key + "=" + *value);
  std::string out;
  for (const auto& l : kept) out += l + "\n";
  write_private(file, out);
}

// "~": HOME, or the account's home directory when HOME is not set (as a service started without a
// login environment may be).
std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Scratch space for the strings getpwuid_r stores into entry; a record too large for it makes
  // the call fail, which ends at the throw.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  throw std::runtime_error("HOME is not set and the account has no home directory");
}

}  // namespace

std::filesystem::path appdata_dir() {
  auto dir = home_dir() / "Library" / "Application Support" / "Varnok Simulator";
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path env_path() { return appdata_dir() / ENV_FILENAME; }

std::optional<std::string> parse_key(std::string_view line) {
  const std::string_view t = trim_white_space_view(line);
  if (t.empty() || t.front() == '#') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = trim_white_space_view(t.substr(0, eq));
  // Example: "  export API_KEY = x" gives the key part "export API_KEY" and then "API_KEY";
  // "export=1" keeps the key "export", because the prefix needs its space.
  if (key.starts_with("export ")) key = trim_white_space_view(key.substr(7));
  if (key.empty()) return std::nullopt;
  return std::string(key);
}

void load_dotenv(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  const auto text = read_file(path);
  if (!text) return;
  for (const auto& line : split_lines(*text)) {
    auto entry = parse_entry(line);
    if (!entry) continue;
    // overwrite=0: an explicit environment setting, or an earlier line of the file, wins.
    ::setenv(entry->first.c_str(), entry->second.c_str(), 0);
  }
}

void set_env_var_in(const std::filesystem::path& file, const std::string& key,
                    const std::string& value) {
  rewrite_env(file, key, value);
}

void remove_env_var_in(const std::filesystem::path& file, const std::string& key) {
  rewrite_env(file, key, std::nullopt);
}

void set_env_var(const std::string& key, const std::string& value) {
  set_env_var_in(env_path(), key, value);
}

void remove_env_var(const std::string& key) { remove_env_var_in(env_path(), key); }

void write_private(const std::filesystem::path& target, const std::string& text) {
  // The pid and the hashed thread id give threads and processes that write at the same time
  // different temporary names, unless two hashes collide.
  const auto tid = std::hash<std::thread::id>{}(std::this_thread::get_id());
  const auto tmp = target.parent_path() / ("." + target.filename().string() + "." +
                                           std::to_string(::getpid()) + "." +
                                           std::to_string(tid) + ".tmp");
  // The umask can narrow the 0600 given at creation, so fchmod below sets the exact mode; O_TRUNC
  // clears any leftover file of the same name.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw os_error("cannot create the settings file");
  try {
    size_t off = 0;
    // write may take fewer bytes than asked, so the loop resumes at off; EINTR retries the same
    // chunk.
    while (off < text.size()) {
      const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw os_error("cannot write the settings file");
      }
      off += static_cast<size_t>(n);
    }
    // Flushing before the rename keeps a crash from leaving the target name on a partly written
    // file.
    if (::fsync(fd) != 0) throw os_error("cannot flush the settings file");
    if (::fchmod(fd, 0600) != 0) throw os_error("cannot set the settings file's mode");
    const int closing = fd;
    fd = -1;  // never close twice: another thread may reuse the number at once
    if (::close(closing) != 0) throw os_error("cannot close the settings file");
    // The temporary file sits in the target's own directory, so rename swaps the file in one step.
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
      throw os_error("cannot replace the settings file");
    }
  } catch (...) {
    // fd is already -1 once close was tried, so this closes only a descriptor still open after an
    // earlier failure.
    if (fd >= 0) ::close(fd);
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    throw;
  }
  ::chmod(target.c_str(), 0600);
}

}  // namespace varnok::core
