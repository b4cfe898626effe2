#pragma once
// What the name typed into a file dialog asks for: another directory,
// another wildcard, or a file, given the directory shown and the wildcard.
#include <string>
#include <string_view>

class TDirectoryService;

struct TFileDialogTarget {
  enum class TKind { Directory, Wildcard, File };
  TKind Kind = TKind::File;
  std::string Dir;       // absolute, ending in "/": the directory to show
  std::string Wildcard;  // the wildcard to show it with
  std::string FileName;  // for TKind::File: the full path chosen
};

// text is read relative to dir (absolute, ending in "/"). An empty text, a
// directory or a name ending in a separator changes the directory; a name
// with "*" or "?" changes directory and wildcard; anything else is a file,
// which gets the wildcard's extension when it has none of its own and the
// wildcard's extension is a plain one ("HELLO" with "*.ASM").
TFileDialogTarget InterpretFileInput(std::string_view text, const std::string& dir,
                                     const std::string& wildcard, TDirectoryService& service);
