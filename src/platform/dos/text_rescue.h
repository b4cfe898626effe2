#pragma once
// The last chance for unsaved texts: when the program is ended by a signal,
// loses its terminal or crashes, every registered text with unsaved changes
// is written beside its file as NAME.save (an untitled one as varno.save in
// the current directory), never over the file itself and never over an
// earlier rescue: a number is added instead (NAME.save.1, ...). Where the
// file's directory takes no new file or the disk is full, the text goes to
// the home directory, else to the temporary directories (TMPDIR, TMP,
// TEMP, /tmp), named for where it came from: /home/ada/kurs/HELLO.ASM
// becomes home%ada%kurs%HELLO.ASM.save ("%" itself is doubled). Each
// rescue file has mode 0600; one whose write failed (a full disk, the
// file-size limit) is removed, so that no cut-off copy remains.
//
// Writing the texts uses only open(2), write(2), close(2), unlink(2) and
// sigaction(2) on storage set up beforehand, so that it may run inside a
// crash signal's handler.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A text as the two halves around an editor's gap.
struct TRescueText {
  const uint8_t* First = nullptr;
  size_t FirstLength = 0;
  const uint8_t* Second = nullptr;
  size_t SecondLength = 0;
  bool LfOnly = false;  // CR LF goes back to LF, as a save would write it
};

// Fills text when owner holds unsaved changes; false otherwise. Called in
// signal handlers: it may only read memory.
using TRescueSource = bool (*)(const void* owner, TRescueText& text);

// Registers owner's text, named by *fileName (empty: untitled), which must
// stay valid until Unregister. False when every place is taken.
bool RegisterRescueText(const void* owner, TRescueSource source, const std::string* fileName);
void UnregisterRescueText(const void* owner);

// Writes every registered text with unsaved changes; returns how many were
// written whole. Async-signal-safe; each text is written once per run.
size_t RescueTexts();

// Tells, on fd, which files hold rescued texts and which texts could not
// be written. Async-signal-safe.
void ReportRescuedTexts(int fd);

// The latest rescue of path that is still there (path + ".save", or the
// highest ".save.N"; beside the file first, then in the other places);
// empty when there is none.
std::string LatestRescueFile(std::string_view path);
