#include "machine/cpu.h"

#include <x86emu.h>

namespace {

// Programs that wait for the display's retrace read this port until a
// bit changes; it changes on every read.
constexpr u32 kStatusPort = 0x3DA;

// Guests that would bring libx86emu down with the host process, caught
// before the library decodes them: it divides with the host's instruction
// for AAM and a 32-bit IDIV, so AAM 0 and the one IDIV whose quotient does
// not even fit 64 bits would raise SIGFPE; and it copies an instruction's
// bytes into a buffer of 32 without a bound, where a processor refuses
// anything longer than 15 bytes. The guest gets the processor's answer:
// a division error (0) or a general protection fault (0Dh); -1 for any
// other instruction.
int HostTrapAhead(const TMemory& memory, const x86emu_t* emu) {
  constexpr int kLongestInstruction = 15;
  uint32_t at = emu->x86.R_CS_BASE + emu->x86.R_IP;
  bool operand32 = false;
  for (int i = 0; i < kLongestInstruction; ++i, ++at) {
    uint8_t b = memory.Byte(at);
    switch (b) {
      case 0x66: operand32 = !operand32; continue;
      case 0x26: case 0x2E: case 0x36: case 0x3E: case 0x64: case 0x65: case 0x67: case 0xF0: case 0xF2: case 0xF3:
        continue;
      case 0xD4: return memory.Byte(at + 1) == 0 ? 0x00 : -1;
      case 0xF7:
        return operand32 && ((memory.Byte(at + 1) >> 3) & 7) == 7 && emu->x86.R_EDX == 0x80000000u &&
                       emu->x86.R_EAX == 0
                   ? 0x00
                   : -1;
      default: return -1;
    }
  }
  return 0x0D;
}

}  // namespace

struct TCpu::TEmulator {
  x86emu_t* Emu = nullptr;
  TCpu* Cpu = nullptr;
  u32 StatusPort = 0;

  static TEmulator& Of(x86emu_t* emu) { return *static_cast<TEmulator*>(emu->_private); }

  static unsigned Access(x86emu_t* emu, u32 address, u32* value, unsigned type) {
    TEmulator& self = Of(emu);
    TMemory& memory = self.Cpu->Memory_;
    unsigned size = type & 0xFF;
    switch (type & ~0xFFu) {
      case X86EMU_MEMIO_R:
      case X86EMU_MEMIO_X:
        *value = size == X86EMU_MEMIO_16 ? memory.Word(address)
                 : size == X86EMU_MEMIO_32 ? memory.Dword(address)
                                           : memory.Byte(address);
        break;
      case X86EMU_MEMIO_W:
        if (size == X86EMU_MEMIO_16) memory.SetWord(address, static_cast<uint16_t>(*value));
        else if (size == X86EMU_MEMIO_32) memory.SetDword(address, *value);
        else memory.SetByte(address, static_cast<uint8_t>(*value));
        break;
      case X86EMU_MEMIO_I:
        // No device answers; the status port toggles its retrace bits.
        if (address == kStatusPort) *value = self.StatusPort ^= 0x09;
        else *value = size == X86EMU_MEMIO_32 ? 0xFFFFFFFFu : size == X86EMU_MEMIO_16 ? 0xFFFFu : 0xFFu;
        break;
      default:  // output to a port goes nowhere
        break;
    }
    return 0;
  }

  static int Interrupt(x86emu_t* emu, u8 number, unsigned type) {
    return Of(emu).Cpu->Client_.Interrupt(number, (type & 0xFF) == INTR_TYPE_FAULT) ? 1 : 0;
  }

  static int Code(x86emu_t* emu) {
    TCpu& cpu = *Of(emu).Cpu;
    if (cpu.Client_.BeforeInstruction((emu->x86.R_CS_BASE + emu->x86.R_EIP) & kAddressMask)) return 1;
    int exception = HostTrapAhead(cpu.Memory_, emu);
    if (exception < 0) return 0;
    if (cpu.Client_.Interrupt(static_cast<uint8_t>(exception), true)) return 1;
    cpu.EnterInterrupt(static_cast<uint8_t>(exception));
    return 0;
  }
};

TCpu::TCpu(TMemory& memory, TCpuClient& client)
    : Emulator_(new TEmulator), Memory_(memory), Client_(client) {
  x86emu_t* emu = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
  Emulator_->Emu = emu;
  Emulator_->Cpu = this;
  emu->_private = Emulator_;
  x86emu_set_memio_handler(emu, &TEmulator::Access);
  x86emu_set_intr_handler(emu, &TEmulator::Interrupt);
  x86emu_set_code_handler(emu, &TEmulator::Code);
}

TCpu::~TCpu() {
  x86emu_done(Emulator_->Emu);
  delete Emulator_;
}

TRegisters TCpu::Registers() const {
  const auto& x = Emulator_->Emu->x86;
  TRegisters r;
  r.EAX = x.R_EAX;
  r.EBX = x.R_EBX;
  r.ECX = x.R_ECX;
  r.EDX = x.R_EDX;
  r.ESI = x.R_ESI;
  r.EDI = x.R_EDI;
  r.EBP = x.R_EBP;
  r.ESP = x.R_ESP;
  r.EIP = x.R_EIP;
  r.EFLAGS = x.R_EFLG;
  r.CS = x.R_CS;
  r.DS = x.R_DS;
  r.ES = x.R_ES;
  r.SS = x.R_SS;
  r.FS = x.R_FS;
  r.GS = x.R_GS;
  return r;
}

void TCpu::SetRegisters(const TRegisters& r) {
  x86emu_t* emu = Emulator_->Emu;
  auto& x = emu->x86;
  x.R_EAX = r.EAX;
  x.R_EBX = r.EBX;
  x.R_ECX = r.ECX;
  x.R_EDX = r.EDX;
  x.R_ESI = r.ESI;
  x.R_EDI = r.EDI;
  x.R_EBP = r.EBP;
  x.R_ESP = r.ESP;
  x.R_EIP = r.EIP;
  x.R_EFLG = r.EFLAGS | 0x0002;
  const std::pair<sel_t*, uint16_t> segments[] = {{x.R_CS_SEL, r.CS}, {x.R_DS_SEL, r.DS}, {x.R_ES_SEL, r.ES},
                                                  {x.R_SS_SEL, r.SS}, {x.R_FS_SEL, r.FS}, {x.R_GS_SEL, r.GS}};
  for (const auto& [segment, value] : segments)
    if (segment->sel != value || segment->base != static_cast<u32>(value) << 4)
      x86emu_set_seg_register(emu, segment, value);
}

uint64_t TCpu::Run(uint64_t count) {
  x86emu_t* emu = Emulator_->Emu;
  uint64_t before = emu->x86.R_TSC;
  emu->max_instr = before + count;
  x86emu_run(emu, X86EMU_RUN_MAX_INSTR);
  return emu->x86.R_TSC - before;
}

void TCpu::Stop() { x86emu_stop(Emulator_->Emu); }

uint16_t TCpu::InstructionSegment() const { return Emulator_->Emu->x86.saved_cs; }
uint16_t TCpu::InstructionOffset() const { return static_cast<uint16_t>(Emulator_->Emu->x86.saved_eip); }

void TCpu::Push(uint16_t value) {
  auto& x = Emulator_->Emu->x86;
  x.R_SP = static_cast<uint16_t>(x.R_SP - 2);
  Memory_.SetWord(Linear(x.R_SS, x.R_SP), value);
}

uint16_t TCpu::Pop() {
  auto& x = Emulator_->Emu->x86;
  uint16_t value = Memory_.Word(Linear(x.R_SS, x.R_SP));
  x.R_SP = static_cast<uint16_t>(x.R_SP + 2);
  return value;
}

void TCpu::EnterInterrupt(uint8_t number) {
  x86emu_t* emu = Emulator_->Emu;
  auto& x = emu->x86;
  Push(static_cast<uint16_t>(x.R_FLG));
  Push(x.R_CS);
  Push(x.R_IP);
  x.R_FLG &= ~static_cast<u32>(F_IF | F_TF);
  uint32_t vector = static_cast<uint32_t>(number) * 4;
  x.R_EIP = Memory_.Word(vector);
  x86emu_set_seg_register(emu, x.R_CS_SEL, Memory_.Word(vector + 2));
}
