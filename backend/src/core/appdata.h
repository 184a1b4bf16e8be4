// The per-user application-data directory and its settings file ".env" of KEY=VALUE lines.
//
// Loading applies entries to the process environment without overriding variables that are
// already set. Rewrites (set/remove) are serialised by one process-wide lock and replace the file
// atomically with owner-only permissions; operating-system failures reach the caller as
// std::system_error and leave the file either untouched or fully replaced.
//
// Nothing here logs or returns the values of the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnok::core {

inline constexpr const char* ENV_FILENAME = ".env";

// "~/Library/Application Support/Varnok Simulator" with ~ = $HOME; created (with parents) on every
// call. Throws std::runtime_error when HOME is unset or the directory cannot be created.
std::filesystem::path appdata_dir();

// The settings file's path (creates the directory as a side effect).
std::filesystem::path env_path();

// The key of one settings line, or nothing when the line is not an entry (blank, comment, no "=",
// empty key). A leading "export " is dropped.
std::optional<std::string> parse_key(std::string_view line);

// Applies the entries of `path` to the environment; the first entry of a key wins and variables
// already present are never overwritten. A path that is not a regular file is ignored; a file that
// exists but cannot be read throws std::system_error.
void load_dotenv(const std::filesystem::path& path);

// Makes the settings file hold exactly one entry KEY=VALUE (moved to the end), creating the file
// with mode 0600 if needed. Does not touch the process environment.
void set_env_var(const std::string& key, const std::string& value);

// Removes every entry of `key`. When none exists the file is neither rewritten nor created.
void remove_env_var(const std::string& key);

// The same two operations on an explicit file (the ones above use env_path()).
void set_env_var_in(const std::filesystem::path& file, const std::string& key,
                    const std::string& value);
void remove_env_var_in(const std::filesystem::path& file, const std::string& key);

// Atomic owner-only replace of `target` with `text`: temporary file in the same directory, fsync,
// rename, chmod 0600. On failure the temporary file is removed and the error rethrown.
void write_private(const std::filesystem::path& target, const std::string& text);

}  // namespace varnok::core
