#pragma once
// Mistakes found in help sources, each with its place, reported together
// so that one run shows them all.
#include <ostream>
#include <string>
#include <vector>

struct TDiagnostic {
  std::string File;
  int Line = 0;  // 0: the mistake concerns the file as a whole
  std::string Message;
};

class TDiagnostics {
 public:
  void Error(const std::string& file, int line, const std::string& message) {
    Errors_.push_back({file, line, message});
  }
  bool Empty() const { return Errors_.empty(); }
  const std::vector<TDiagnostic>& Errors() const { return Errors_; }
  // One line each: "file:line: Fehler: message".
  void Print(std::ostream& out) const;

 private:
  std::vector<TDiagnostic> Errors_;
};
