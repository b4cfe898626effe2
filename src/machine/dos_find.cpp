/*
 * Runs the file search of functions 4Eh and 4Fh. The first resolves the path and writes the state
 * of the search to the DTA; both then go through FindNext, which lists the directory afresh and
 * goes on at the stored index. The host directory itself stays in SearchDirs_, and the DTA holds
 * just its number. Since the state is in the program's memory, searches with different DTAs can
 * run side by side.
 */
#include <ctime>

#include "machine/dos.h"
#include "machine/memory_map.h"

// The state of a search lives in the reserved first 21 bytes of the DTA,
// as with DOS: the drive, the padded pattern, the attributes asked for,
// the index of the next entry and the search's directory.
namespace {

enum : uint16_t {
  fdDrive = 0x00,
  fdPattern = 0x01,
  fdAttributes = 0x0C,
  fdNext = 0x0D,
  fdDirectory = 0x0F,
  fdFoundAttribute = 0x15,
  fdTime = 0x16,
  fdDate = 0x18,
  fdSize = 0x1A,
  fdName = 0x1E,
};

enum : uint8_t { faReadOnly = 0x01, faDirectory = 0x10, faArchive = 0x20 };

// Both strings are padded to 11 characters. A "?" also matches a blank, so "A?" finds "A" as well
// as "AB".
bool Matches(const std::string& pattern, const std::string& padded) {
  for (size_t i = 0; i < 11; ++i)
    if (pattern[i] != '?' && pattern[i] != padded[i]) return false;
  return true;
}

void DosTime(int64_t seconds, uint16_t& time, uint16_t& date) {
  time_t t = static_cast<time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  int year = local.tm_year + 1900;
  if (year < 1980) {
    time = 0;
    date = (1 << 5) | 1;  // 1.1.1980
    return;
  }
  // Hours, minutes and seconds share 16 bits, with seconds in steps of two: 13:45:30 becomes 13 *
  // 2048 + 45 * 32 + 15 = 6DAFh. The date counts years from 1980, which is why earlier ones were
  // replaced above.
  time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  date = static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

}  // namespace

void TDos::Find(TServiceCall& call) {
  TRegisters& r = call.R;
  uint32_t dta = Dta();
  if (r.AH() == 0x4E) {
    TDosPath path;
    if (!PathAt(Linear(r.DS, r.DX()), true, path, call)) return;
    // The root has no last component that could serve as a pattern.
    if (path.Components.empty()) {
      call.Fail(deNoMoreFiles);
      return;
    }
    std::string name = path.Components.back();
    path.Components.pop_back();
    std::string host;
    if (uint16_t error = Drive_.Directory(path.Components, host)) {
      call.Fail(error);
      return;
    }
    // A directory searched before keeps its number, so the list grows only with new directories
    // and the numbers in older DTAs stay valid.
    uint16_t id = 0;
    while (id < SearchDirs_.size() && SearchDirs_[id] != host) ++id;
    if (id == SearchDirs_.size()) SearchDirs_.push_back(host);
    Memory_.SetByte(dta + fdDrive, 3);
    std::string pattern = PaddedName(name);
    Memory_.Write(dta + fdPattern, pattern.data(), 11);
    Memory_.SetByte(dta + fdAttributes, r.CL());
    Memory_.SetWord(dta + fdNext, 0);
    Memory_.SetWord(dta + fdDirectory, id);
  }
  if (!FindNext(dta)) call.Fail(deNoMoreFiles);
  else call.Succeed();
}

bool TDos::FindNext(uint32_t dta) {
  uint16_t id = Memory_.Word(dta + fdDirectory);
  // The DTA may hold anything if no search was started in it or the program has overwritten it, so
  // the drive and the number are checked first.
  if (Memory_.Byte(dta + fdDrive) != 3 || id >= SearchDirs_.size()) return false;
  const std::string& host = SearchDirs_[id];
  std::string pattern(11, ' ');
  Memory_.Read(dta + fdPattern, pattern.data(), 11);
  uint8_t wanted = Memory_.Byte(dta + fdAttributes);
  std::vector<TDriveEntry> entries;
  Drive_.List(host, entries);
  // A subdirectory holds "." and ".." as well, for a search of everything.
  if (host != Drive_.Root() && (wanted & faDirectory) && pattern == std::string(11, '?')) {
    TDriveEntry dot{".", {}};
    dot.Facts.Directory = true;
    // The two entries push the others back by two. The stored index still fits on the next call,
    // because the pattern and attributes that decide on them are read from the DTA again.
    entries.insert(entries.begin(), {dot, TDriveEntry{"..", dot.Facts}});
  }
  for (uint16_t i = Memory_.Word(dta + fdNext); i < entries.size(); ++i) {
    const TDriveEntry& entry = entries[i];
    // Directories come only when asked for; ordinary files are returned whatever the attributes.
    if (entry.Facts.Directory && !(wanted & faDirectory)) continue;
    // "." and ".." were added only for a pattern that takes everything, so they need no
    // comparison.
    if (entry.DosName[0] != '.' && !Matches(pattern, PaddedName(entry.DosName))) continue;
    Memory_.SetWord(dta + fdNext, static_cast<uint16_t>(i + 1));
    uint8_t attribute = static_cast<uint8_t>((entry.Facts.Directory ? faDirectory : faArchive) |
                                             (entry.Facts.ReadOnly ? faReadOnly : 0));
    Memory_.SetByte(dta + fdFoundAttribute, attribute);
    uint16_t time, date;
    DosTime(entry.Facts.Time, time, date);
    Memory_.SetWord(dta + fdTime, time);
    Memory_.SetWord(dta + fdDate, date);
    // A directory reports 0, and a file too large for 32 bits reports FFFFFFFFh instead of a
    // wrapped size.
    uint32_t size = entry.Facts.Directory ? 0 : static_cast<uint32_t>(std::min<int64_t>(entry.Facts.Size, 0xFFFFFFFF));
    Memory_.SetDword(dta + fdSize, size);
    std::string name = entry.DosName;
    // 8 + 1 + 3 characters and a zero; the padding also wipes out a longer name from the previous
    // find.
    name.resize(13, '\0');
    Memory_.Write(dta + fdName, name.data(), 13);
    return true;
  }
  // A further search call then starts behind the last entry and ends at once, unless the directory
  // has grown.
  Memory_.SetWord(dta + fdNext, static_cast<uint16_t>(entries.size()));
  return false;
}
