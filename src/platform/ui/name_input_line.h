#pragma once
// TNameInputLine: an input line that holds a file or directory name. The
// name itself keeps the bytes the file system gave it; the field shows it
// in code page 437, and what the user types is turned back into a name.
// A name shown with stand-ins for what code page 437 lacks still names
// its own file as long as the field is left as it was shown.
#include <string>

#include "platform/ui/input_line.h"

class TNameInputLine : public TInputLine {
 public:
  using TInputLine::TInputLine;

  // Shows name (file-system bytes) and selects it all.
  void SetName(const std::string& name);
  // The name the field holds now, as file-system bytes.
  std::string Name() const;

 private:
  std::string Name_, Shown_;
};
