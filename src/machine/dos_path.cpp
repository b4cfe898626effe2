/*
 * Works on DOS names as text alone, without looking at the disk. ResolveDosPath puts the parts of
 * the current directory in front of a relative name, then walks the joined list once, dropping
 * ".", taking back a component for ".." and bringing the others into 8.3 form. Only the last
 * component left at the end is compared with the device names. PaddedName produces the fixed-width
 * form used to compare names and patterns.
 */
#include "machine/dos_path.h"

#include <string_view>

#include "machine/service_call.h"
#include "platform/dos/dos_text.h"
#include "platform/dos/short_names.h"

namespace {

constexpr size_t kPathLimit = 128;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsNameCharacter(char c, bool wildcards) {
  return IsDosNameCharacter(c) || (wildcards && (c == '?' || c == '*'));
}


// The 8.3 form of one component: capitals, the name cut to 8 and the
// extension to 3 characters; empty when a character is not allowed.
std::string ShortForm(std::string_view part, bool wildcards) {
  size_t dot = part.find('.');
  std::string_view name = part.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : part.substr(dot + 1);
  // Refuses ".TXT" and "A.B.C". The caller must deal with "." and ".." beforehand, as they would
  // fail here too.
  if (name.empty() || ext.find('.') != std::string_view::npos) return {};
  // Checks the whole part, including characters that are cut off below.
  for (char c : part)
    if (c != '.' && !IsNameCharacter(c, wildcards)) return {};
  // "LEHRGANG12.TEXT" becomes "LEHRGANG.TEX"; "A." loses its dot and becomes "A".
  std::string result = AsciiUpperCase(name.substr(0, 8));
  if (!ext.empty()) result += "." + AsciiUpperCase(ext.substr(0, 3));
  return result;
}

TDosDevice DeviceOf(const std::string& component, bool& otherDevice) {
  // The extension does not count: "CON.TXT" is the console too. The comparison relies on ShortForm
  // having made capitals.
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
  // The "<=" yields an empty part after a final separator, and one for an empty text. ShortForm
  // refuses it, so "A\" ends as file not found.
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
    if (AsciiUpperCase(name[0]) != 'C') return dePathNotFound;
    name.remove_prefix(2);
  }
  std::vector<std::string_view> parts;
  if (name.empty() || !IsSeparator(name[0])) {
    // Splitting an empty directory, the root, would add an empty part that the loop below refuses.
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
      // Also applies to a relative name that climbs above the root by way of the current
      // directory.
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
    // The directories in front do not matter: "\KURS\NUL" is the NUL device.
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
  return FitsShortName(hostName) ? AsciiUpperCase(hostName) : std::string();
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
