// The settings file: reading rules, environment precedence, atomic owner-only rewrites.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/appdata.h"
#include "support/temp_dir.h"

namespace varnok::core {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// Reads a whole file as text; a missing file gives an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Overwrites the file; the temporary stream is flushed and closed at the end of the statement.
void spit(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Keeps only the permission bits, so an owner-only file gives 0600.
unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// A leading "export " is dropped, spaces around the key are trimmed and everything after the first
// '=' is ignored. An empty key, a comment, a line without '=' and a blank line have no key.
TEST(Settings, ParseKey) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ANTHROPIC_API_KEY=abc", "ANTHROPIC_API_KEY"},
      {"export ANTHROPIC_API_KEY=abc", "ANTHROPIC_API_KEY"},
      {"  KEY  =  v = w ", "KEY"},
      {"=value", std::nullopt},
      {"# KEY=value", std::nullopt},
      {"no equals sign", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& [line, key] : cases) EXPECT_EQ(parse_key(line), key) << line;
}

TEST(Settings, LoadAppliesQuotesAndNeverOverridesTheEnvironment) {
  TempDir dir;
  const auto file = dir.path() / ".env";
  // The first entry ends in CRLF, so the value must come out without the carriage return.
  spit(file,
       "VARNOK_T_SINGLE='a b'\r\n"
       "VARNOK_T_DOUBLE=\"x=y\"\n"
       "VARNOK_T_HALF='abc\n"
       "VARNOK_T_QUOTE='\n"
       "export VARNOK_T_EXPORTED=1\n"
       "VARNOK_T_FIRST=one\n"
       "VARNOK_T_FIRST=two\n"
       "VARNOK_T_PRESET=file\n"
       "VARNOK_T_PASTED=\u00a0sk-pasted\u3000\n"
       "=ignored\n"
       "# VARNOK_T_COMMENT=1\n");
  // This variable is set before loading, and the file's value must not replace it.
  ScopedEnv preset("VARNOK_T_PRESET", "environment");
  // Each of these is unset for the test and restored afterwards, so any value found later came
  // from the file.
  ScopedEnv a("VARNOK_T_SINGLE", nullptr), b("VARNOK_T_DOUBLE", nullptr),
      c("VARNOK_T_HALF", nullptr), d("VARNOK_T_QUOTE", nullptr), e("VARNOK_T_EXPORTED", nullptr),
      f("VARNOK_T_FIRST", nullptr), g("VARNOK_T_COMMENT", nullptr), h("VARNOK_T_PASTED", nullptr);
  load_dotenv(file);
  EXPECT_STREQ(std::getenv("VARNOK_T_SINGLE"), "a b");
  EXPECT_STREQ(std::getenv("VARNOK_T_DOUBLE"), "x=y");
  // A quote that is never closed is kept as a literal character, and so is a lone quote.
  EXPECT_STREQ(std::getenv("VARNOK_T_HALF"), "'abc");
  EXPECT_STREQ(std::getenv("VARNOK_T_QUOTE"), "'");
  EXPECT_STREQ(std::getenv("VARNOK_T_EXPORTED"), "1");
  // When a key appears twice in the file, the first occurrence wins.
  EXPECT_STREQ(std::getenv("VARNOK_T_FIRST"), "one");
  EXPECT_STREQ(std::getenv("VARNOK_T_PRESET"), "environment");
  EXPECT_EQ(std::getenv("VARNOK_T_COMMENT"), nullptr);
  // Non-breaking and ideographic spaces around a pasted value are trimmed, as ASCII spaces are.
  EXPECT_STREQ(std::getenv("VARNOK_T_PASTED"), "sk-pasted");
  load_dotenv(dir.path() / "missing.env");  // silently ignored
}

TEST(Settings, SetCreatesOwnerOnlyFileAndReplacesTheEntry) {
  TempDir dir;
  const auto file = dir.path() / ".env";
  set_env_var_in(file, "ANTHROPIC_API_KEY", "first");
  EXPECT_EQ(slurp(file), "ANTHROPIC_API_KEY=first\n");
  EXPECT_EQ(mode_of(file), 0600u);

  // The old entry is removed, even though it is written with export and a CRLF ending, and the new
  // one is appended at the end. Every other line, including lines that are not entries, keeps its
  // place.
  spit(file, "# comment\nexport ANTHROPIC_API_KEY=old\r\nOTHER=1\n=odd\nnot an entry\n");
  ::chmod(file.c_str(), 0644);
  set_env_var_in(file, "ANTHROPIC_API_KEY", "second");
  EXPECT_EQ(slurp(file), "# comment\nOTHER=1\n=odd\nnot an entry\nANTHROPIC_API_KEY=second\n");
  // The rewrite makes the file owner-only again, although it was 0644 before.
  EXPECT_EQ(mode_of(file), 0600u);
  // no temporary files are left behind
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Settings, RemoveDropsEveryEntryAndLeavesOtherwiseUntouched) {
  TempDir dir;
  const auto file = dir.path() / ".env";
  // Removing a key from a file that does not exist creates nothing.
  remove_env_var_in(file, "ANTHROPIC_API_KEY");
  EXPECT_FALSE(std::filesystem::exists(file));

  spit(file, "A=1\nANTHROPIC_API_KEY=x\nB=2\nANTHROPIC_API_KEY=y\n");
  ::chmod(file.c_str(), 0644);
  remove_env_var_in(file, "NOT_THERE");
  // The file stays at 0644, which shows that it was not rewritten.
  EXPECT_EQ(mode_of(file), 0644u) << "a no-op removal must not rewrite the file";
  // Every occurrence of the key is dropped.
  remove_env_var_in(file, "ANTHROPIC_API_KEY");
  EXPECT_EQ(slurp(file), "A=1\nB=2\n");
}

TEST(Settings, FailedWriteLeavesTargetUnchanged) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir dir;
  const auto file = dir.path() / ".env";
  spit(file, "A=1\n");
  ::chmod(dir.path().c_str(), 0500);
  EXPECT_THROW(set_env_var_in(file, "B", "2"), std::system_error);
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(slurp(file), "A=1\n");
}

TEST(Settings, FailedReplaceRemovesTheTemporaryFile) {
  TempDir dir;
  const auto target = dir.path() / "occupied";
  // A non-empty directory at the target makes the final rename fail after the temporary file has
  // been written.
  std::filesystem::create_directories(target / "inside");  // a rename cannot replace it
  EXPECT_THROW(write_private(target, "A=1\n"), std::system_error);
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "the temporary file must be gone";
}

TEST(Settings, AppdataDirIsUnderHome) {
  TempDir home;
  // appdata_dir follows HOME and creates the directory.
  ScopedEnv h("HOME", home.path().c_str());
  const auto dir = appdata_dir();
  EXPECT_EQ(dir, home.path() / "Library" / "Application Support" / "Varnok Simulator");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(env_path(), dir / ".env");
}

}  // namespace
}  // namespace varnok::core
