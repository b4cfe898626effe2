#pragma once
// What the find and replace commands remember between runs: the last texts
// and the option bits. They are shared by every editor, so "search again"
// in another window looks for the same text.
#include <cstdint>
#include <string>

#include "platform/ui/transfer_string.h"

enum : uint16_t {
  eoCaseSensitive = 0x0001,
  eoWholeWords = 0x0002,
  eoPromptReplace = 0x0004,
  eoReplaceAll = 0x0008,
  eoDoReplace = 0x0010,
  eoBackupFiles = 0x0100,
};

inline constexpr size_t kSearchTextLength = 80;
inline constexpr size_t kGotoNumberLength = 5;

extern std::string FindText;     // at most SearchTextLength bytes
extern std::string ReplaceText;  // at most SearchTextLength bytes
extern uint16_t EditorOptions;   // initially eoPromptReplace | eoBackupFiles

// The dialogs' data records, in the order of their controls.
#pragma pack(push, 1)
struct TFindRecord {
  TTransferString<kSearchTextLength> Find;
  uint16_t Options = 0;
};
struct TReplaceRecord {
  TTransferString<kSearchTextLength> Find;
  TTransferString<kSearchTextLength> Replace;
  uint16_t Options = 0;
};
struct TGotoRecord {
  TTransferString<kGotoNumberLength> Line;
  TTransferString<kGotoNumberLength> Column;
};
#pragma pack(pop)
static_assert(sizeof(TFindRecord) == 83);
static_assert(sizeof(TReplaceRecord) == 164);
static_assert(sizeof(TGotoRecord) == 12);
