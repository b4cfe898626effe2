#include "platform/dos/file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

namespace {

// Reads what query writes into a buffer it is asked the size of first,
// again when the attribute grew in between. False when query fails.
template <typename Query>
bool ReadSized(Query query, std::string& bytes) {
  for (;;) {
    ssize_t size = query(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    ssize_t got = query(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// The names a list query gives; a file system without extended
// attributes has none.
template <typename Query>
bool Names(Query query, std::vector<std::string>& names) {
  std::string list;
  if (!ReadSized(query, list)) return errno == ENOTSUP;
  for (std::string_view rest = list; !rest.empty();) {
    size_t end = rest.find('\0');
    names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return true;
}

}  // namespace

bool CopyExtendedAttributes(const std::string& from, int to) {
  std::vector<std::string> kept, present;
  if (!Names([&](char* list, size_t size) { return ::listxattr(from.c_str(), list, size); }, kept) ||
      !Names([&](char* list, size_t size) { return ::flistxattr(to, list, size); }, present))
    return false;
  for (const std::string& name : present)
    if (std::find(kept.begin(), kept.end(), name) == kept.end() && ::fremovexattr(to, name.c_str()) != 0)
      return false;
  for (const std::string& name : kept) {
    std::string value;
    if (!ReadSized([&](char* buffer, size_t size) { return ::getxattr(from.c_str(), name.c_str(), buffer, size); },
                   value) ||
        ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
  }
  return true;
}
