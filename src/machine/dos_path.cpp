#include "machine/dos_path.h"

#include <string_view>

#include "machine/service_call.h"

namespace {

constexpr size_t kPathLimit = 128;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Only ASCII: the host's names are UTF-8, the program's code page 437.
bool IsNameCharacter(unsigned char c, bool wildcards) {
  if (c < 0x20 || c >= 0x7F) return false;
  if (wildcards && (c == '?' || c == '*')) return true;
  return std::string_view("\"*+,./:;<=>?[\\]| ").find(static_cast<char>(c)) == std::string_view::npos;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The 8.3 form of one component: capitals, the name cut to 8 and the
// extension to 3 characters; empty when a character is not allowed.
std::string ShortForm(std::string_view part, bool wildcards) {
  size_t dot = part.find('.');
  std::string_view name = part.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
  if (name.empty() || ext.find('.') != std::string_view::npos) return {};
  std::string result;
  for (char c : name.substr(0, 8)) {
    if (!IsNameCharacter(static_cast<unsigned char>(c), wildcards)) return {};
    result += Upper(c);
  }
  for (char c : name.substr(std::min<size_t>(name.size(), 8)))
    if (!IsNameCharacter(static_cast<unsigned char>(c), wildcards)) return {};
  if (!ext.empty()) {
    result += '.';
    for (char c : ext.substr(0, 3)) {
      if (!IsNameCharacter(static_cast<unsigned char>(c), wildcards)) return {};
      result += Upper(c);
    }
  }
  return result;
}

TDosDevice DeviceOf(const std::string& component, bool& otherDevice) {
  std::string base = component.substr(0, component.find('.'));
  otherDevice = false;
  if (base == "CON") return TDosDevice::Con;
  if (base == "NUL") return TDosDevice::Nul;
  if (base == "PRN") return TDosDevice::Prn;
  for (const char* name : {"AUX", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"})
    if (base == name) otherDevice = true;
  return TDosDevice::None;
}

void Split(std::string_view text, std::vector<std::string_view>& parts) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

uint16_t ResolveDosPath(std::string_view name, std::string_view currentDir, bool wildcards, TDosPath& path) {
  path = TDosPath{};
  if (name.empty() || name.size() > kPathLimit) return dePathNotFound;
  if (name.size() >= 2 && name[1] == ':') {
    if (Upper(name[0]) != 'C') return dePathNotFound;
    name.remove_prefix(2);
  }
  std::vector<std::string_view> parts;
  if (name.empty() || !IsSeparator(name[0])) {
    if (!currentDir.empty()) Split(currentDir, parts);
  } else {
    name.remove_prefix(1);
  }
  std::vector<std::string_view> given;
  Split(name, given);
  // "C:\" and "C:" name the directory itself; "A\\B" has an empty part.
  if (given.size() == 1 && given[0].empty()) given.clear();
  parts.insert(parts.end(), given.begin(), given.end());
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string_view part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      if (path.Components.empty()) return dePathNotFound;
      path.Components.pop_back();
      continue;
    }
    std::string component = ShortForm(part, wildcards && last);
    if (component.empty()) return last ? deFileNotFound : dePathNotFound;
    path.Components.push_back(component);
  }
  if (!path.Components.empty()) {
    bool otherDevice;
    path.Device = DeviceOf(path.Components.back(), otherDevice);
    if (otherDevice) return deAccessDenied;
  }
  return 0;
}

std::string JoinDosPath(const std::vector<std::string>& components) {
  std::string joined;
  for (const auto& c : components) joined += (joined.empty() ? "" : "\\") + c;
  return joined;
}

std::string DosNameOf(std::string_view hostName) {
  if (hostName.empty() || hostName[0] == '.') return {};
  size_t dot = hostName.find('.');
  size_t nameLength = dot == std::string_view::npos ? hostName.size() : dot;
  size_t extLength = dot == std::string_view::npos ? 0 : hostName.size() - dot - 1;
  if (nameLength > 8 || extLength > 3 || (dot != std::string_view::npos && extLength == 0)) return {};
  return ShortForm(hostName, false);
}

std::string PaddedName(std::string_view name) {
  std::string padded(11, ' ');
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  auto put = [&](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (size_t j = i; j < width; ++j) padded[at + j] = '?';
        return;
      }
      padded[at + i] = part[i];
    }
  };
  put(base, 0, 8);
  put(ext, 8, 3);
  return padded;
}
