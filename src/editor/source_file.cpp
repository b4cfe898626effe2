/*
 * Loads a file into a gap buffer and saves it from there. Loading reads the bytes to the end of
 * the buffer, rejects those holding NUL, expands LF-only text in place and sets the text length
 * last. Saving hands the pieces on either side of the gap to the file writer, or one collapsed
 * string when LF line ends are to be restored.
 */
#include "editor/source_file.h"

#include <cstring>

#include "editor/editor_buffer.h"
#include "editor/line_ends.h"
#include "platform/dos/file_names.h"
#include "platform/dos/file_replace.h"
#include "platform/dos/whole_file.h"

namespace {

// Leaves an empty text with no capacity requested, whatever the result; a missing file passes
// through here with Loaded.
TLoadResult Fail(TEditorBuffer& editor, TLoadResult result) {
  editor.SetTextLen(0);
  editor.SetCapacity(0);
  return result;
}

// Turns the size bytes read to the end of the buffer into CR LF text at
// the new end; false when the longer text does not fit.
bool ConvertLfOnly(TEditorBuffer& editor, uint16_t size, uint16_t& length) {
  const uint8_t* raw = editor.Buffer + editor.Capacity - size;
  size_t expanded = ExpandedLength(raw, size);
  // The raw bytes are found by their distance from the old end, so the old capacity is needed
  // after growing.
  uint16_t oldCapacity = editor.Capacity;
  // The text is empty, so growing moves nothing: the raw bytes stay put.
  if (expanded > kMaxBufferSize || !editor.SetCapacity(static_cast<uint32_t>(expanded))) return false;
  length = static_cast<uint16_t>(expanded);
  // Put the raw bytes where the converted text begins, then convert from
  // the back, where the writing never overtakes the reading.
  uint8_t* to = editor.Buffer + editor.Capacity - length;
  // With 10 bytes, 3 of them LF, the text takes 13: the raw bytes go to 13 before the end, leaving
  // 3 free behind them for the CRs. The ranges can overlap, hence memmove.
  std::memmove(to, editor.Buffer + oldCapacity - size, size);
  ExpandLineEnds(to, size, to);
  return true;
}

}  // namespace

TLoadResult LoadSourceText(TEditorBuffer& editor, const std::string& path, bool& lfOnly,
                           TFileIdentity* identity) {
  lfOnly = false;
  if (identity) *identity = TFileIdentity{};
  editor.SetTextLen(0);
  uint16_t size = 0;
  TReadStatus status = ReadWholeFile(path, [&](uint64_t fileSize) -> uint8_t* {
    // The size is checked before it is narrowed, so an oversized file is turned away rather than
    // cut to a smaller number.
    if (!editor.Buffer || fileSize > kMaxBufferSize) return nullptr;
    if (!editor.SetCapacity(static_cast<uint32_t>(fileSize))) return nullptr;
    size = static_cast<uint16_t>(fileSize);
    return editor.Buffer + editor.Capacity - size;
  }, identity);
  switch (status) {
    case TReadStatus::Read: break;
    case TReadStatus::Missing: return Fail(editor, TLoadResult::Loaded);
    case TReadStatus::Refused: return Fail(editor, TLoadResult::TooLong);
    case TReadStatus::OpenFailed:
    case TReadStatus::ReadFailed: return Fail(editor, TLoadResult::ReadError);
  }
  // Worked out only now, since the callback may have changed the buffer and its capacity.
  const uint8_t* raw = editor.Buffer + editor.Capacity - size;
  if (std::memchr(raw, 0, size)) return Fail(editor, TLoadResult::Binary);
  uint16_t length = size;
  if (HasLfOnlyLineEnds(raw, size)) {
    if (!ConvertLfOnly(editor, size, length)) return Fail(editor, TLoadResult::TooLong);
    lfOnly = true;
  }
  editor.SetTextLen(length);
  return TLoadResult::Loaded;
}

TSaveResult SaveSourceText(const TEditorBuffer& editor, const std::string& path, bool lfOnly,
                           bool backup, TFileIdentity* saved) {
  const char* bytes = reinterpret_cast<const char*>(editor.Buffer);
  std::string_view before(bytes, editor.Caret);
  // With the caret at 4, a gap of 20 and 10 bytes of text, the pieces are bytes 0 to 3 and 24 to
  // 29. A null buffer gets no offset added.
  std::string_view after(bytes ? bytes + editor.Caret + editor.GapLen : bytes,
                         editor.TextLen - editor.Caret);
  // Declared outside the branch because parts only views it and is used after the branch.
  std::string collapsed;
  std::vector<std::string_view> parts{before, after};
  if (lfOnly) {
    collapsed = CollapseLineEnds(before, after);
    parts = {collapsed};
  }
  switch (ReplaceWholeFile(path, parts, backup ? BackupName(path) : std::string(), saved)) {
    case TReplaceStatus::Replaced: return TSaveResult::Saved;
    case TReplaceStatus::CreateFailed: return TSaveResult::CreateError;
    case TReplaceStatus::WriteFailed: break;
  }
  return TSaveResult::WriteError;
}

std::string BackupName(std::string_view path) { return ChangeExtension(path, ".BAK"); }
