/*
 * Resolves a request target to a file the server may send. Find strips the query and fragment,
 * serves only the fixed SDK script names under kSdkPrefix, and percent-decodes every other path
 * relative to the page folder. Inside canonicalizes folder/relative, which resolves "..", symlinks
 * and decoded slashes, then accepts only a regular file strictly inside the canonical folder. A
 * folder that could not be canonicalized at construction is empty and serves nothing. MimeTypeOf
 * maps exact extensions to content types.
 */
#include "StaticFiles.h"

#include <array>
#include <system_error>

namespace veskhost {
namespace {

namespace fs = std::filesystem;

// The SDK scripts a page may load; nothing else of the SDK folder is served.
constexpr std::array<std::string_view, 3> kSdkFiles = {"PryxVeskSDK.js", "PryxVeskSDK.d.ts", "bridge.js"};

// Any error, such as a missing file or a dangling link, gives an empty path, which callers treat
// as not found.
fs::path CanonicalOrEmpty(const fs::path& path) {
  std::error_code error;
  fs::path canonical = fs::canonical(path, error);
  return error ? fs::path() : canonical;
}

// Compares path elements, not characters. /srv/app/index.html is within /srv/app, but /srv/app2/x
// is not, since "app2" differs from "app". The file needs at least one more element than the
// folder, so the folder itself is not within.
bool IsWithin(const fs::path& folder, const fs::path& file) {
  auto f = folder.begin();
  auto p = file.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (p == file.end() || *f != *p) return false;
  }
  return p != file.end();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // There must be two characters after '%'. For "%4", i = 0 and the size is 2, so 0 + 2 >= 2
    // returns nothing.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For example, "%41" gives 4 * 16 + 1 = 65, which is 'A'.
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    out.push_back(decoded);
    i += 2;
  }
  return out;
}

StaticFiles::StaticFiles(const fs::path& pageFolder, const fs::path& sdkFolder)
    : pageFolder_(CanonicalOrEmpty(pageFolder)), sdkFolder_(CanonicalOrEmpty(sdkFolder)) {}

std::optional<fs::path> StaticFiles::Find(std::string_view target) const {
  // "/a/b?x#y" becomes "/a/b". A target with no '?' or '#' keeps its full length.
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path.front() != '/') return std::nullopt;
  if (path.substr(0, kSdkPrefix.size()) == kSdkPrefix) {
    // SDK names are compared undecoded and must match exactly. "/vesk/bridge.js" is served, while
    // "/vesk/sub/bridge.js" and "/vesk/bridge%2Ejs" are not.
    const std::string_view name = path.substr(kSdkPrefix.size());
    for (std::string_view allowed : kSdkFiles) {
      if (name == allowed) return Inside(sdkFolder_, name);
    }
    return std::nullopt;
  }
  const auto decoded = PercentDecode(path.substr(1));
  if (!decoded) return std::nullopt;
  std::string relative = *decoded;
  // "/" becomes "index.html", and "/docs/" becomes "docs/index.html".
  if (relative.empty() || relative.back() == '/') relative += "index.html";
  return Inside(pageFolder_, relative);
}

std::optional<fs::path> StaticFiles::Inside(const fs::path& folder, std::string_view relative) const {
  if (folder.empty()) return std::nullopt;
  const fs::path wanted(relative);
  // An absolute path, or one with a root name, would replace the folder when joined with
  // operator/, so it is refused.
  if (wanted.is_absolute() || wanted.has_root_name()) return std::nullopt;
  fs::path file = CanonicalOrEmpty(folder / wanted);
  std::error_code error;
  // A directory serves its index.html. That path is canonicalized again, so a link there is also
  // checked against the folder.
  if (!file.empty() && fs::is_directory(file, error)) file = CanonicalOrEmpty(file / "index.html");
  if (file.empty() || !IsWithin(folder, file) || !fs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

std::string_view StaticFiles::MimeTypeOf(const fs::path& file) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".ts", "text/plain; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
  };
  // extension() keeps the dot, and the match is case-sensitive. "A.HTML" gives ".HTML", which
  // matches nothing and is sent as application/octet-stream.
  const std::string extension = file.extension().string();
  for (const auto& [known, type] : kTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace veskhost
