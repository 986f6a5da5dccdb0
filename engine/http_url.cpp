// Which URLs the client fetches, and the text forms of URLs and forms.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "engine/http.hpp"

namespace eng {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// Changes ASCII letters only, whatever the locale, so "HTTPS" matches "https" in the comparisons
// below.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

// Empty when the part is absent.
std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK || !text) return {};
  std::string result(text);
  // curl allocated the text, so it has to be freed with curl_free once copied.
  curl_free(text);
  return result;
}

// Expects a lower-case host without a port. The IPv6 form keeps its brackets because curl returns
// it that way.
bool isLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// True when path lies strictly below folder; both are already resolved.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  // A trailing separator on the folder shows up as one empty last element.
  if (f != folder.end() && !(std::next(f) == folder.end() && f->empty())) return false;
  // Nothing left over means the path is the folder itself, which does not count as inside.
  return p != path.end();
}

}  // namespace

// Works on plain text without parsing, so it also serves URLs that curl rejects. For me@h/a@b?q=1
// the query goes first, then the search for '@' runs backwards from the slash at 4 and finds 2,
// leaving h/a@b; the '@' in the path stays.
std::string urlForLog(std::string_view url) {
  std::string text(url.substr(0, url.find_first_of("?#")));
  auto scheme = text.find("://");
  auto authority = scheme == std::string::npos ? 0 : scheme + 3;
  auto authorityEnd = text.find('/', authority);
  auto at = text.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
  if (at != std::string::npos && at >= authority) text.erase(authority, at + 1 - authority);
  return text;
}

UrlCheck checkUrl(const HttpPolicy& policy, std::string_view url) {
  UrlCheck check;
  // Returns a copy of check with url still empty, whichever test failed.
  auto refuse = [&](const std::string& why) {
    check.accepted = false;
    check.reason = "refused URL '" + urlForLog(url) + "': " + why;
    return check;
  };
  // c_str() would end at the NUL, so curl would parse a shorter URL than the one given.
  if (url.find('\0') != std::string_view::npos) return refuse("it contains a NUL byte");

  UrlHandle handle(curl_url(), curl_url_cleanup);
  if (!handle) return refuse("out of memory");
  std::string text(url);
  // The flag lets curl parse schemes it does not support, so they reach the last branch below and
  // are refused by name.
  if (auto rc = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME); rc != CURLUE_OK) {
    return refuse(curl_url_strerror(rc));
  }
  check.scheme = lower(part(handle.get(), CURLUPART_SCHEME));
  std::string host = lower(part(handle.get(), CURLUPART_HOST));

  if (check.scheme == "https") {
    if (host.empty()) return refuse("no host");
    check.url = std::move(text);
  } else if (check.scheme == "http") {
    // Tested before the policy switch: another host is refused even when loopback http is allowed.
    if (!isLoopbackHost(host)) return refuse("plain http is only allowed to a loopback host, not '" + host + "'");
    if (!policy.allowLoopbackHttp) return refuse("plain http is not allowed (host '" + host + "')");
    check.url = std::move(text);
  } else if (check.scheme == "file") {
    if (policy.fileFolders.empty()) return refuse("file URLs are not allowed");
    if (!host.empty()) return refuse("file URL with host '" + host + "'");
    // Decoded before it is resolved, so that an encoded ".." is treated as a real one. If curl
    // cannot decode the path, part() returns an empty string and the next line refuses it.
    std::filesystem::path path(part(handle.get(), CURLUPART_PATH, CURLU_URLDECODE));
    if (path.empty() || !path.is_absolute()) return refuse("file URL without an absolute path");
    std::error_code ec;
    // Follows symbolic links and removes ".." as far as the path exists; the file itself may be
    // missing.
    auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) return refuse("cannot resolve '" + path.string() + "': " + ec.message());
    bool inside = false;
    for (const auto& folder : policy.fileFolders) {
      // Folders are resolved the same way, so both sides compare like with like. One that fails to
      // resolve is skipped and the others still count.
      auto root = std::filesystem::weakly_canonical(folder, ec);
      if (!ec && isInside(resolved, root)) {
        inside = true;
        break;
      }
    }
    if (!inside) return refuse("file path '" + resolved.string() + "' is outside the allowed folders");
    // curl reads exactly the path that was checked.
    if (curl_url_set(handle.get(), CURLUPART_PATH, resolved.c_str(), CURLU_URLENCODE) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
      return refuse("cannot rebuild the file URL");
    }
    check.url = part(handle.get(), CURLUPART_URL);
    if (check.url.empty()) return refuse("cannot rebuild the file URL");
  } else {
    return refuse("scheme '" + check.scheme + "' is not allowed");
  }
  check.accepted = true;
  return check;
}

// Works byte by byte; unsigned char keeps the shift and the index non-negative. A space is 32, so
// 32 >> 4 gives 2 and 32 & 15 gives 0: "%20", not '+'.
std::string Http::escapeUrl(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Http::formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Even a field with an empty name and value adds '=', so the body is empty only before the
    // first one. Fields (a, "1 2") and (b, "x&y") give a=1%202&b=x%26y.
    if (!body.empty()) body += '&';
    body += escapeUrl(name);
    body += '=';
    body += escapeUrl(value);
  }
  return body;
}

}  // namespace eng
