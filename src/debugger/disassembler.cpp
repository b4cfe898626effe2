/*
 * Turns machine code into one line of assembly text at a time through capstone, whose functions
 * are looked up at run time. A TDisassembler opens a 16-bit x86 handle and one scratch
 * instruction; Decode fills that scratch, copies its text out, rewrites it in the listing style
 * and then derives the kind from the mnemonic. When the library or the handle cannot be had,
 * Scratch_ stays null and Decode falls back to a one-byte "db".
 */
#include "debugger/disassembler.h"

#include <capstone/capstone.h>
#include <dlfcn.h>

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace {

// The functions of libcapstone, loaded with it on first use; none when it
// cannot be loaded.
struct TCapstone {
  decltype(&cs_open) Open;
  decltype(&cs_option) Option;
  decltype(&cs_malloc) Malloc;
  decltype(&cs_free) Free;
  decltype(&cs_close) Close;
  decltype(&cs_disasm_iter) DisassembleOne;
};

const TCapstone* Capstone() {
  // The static keeps the outcome of the first lookup, a failure included, so later calls do not
  // try again. The library is not closed after success, because the pointers in api lead into it.
  static const TCapstone* const loaded = []() -> const TCapstone* {
    void* library = dlopen(VARNO_CAPSTONE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static TCapstone api;
    auto find = [library](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    // The table is handed out only when each lookup succeeded, so callers test the table and not
    // its single pointers.
    if (find(api.Open, "cs_open") && find(api.Option, "cs_option") && find(api.Malloc, "cs_malloc") &&
        find(api.Free, "cs_free") && find(api.Close, "cs_close") && find(api.DisassembleOne, "cs_disasm_iter"))
      return &api;
    return nullptr;
  }();
  return loaded;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// "rep movsb": the word after the prefix.
std::string_view LastWord(std::string_view mnemonic) {
  size_t blank = mnemonic.rfind(' ');
  return blank == std::string_view::npos ? mnemonic : mnemonic.substr(blank + 1);
}

bool IsStringInstruction(std::string_view word) {
  if (word.size() != 5 && word.size() != 4) return false;
  std::string_view stem = word.substr(0, word.size() - 1);
  return IsOneOf(stem, {"movs", "stos", "lods", "cmps", "scas", "ins", "outs"}) &&
         std::string_view("bwd").find(word.back()) != std::string_view::npos;
}

TInstructionKind KindOf(std::string_view mnemonic) {
  std::string_view word = LastWord(mnemonic);
  // A string instruction needs its prefix to count here: "repne scasb" is RepString, while a plain
  // "movsb" ends as Other.
  if (word != mnemonic && IsStringInstruction(word) && mnemonic.starts_with("rep")) return TInstructionKind::RepString;
  if (IsOneOf(word, {"call", "lcall"})) return TInstructionKind::Call;
  if (IsOneOf(word, {"int", "int1", "int3", "into"})) return TInstructionKind::Interrupt;
  if (IsOneOf(word, {"loop", "loope", "loopne"})) return TInstructionKind::Loop;
  return TInstructionKind::Other;
}

// "[bx + si + 2]" as a listing writes it: "[bx+si+2]".
std::string TightenAddresses(std::string_view operands) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < operands.size(); ++i) {
    char c = operands[i];
    depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    // A blank is dropped only inside brackets and next to a sign: "ax, [bx + 2]" becomes "ax,
    // [bx+2]", and the blank after the comma stays.
    bool aroundSign = depth > 0 && c == ' ' &&
                      ((i + 1 < operands.size() && (operands[i + 1] == '+' || operands[i + 1] == '-')) ||
                       (i > 0 && (operands[i - 1] == '+' || operands[i - 1] == '-')));
    if (!aroundSign) out += c;
  }
  return out;
}

}  // namespace

std::string TInstruction::HelpWord() const {
  std::string word(LastWord(Mnemonic));
  for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return word;
}

TDisassembler::TDisassembler() {
  const TCapstone* capstone = Capstone();
  csh handle = 0;
  if (!capstone || capstone->Open(CS_ARCH_X86, CS_MODE_16, &handle) != CS_ERR_OK) return;
  capstone->Option(handle, CS_OPT_SYNTAX, CS_OPT_SYNTAX_MASM);
  // Immediates as the bytes hold them: "add ax, 0ffffh", not -1.
  capstone->Option(handle, CS_OPT_UNSIGNED, CS_OPT_ON);
  Handle_ = handle;
  Scratch_ = capstone->Malloc(handle);
}

TDisassembler::~TDisassembler() {
  // The scratch goes before the handle is closed. Both members are set only after Capstone()
  // returned a table, so it needs no null test here.
  if (Scratch_) Capstone()->Free(Scratch_, 1);
  if (Handle_) {
    csh handle = Handle_;
    Capstone()->Close(&handle);
  }
}

TInstruction TDisassembler::Decode(const uint8_t* bytes, size_t count, uint16_t ip) const {
  TInstruction out;
  // Capstone moves the pointer, size and address past what it decoded, so it works on copies.
  // Scratch_ is overwritten although Decode is const; calls on one object must not overlap.
  const uint8_t* code = bytes;
  size_t size = count;
  uint64_t address = ip;
  if (Scratch_ && count > 0 && Capstone()->DisassembleOne(Handle_, &code, &size, &address, Scratch_)) {
    out.Size = static_cast<uint8_t>(Scratch_->size);
    out.Mnemonic = Scratch_->mnemonic;
    out.Operands = TightenAddresses(Scratch_->op_str);
    out.Valid = true;
    if (out.Mnemonic == "lcall" || out.Mnemonic == "ljmp") {
      out.Mnemonic = out.Mnemonic.substr(1);
      out.Operands = "far " + out.Operands;
    }
    if (IsStringInstruction(LastWord(out.Mnemonic))) out.Operands.clear();
    out.Kind = KindOf(out.Mnemonic);
    return out;
  }
  out.Mnemonic = "db";
  out.Operands = AsmHexByte(count > 0 ? bytes[0] : 0);
  return out;
}

std::string AsmHexByte(uint8_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text{kDigits[value >> 4], kDigits[value & 0xF], 'h'};
  // A number must start with a digit to be told from a name: 0xB4 gives "b4h", then "0b4h".
  if (text[0] > '9') text.insert(0, "0");
  return text;
}
