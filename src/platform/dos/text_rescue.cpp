#include "platform/dos/text_rescue.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/temporary_dir.h"

namespace {

constexpr size_t kSlots = 128;
constexpr int kMaxNumber = 99;
constexpr std::string_view kUntitled = "varno";
constexpr std::string_view kSuffix = ".save";
constexpr std::string_view kUntitledText = "unbenanntes Programm";
// Room for a full path, ".save", a number up to ".99" and the closing zero.
constexpr size_t kNameSize = PATH_MAX + 16;

enum : uint8_t { kNotTried, kWritten, kFailed };

struct TSlot {
  const void* Owner = nullptr;
  TRescueSource Source = nullptr;
  const std::string* FileName = nullptr;
  // What the rescue did, for the report, which comes after the editors
  // are gone: the file the text went to, or the name of a text that
  // could not be written.
  uint8_t Outcome = kNotTried;
  char RescueName[kNameSize] = {};
  char TextName[kNameSize] = {};
};

// A slot is free while its Owner is null.
TSlot gSlots[kSlots];
// Set by the first rescue and not reset, so a crash during the rescue does not start it again.
volatile sig_atomic_t gRescued = 0;

// Returns the new length, or kNameSize when s does not fit. That value makes the next Append fail
// too, so a chain of calls needs only one check at its end.
size_t Append(char* to, size_t at, std::string_view s) {
  if (at + s.size() >= kNameSize) return kNameSize;
  std::memcpy(to + at, s.data(), s.size());
  to[at + s.size()] = '\0';
  return at + s.size();
}

// The digits come out lowest first and are turned round behind the point: 12 is stored as '2', '1'
// and appended as ".12".
size_t AppendNumber(char* to, size_t at, int n) {
  char digits[12];
  size_t count = 0;
  do digits[count++] = static_cast<char>('0' + n % 10);
  while ((n /= 10) > 0);
  char reversed[13] = {'.'};
  for (size_t i = 0; i < count; ++i) reversed[1 + i] = digits[count - 1 - i];
  return Append(to, at, std::string_view(reversed, count + 1));
}

// write may take only part of the bytes, so the rest is offered again; a result of 0 counts as
// failure, or the loop might not end.
bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// The text's two halves as they lie in memory; where the file had LF
// only, each CR before an LF is left out (also one that ends the first
// half, before the LF that starts the second).
bool WriteText(int fd, const TRescueText& text) {
  const uint8_t* halves[2] = {text.First, text.Second};
  const size_t lengths[2] = {text.FirstLength, text.SecondLength};
  for (int h = 0; h < 2; ++h) {
    const char* bytes = reinterpret_cast<const char*>(halves[h]);
    size_t count = lengths[h], from = 0;
    // from marks the start of what is not yet written. For "a\r\nb", "a" goes out at the CR, from
    // becomes 2, and "\nb" follows after the loop.
    for (size_t at = 0; text.LfOnly && at < count; ++at) {
      const void* cr = std::memchr(bytes + at, '\r', count - at);
      if (!cr) break;
      at = static_cast<size_t>(static_cast<const char*>(cr) - bytes);
      bool lf = at + 1 < count ? bytes[at + 1] == '\n' : h == 0 && lengths[1] > 0 && halves[1][0] == '\n';
      if (!lf) continue;
      if (!WriteAll(fd, bytes + from, at - from)) return false;
      from = at + 1;
    }
    if (!WriteAll(fd, bytes + from, count - from)) return false;
  }
  // Only a text that fsync confirms counts as whole; otherwise RescueTexts removes the file.
  return ::fsync(fd) == 0;
}

// The second places, set up before any rescue: the home directory, then
// the temporary directories. Refreshed whenever a text is registered.
constexpr size_t kMostPlaces = 6;
char gPlaces[kMostPlaces][kNameSize];
size_t gPlaceCount = 0;

std::vector<std::string> SecondPlaces() {
  std::vector<std::string> places;
  if (const char* home = std::getenv("HOME"); home && *home) places.emplace_back(home);
  for (std::string& dir : TemporaryDirectoryCandidates()) places.push_back(std::move(dir));
  return places;
}

void NoteSecondPlaces() {
  size_t count = 0;
  for (const std::string& place : SecondPlaces())
    if (count < kMostPlaces && Append(gPlaces[count], 0, place) < kNameSize) ++count;
  gPlaceCount = count;
}

// The name a rescue of path gets in a second place: the path without its
// leading "/", each "/" written as "%" and each "%" doubled, so that it
// tells where the text came from. A name too long for a directory entry
// keeps its end, where the file's own name is.
constexpr size_t kMostFlattened = 240;

size_t AppendFlattened(char* to, size_t at, std::string_view path) {
  char flat[2 * kNameSize];
  size_t length = 0;
  for (size_t i = path.starts_with('/') ? 1 : 0; i < path.size() && length + 2 < sizeof flat; ++i) {
    if (path[i] == '%') flat[length++] = '%';
    flat[length++] = path[i] == '/' ? '%' : path[i];
  }
  size_t from = length > kMostFlattened ? length - kMostFlattened : 0;
  return Append(to, at, std::string_view(flat + from, length - from));
}

// The base name of a rescue in place (-1: beside the file; else a second
// place), without its number; kNameSize when it does not fit.
size_t RescueBase(char* to, int place, std::string_view fileName) {
  size_t at = 0;
  if (place < 0) {
    at = Append(to, 0, fileName.empty() ? kUntitled : fileName);
  } else {
    at = Append(to, 0, gPlaces[place]);
    at = Append(to, at, "/");
    at = fileName.empty() ? Append(to, at, kUntitled) : AppendFlattened(to, at, fileName);
  }
  return Append(to, at, kSuffix);
}

// A new file in place: NAME.save, else NAME.save.1 and on.
int CreateRescueFile(TSlot& slot, int place) {
  size_t base = RescueBase(slot.RescueName, place, *slot.FileName);
  if (base >= kNameSize) return -1;
  for (int n = 0; n <= kMaxNumber; ++n) {
    if (n > 0 && AppendNumber(slot.RescueName, base, n) >= kNameSize) return -1;
    int fd = ::open(slot.RescueName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the text whole into the first place that takes it, beside its
// file first; a cut-off copy could be taken for the whole text and goes.
bool RescueText(TSlot& slot, const TRescueText& text) {
  for (int place = -1; place < static_cast<int>(gPlaceCount); ++place) {
    int fd = CreateRescueFile(slot, place);
    if (fd < 0) continue;
    bool whole = WriteText(fd, text);
    whole = ::close(fd) == 0 && whole;
    if (whole) return true;
    ::unlink(slot.RescueName);
  }
  return false;
}

void Report(int fd, std::string_view a, std::string_view b, std::string_view c) {
  WriteAll(fd, a.data(), a.size());
  WriteAll(fd, b.data(), b.size());
  WriteAll(fd, c.data(), c.size());
}

}  // namespace

bool RegisterRescueText(const void* owner, TRescueSource source, const std::string* fileName) {
  for (TSlot& slot : gSlots) {
    if (slot.Owner) continue;
    slot.Source = source;
    slot.FileName = fileName;
    slot.Outcome = kNotTried;
    slot.Owner = owner;
    NoteSecondPlaces();
    return true;
  }
  return false;
}

// Name and Outcome stay, so the report still works after the owner is gone.
void UnregisterRescueText(const void* owner) {
  for (TSlot& slot : gSlots)
    if (slot.Owner == owner) slot.Owner = nullptr;
}

size_t RescueTexts() {
  if (gRescued) return 0;
  gRescued = 1;
  // A write past the file-size limit fails instead of ending the rescue.
  struct sigaction ignore = {}, old;
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  size_t written = 0;
  for (TSlot& slot : gSlots) {
    TRescueText text;
    if (!slot.Owner || !slot.Source(slot.Owner, text)) continue;
    bool whole = RescueText(slot, text);
    slot.Outcome = whole ? kWritten : kFailed;
    if (!whole) Append(slot.TextName, 0, slot.FileName->empty() ? kUntitledText : std::string_view(*slot.FileName));
    written += whole;
  }
  ::sigaction(SIGXFSZ, &old, nullptr);
  return written;
}

void ReportRescuedTexts(int fd) {
  for (const TSlot& slot : gSlots) {
    if (slot.Outcome == kWritten) {
      Report(fd, "VARNO: ungesicherter Text gerettet in ", slot.RescueName, "\n");
    } else if (slot.Outcome == kFailed) {
      Report(fd, "VARNO: ungesicherter Text von ", slot.TextName, " konnte nicht gerettet werden\n");
    }
  }
}

std::string LatestRescueFile(std::string_view path) {
  NoteSecondPlaces();
  for (int place = -1; place < static_cast<int>(gPlaceCount); ++place) {
    char base[kNameSize];
    if (RescueBase(base, place, path) >= kNameSize) continue;
    // Numbers may have gaps: the user may have removed earlier rescues.
    for (int n = kMaxNumber; n >= 0; --n) {
      std::string name = n > 0 ? std::string(base) + "." + std::to_string(n) : std::string(base);
      struct stat info;
      if (::lstat(name.c_str(), &info) == 0) return name;
    }
  }
  return {};
}
