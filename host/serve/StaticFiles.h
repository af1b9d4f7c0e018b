// Maps request targets to the files the server may send: the SDK's own scripts under
// "/vesk/" (a fixed list) and everything inside the page folder. A target whose
// resolved path leaves the page folder (through "..", an encoded slash or a symlink)
// is not found.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veskhost {

class StaticFiles {
 public:
  StaticFiles(const std::filesystem::path& pageFolder, const std::filesystem::path& sdkFolder);

  // The file for a request target ("/index.html?x=1"), or nothing.
  std::optional<std::filesystem::path> Find(std::string_view target) const;
  // The Content-Type for a file name; "application/octet-stream" when unknown.
  static std::string_view MimeTypeOf(const std::filesystem::path& file);

  // The prefix under which the SDK's scripts are served.
  static constexpr std::string_view kSdkPrefix = "/vesk/";

 private:
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative) const;

  std::filesystem::path pageFolder_;  // canonical
  std::filesystem::path sdkFolder_;   // canonical
};

// "%41b" -> "Ab"; nothing for a malformed escape or an encoded NUL.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace veskhost
