/*
 * Builds a throwaway tree with a page folder, an sdk folder, a file outside both, a symlink to
 * that file and a directory symlink back to the root. It then checks which request targets
 * StaticFiles::Find maps to a canonical file and which give nullopt, and the MIME types chosen by
 * extension.
 */
#include "StaticFiles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace veskhost {
namespace {

namespace fs = std::filesystem;

class StaticFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart; remove_all clears what an aborted
    // earlier run left.
    root_ = fs::temp_directory_path() / ("vesk-static-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "page" / "sub");
    fs::create_directories(root_ / "sdk");
    Write(root_ / "page" / "index.html");
    Write(root_ / "page" / "sub" / "index.html");
    Write(root_ / "page" / "app.js");
    Write(root_ / "page" / "a b.css");
    Write(root_ / "secret.txt");
    Write(root_ / "sdk" / "bridge.js");
    Write(root_ / "sdk" / "vesk-host");
    fs::create_symlink(root_ / "secret.txt", root_ / "page" / "link.txt");
    fs::create_directory_symlink(root_, root_ / "page" / "up");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Write(const fs::path& file) { std::ofstream(file) << "x"; }
  StaticFiles Files() const { return StaticFiles(root_ / "page", root_ / "sdk"); }

  fs::path root_;
};

TEST_F(StaticFilesTest, FindsFilesInsideThePageFolderAndTheSdkScripts) {
  const StaticFiles files = Files();
  // Find answers canonical paths, so expectations use canonical folders too, resolving any links
  // inside the temporary directory.
  const fs::path page = fs::canonical(root_ / "page");
  EXPECT_EQ(files.Find("/"), page / "index.html");
  EXPECT_EQ(files.Find("/sub/"), page / "sub" / "index.html");
  EXPECT_EQ(files.Find("/sub"), page / "sub" / "index.html");
  // The query and fragment are dropped, and %20 decodes to a space before lookup.
  EXPECT_EQ(files.Find("/app.js?v=2#top"), page / "app.js");
  EXPECT_EQ(files.Find("/a%20b.css"), page / "a b.css");
  // The /vesk/ prefix maps into the sdk folder instead of the page folder.
  EXPECT_EQ(files.Find("/vesk/bridge.js"), fs::canonical(root_ / "sdk") / "bridge.js");
}

TEST_F(StaticFilesTest, RefusesEverythingElse) {
  const StaticFiles files = Files();
  // Covers plain and encoded traversal, symlinks leading out of the page folder, a missing file,
  // an sdk file without .js, a doubled slash, an encoded root, an encoded NUL, malformed escapes
  // and a target without a leading slash.
  for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/sub/..%2f..%2fsecret.txt", "/link.txt",
                             "/up/secret.txt", "/missing.js", "/vesk/vesk-host", "/vesk/../secret.txt",
                             "//etc/passwd", "/%2Fetc%2Fpasswd", "/app.js%00.png", "/%zz", "/%4", "relative"}) {
    EXPECT_EQ(files.Find(target), std::nullopt) << target;
  }
}

TEST(StaticFilesMime, TypesByExtension) {
  EXPECT_EQ(StaticFiles::MimeTypeOf("a/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(StaticFiles::MimeTypeOf("app.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(StaticFiles::MimeTypeOf("x.css"), "text/css; charset=utf-8");
  EXPECT_EQ(StaticFiles::MimeTypeOf("x.png"), "image/png");
  EXPECT_EQ(StaticFiles::MimeTypeOf("x.bin"), "application/octet-stream");
}

}  // namespace
}  // namespace veskhost
