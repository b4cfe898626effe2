/*
 * Holds the colouring switch and tells assembler sources by their extension.
 */
#include "editor/syntax_colors.h"

#include "platform/dos/dos_text.h"

bool SyntaxColors = true;

bool IsAsmSourceName(std::string_view fileName) {
  size_t dot = fileName.rfind('.');
  // A dot before a slash belongs to a directory, so "a.asm/readme" has no extension.
  if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos) return false;
  std::string extension = AsciiUpperCase(fileName.substr(dot));
  return extension == ".ASM" || extension == ".INC" || extension == ".MAC" || extension == ".NASM";
}
