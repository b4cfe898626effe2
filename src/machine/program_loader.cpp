/*
 * Lays out a parsed program in the machine's memory and works out its starting registers.
 * PlaceProgram takes two blocks from the chain, first the environment and then the program with
 * its PSP, and makes the PSP the owner of both. WritePsp then fills the first 100h bytes of the
 * program block, and the module goes in behind them, with relocations for an .EXE and a prepared
 * stack word for a .COM. The tail is expected to have passed CommandTail, since its length is not
 * checked again here.
 */
#include "machine/program_loader.h"

#include <algorithm>
#include <string_view>

#include "machine/dos_path.h"
#include "machine/memory_map.h"
#include "platform/term/cp437.h"

namespace {

enum : uint16_t {
  pspTopSegment = 0x02,
  pspTerminate = 0x0A,
  pspBreak = 0x0E,
  pspCriticalError = 0x12,
  pspParent = 0x16,
  pspEnvironment = 0x2C,
  pspHandleCount = 0x32,
  pspHandleTable = 0x34,
  pspDosCall = 0x50,
  pspFcb1 = 0x5C,
  pspFcb2 = 0x6C,
  pspTail = 0x80,
};
constexpr uint16_t kPspParagraphs = 0x10;

// Rounds up to whole paragraphs: 17 bytes take 2.
uint16_t Paragraphs(size_t bytes) { return static_cast<uint16_t>((bytes + 15) / 16); }

// The variables end with an empty string, hence the second zero byte. After it come a word with
// the value 1, stored low byte first, and the program's full path, where DOS programs look for
// their own name.
std::string Environment(const std::string& dosPath) {
  std::string block = "COMSPEC=C:\\COMMAND.COM";
  block += '\0';
  block += "PATH=C:\\";
  block += '\0';
  block += '\0';
  block += '\x01';
  block += '\0';
  block += dosPath;
  block += '\0';
  return block;
}

// An FCB as DOS fills it from a word of the tail: drive (0 for the
// current one) and the padded name.
void WriteFcb(TMemory& memory, uint32_t at, std::string_view word) {
  uint8_t drive = 0;
  if (word.size() >= 2 && word[1] == ':') {
    // Drive letters count from 1, in either case: "b:" gives 2.
    drive = static_cast<uint8_t>((word[0] | 0x20) - 'a' + 1);
    word.remove_prefix(2);
  }
  std::string upper(word);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // An FCB has no room for a directory, so a word with a slash in it passes an empty name on.
  // "C:\X.TXT" still sets drive 3.
  size_t end = upper.find_first_of("\\/");
  std::string padded = PaddedName(end == std::string::npos ? upper : std::string());
  memory.SetByte(at, drive);
  memory.Write(at + 1, padded.data(), 11);
  memory.Fill(at + 12, 0, 4);
}

void WritePsp(TMemory& memory, uint16_t psp, uint16_t top, uint16_t environment, const std::string& tail) {
  uint32_t at = Linear(psp, 0);
  memory.Fill(at, 0, 0x100);
  // Stored low byte first, so the bytes in memory are CD 20.
  memory.SetWord(at, 0x20CD);  // INT 20h
  memory.SetWord(at + pspTopSegment, top);
  for (uint16_t field : {pspTerminate, pspBreak, pspCriticalError}) {
    // The three fields lie 4 bytes apart and take the current vectors of INT 22h, 23h and 24h:
    // pspBreak gives 22h + 1 = 23h, read from address 8Ch.
    uint32_t vector = (0x22 + (field - pspTerminate) / 4) * 4u;
    memory.SetDword(at + field, memory.Dword(vector));
  }
  memory.SetWord(at + pspParent, psp);
  // FFh marks a handle as unused. The 20 entries fill 18h to 2Bh and end right before the
  // environment field; the count and the far pointer set below describe this table.
  memory.Fill(at + 0x18, 0xFF, 20);
  memory.SetWord(at + pspEnvironment, environment);
  memory.SetWord(at + pspHandleCount, 20);
  memory.SetWord(at + pspHandleTable, 0x18);
  memory.SetWord(at + pspHandleTable + 2, psp);
  const uint8_t dosCall[] = {0xCD, 0x21, 0xCB};  // INT 21h, RETF
  memory.Write(at + pspDosCall, dosCall, sizeof dosCall);
  // The first two words of the tail, as far as they are names.
  std::vector<std::string_view> words;
  std::string_view rest = tail;
  while (words.size() < 2) {
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    size_t end = rest.find_first_of(" \t", start);
    words.push_back(rest.substr(start, end == std::string_view::npos ? rest.size() - start : end - start));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  WriteFcb(memory, at + pspFcb1, words.size() > 0 ? words[0] : "");
  WriteFcb(memory, at + pspFcb2, words.size() > 1 ? words[1] : "");
  memory.SetByte(at + pspTail, static_cast<uint8_t>(tail.size()));
  memory.Write(at + pspTail + 1, tail.data(), tail.size());
  // With the longest tail, 126 bytes, the CR lands on FFh, the last byte of the PSP. A longer one
  // would run past it.
  memory.SetByte(at + pspTail + 1 + static_cast<uint32_t>(tail.size()), '\r');
}

std::string BaseName(const std::string& dosPath) {
  size_t slash = dosPath.rfind('\\');
  std::string name = dosPath.substr(slash == std::string::npos ? 0 : slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

// With empty parameters the joining blank is already the leading one, so none is inserted. "/x"
// and "C:\A.COM" give " /x C:\A.COM". The tail is filled in even when the result is false.
bool CommandTail(const std::string& parameters, const std::string& dosPath, std::string& tail) {
  tail = parameters + " " + dosPath;
  if (tail[0] != ' ') tail.insert(tail.begin(), ' ');
  return tail.size() <= kTailLimit;
}

bool PlaceProgram(TMemory& memory, TMemoryBlocks& blocks, const TProgramImage& image, const std::string& dosPath,
                  const std::string& tail, TPlacedProgram& placed, std::string& error) {
  // Set in advance for the failure returns below, and cleared only once everything is in place.
  error = ToCp437("Für das Programm ist nicht genug Arbeitsspeicher frei.");
  std::string environment = Environment(dosPath);
  uint16_t envSegment, largest;
  if (blocks.Allocate(Paragraphs(environment.size()), 0, envSegment, largest)) return false;
  memory.Write(Linear(envSegment, 0), environment.data(), environment.size());

  uint32_t module = Paragraphs(image.Module.size());
  // A .COM header cannot state a need, so 102h bytes beyond the image, rounded up to 17
  // paragraphs, are asked for. An .EXE with 200h paragraphs of module and a MinExtra of 10h needs
  // 220h.
  uint32_t needed = kPspParagraphs + module + (image.Exe ? image.MinExtra : Paragraphs(0x102));
  uint32_t wanted = image.Exe ? kPspParagraphs + module + image.MaxExtra : 0xFFFF;
  largest = blocks.LargestFree();
  if (needed > largest) return false;
  // A .COM program wants FFFFh and so gets the whole largest block; an .EXE gets no more than its
  // MaxExtra allows.
  uint16_t size = static_cast<uint16_t>(std::min<uint32_t>({wanted, largest, 0xFFFF}));
  uint16_t psp;
  if (blocks.Allocate(size, 0, psp, largest)) return false;
  // The owner is the PSP's segment, which is known only after the second allocation.
  blocks.SetOwner(envSegment, psp);
  blocks.SetOwner(psp, psp);
  std::string name = BaseName(dosPath);
  blocks.SetName(envSegment, name);
  blocks.SetName(psp, name);
  WritePsp(memory, psp, static_cast<uint16_t>(psp + size), envSegment, tail);

  TRegisters& r = placed.Entry;
  r = TRegisters{};
  // Interrupts enabled, plus bit 1, which is always set on x86.
  r.EFLAGS = 0x0202;
  if (image.Exe) {
    uint16_t start = static_cast<uint16_t>(psp + kPspParagraphs);
    memory.Write(Linear(start, 0), image.Module.data(), image.Module.size());
    for (const TRelocation& fix : image.Relocations) {
      uint32_t at = Linear(static_cast<uint16_t>(start + fix.Segment), fix.Offset);
      // The word holds a segment relative to the module, so the load segment is added: with start
      // 1010h, 0020h becomes 1030h. The module must already be in memory at this point.
      memory.SetWord(at, static_cast<uint16_t>(memory.Word(at) + start));
    }
    r.CS = static_cast<uint16_t>(start + image.CS);
    r.EIP = image.IP;
    r.SS = static_cast<uint16_t>(start + image.SS);
    r.ESP = image.SP;
  } else {
    memory.Write(Linear(psp, 0x100), image.Module.data(), image.Module.size());
    r.CS = r.SS = psp;
    r.EIP = 0x100;
    // The top of the segment, or of the block when it is smaller; a zero
    // word on the stack lets a RET end the program through PSP:0000.
    uint32_t top = std::min<uint32_t>(0x10000, size * 16u);
    // A full 64 KB gives SP FFFEh; a block of 800h paragraphs gives 7FFEh.
    r.ESP = top - 2;
    memory.SetWord(Linear(psp, static_cast<uint16_t>(r.ESP)), 0);
  }
  r.DS = r.ES = psp;
  r.SetDX(psp);
  r.SetCX(0x00FF);
  // SI and DI copy the entry IP and SP, so both must be set before this.
  r.SetSI(r.IP());
  r.SetDI(r.SP());
  r.EBP = 0x091C;
  placed.Psp = psp;
  error.clear();
  return true;
}
