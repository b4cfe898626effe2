#pragma once
// A DOS program run through DOSBox sees host directories as drives: the
// current directory is C:, each further directory the run needs gets the
// next letter up to X: (Y: holds the run's own files, Z: is DOSBox's).
// Its command tail is the caller's with every host path in it replaced by
// its DOS form on those drives: "/tD:\HELLO.ASM,,,;" for
// "/t/home/ada/kurs/HELLO.ASM,,,;".
#include <string>
#include <string_view>
#include <vector>

#include "exec/exec_result.h"
#include "platform/dos/file_system.h"

struct TDosDrive {
  char Letter;
  std::string HostDir;  // canonical
};

class TDosDrives {
 public:
  static constexpr char kLastLetter = 'X';
  static constexpr char kRunLetter = 'Y';

  // Forgets all drives; currentDir (canonical) becomes C:.
  void Start(std::string currentDir);
  // The letter of the canonical hostDir, a new one when it has none yet;
  // 0 when every letter is taken.
  char LetterFor(const std::string& hostDir);
  const std::vector<TDosDrive>& All() const { return Drives_; }

 private:
  std::vector<TDosDrive> Drives_;
};


// The DOS form of an existing host file: drive letter, ":\" and the name
// in capitals. 0, exNotShortName or exNoDriveLetter; culprit gets the
// name that did not fit.
int DosFormOf(TFileSystem& fileSystem, const std::string& path, TDosDrives& drives, std::string& dosPath,
              std::string& culprit);

// The tail as the DOS program receives it: host paths replaced, a blank
// in front when the tail does not begin with one, and trailing blanks
// dropped, as DOSBox's shell drops them. 0 or one of the codes above;
// culprit gets the name at fault.
int TranslateTail(TFileSystem& fileSystem, std::string_view tail, TDosDrives& drives, std::string& dosTail,
                  std::string& culprit);
