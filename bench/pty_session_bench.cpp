// What a user's keys cost the release program on an 80x25 pty, as the
// shared editor harness measures it, on a 1,000- and a 65,000-byte CR LF
// text: the first frame, bytes per typed key, per Down key that scrolls
// and per PgDn; and with callgrind (when valgrind is installed) the
// instructions of the start-up, per typed key and while idle. Two more
// workloads: a short program typed line by line (data/typed_program.asm,
// auto-indent off), as plain text and in syntax colours, and searches
// through the find dialog.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace {

// Lines of four blanks and two to six mnemonics, CR LF, cut at size bytes.
std::string AssemblerText(size_t size) {
  static const char* const kWords[] = {"mov", "ax",  "bx",  "int", "21h", "push", "pop", "call",
                                       "ret", "jmp", "cmp", "jne", "loop", "add", "sub"};
  std::mt19937 rng(1);
  std::string text;
  while (text.size() < size) {
    if (!text.empty()) text += "\r\n";
    text += "   ";
    for (int n = 2 + static_cast<int>(rng() % 5); n > 0; --n) text += std::string(" ") + kWords[rng() % 15];
  }
  text.resize(size);
  return text;
}

const std::string kEnter = "\r", kDown = "\x1b[B", kPgDn = "\x1b[6~";
// Tools that are not there: nothing is built.
const std::string kConfig = "BP-PFAD: /nonexistent/\r\n";

// The first frame, and the information box of the start taken away.
void PastTheStart(TSession& s) {
  s.Drain(0.3, 10);
  s.Send(kEnter);
  s.Drain(0.15, 10);
}

// Sends the keys one by one, each followed by the program's answer;
// returns the bytes of all answers.
size_t Press(TSession& s, const std::vector<std::string>& keys, double quiet) {
  size_t bytes = 0;
  for (const std::string& key : keys) {
    s.Send(key);
    bytes += s.Drain(quiet, 2.0);
  }
  return bytes;
}

// The instructions of the program run under callgrind on file in dir: the
// start, the information box taken away, keys(session), the end.
template <class Keys>
uint64_t Callgrind(const TTempDir& dir, const std::string& file, Keys keys) {
  std::string out = dir / "cg.out";
  std::remove(out.c_str());
  {
    TSession s({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, VARNO_PROGRAM, file}, dir.Path(), 10);
    PastTheStart(s);
    keys(s);
    s.Send("\x1bx");
  }
  return CallgrindTotal(out);
}

struct TFigures {
  double FirstFrame = 0, PerTyped = 0, PerDown = 0, PerPgDn = 0;
  uint64_t StartUp = 0, PerKeyInstr = 0, IdlePerSecond = 0;
};

// One text: the byte figures in plain runs, the instruction figures under
// callgrind with none and with 200 typed keys (their difference per key),
// and with one and with six idle seconds after the start (the idle cost
// per second).
TFigures Measure(size_t size, bool valgrind) {
  TTempDir dir;
  dir.Write("VARNO.CFG", kConfig);
  const std::string text = AssemblerText(size);
  TFigures f;
  {
    dir.Write("b.asm", text);
    TSession s({VARNO_PROGRAM, "b.asm"}, dir.Path(), 1);
    f.FirstFrame = static_cast<double>(s.Drain(0.3, 10));
    s.Send(kEnter);
    s.Drain(0.15, 10);
    f.PerTyped = s.BytesPerKey("x", 100);
  }
  {
    dir.Write("d.asm", text);
    TSession s({VARNO_PROGRAM, "d.asm"}, dir.Path(), 1);
    PastTheStart(s);
    s.BytesPerKey(kDown, 22);  // to the window's last row
    f.PerDown = s.BytesPerKey(kDown, size > 5000 ? 100 : 10);
    s.Send("\x1b[1;5H");  // Ctrl+Home
    s.Drain(0.15, 10);
    f.PerPgDn = s.BytesPerKey(kPgDn, size > 5000 ? 20 : 1);
  }
  if (!valgrind) return f;
  int runs = 0;
  auto run = [&](int keys, double idle) {
    // A text of its own each run: one killed with unsaved changes leaves a
    // rescue beside it, which the next start would report.
    std::string file = "c" + std::to_string(++runs) + ".asm";
    dir.Write(file, text);
    return Callgrind(dir, file, [&](TSession& s) {
      std::this_thread::sleep_for(std::chrono::duration<double>(idle));
      for (int i = 0; i < keys; ++i) {
        s.Send("x");
        s.Drain(0.03, 2.0);
      }
    });
  };
  f.StartUp = run(0, 0);
  uint64_t typed = run(200, 0), idleShort = run(0, 1), idleLong = run(0, 6);
  f.PerKeyInstr = typed > f.StartUp ? (typed - f.StartUp) / 200 : 0;
  f.IdlePerSecond = idleLong > idleShort ? (idleLong - idleShort) / 5 : 0;
  return f;
}

void PtySession(benchmark::State& state, const char* name, size_t size) {
  bool valgrind = HaveValgrind();
  TFigures f;
  for (auto _ : state) f = Measure(size, valgrind);
  state.counters["first_frame_bytes"] = f.FirstFrame;
  state.counters["bytes_per_key"] = f.PerTyped;
  state.counters["bytes_per_down"] = f.PerDown;
  state.counters["bytes_per_pgdn"] = f.PerPgDn;
  // The harness's own line, to set beside its figures for nano and vim.
  std::printf("varno %s: ", name);
  if (valgrind)
    std::printf("start-up %llu instr, per key %llu instr, idle %llu instr/s; ",
                static_cast<unsigned long long>(f.StartUp), static_cast<unsigned long long>(f.PerKeyInstr),
                static_cast<unsigned long long>(f.IdlePerSecond));
  else
    std::printf("instructions skipped: valgrind is not installed; ");
  std::printf("first_frame_bytes=%.0f bytes_per_key=%.1f bytes_per_down=%.1f bytes_per_pgdn=%.1f\n", f.FirstFrame,
              f.PerTyped, f.PerDown, f.PerPgDn);
  if (valgrind) {
    state.counters["startup_instr"] = static_cast<double>(f.StartUp);
    state.counters["instr_per_key"] = static_cast<double>(f.PerKeyInstr);
    state.counters["idle_instr_per_s"] = static_cast<double>(f.IdlePerSecond);
  }
}

// The program typed key by key (a line end as Enter), with auto-indent
// switched off (Ctrl+O): bytes per key, and with callgrind instructions per
// key. Into a name that does not exist, which opens an untitled editor
// (plain text), or into an empty .ASM file (syntax colours).
void PtyTypedProgram(benchmark::State& state, const char* form, bool coloured) {
  std::ifstream in(VARNO_SOURCE_DIR "/bench/data/typed_program.asm");
  std::string program((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> keys;
  for (char c : program) keys.emplace_back(1, c == '\n' ? '\r' : c);
  auto type = [&](TSession& s) {
    s.Send("\x0f");
    s.Drain(0.15, 10);
    return Press(s, keys, 0.03);
  };
  double perKey = 0;
  uint64_t instr = 0;
  for (auto _ : state) {
    TTempDir dir;
    dir.Write("VARNO.CFG", kConfig);
    if (coloured)
      for (const char* name : {"p.asm", "q.asm", "r.asm"}) dir.Write(name, "");
    {
      TSession s({VARNO_PROGRAM, "p.asm"}, dir.Path(), 1);
      PastTheStart(s);
      perKey = static_cast<double>(type(s)) / static_cast<double>(keys.size());
    }
    if (HaveValgrind()) {
      uint64_t none = Callgrind(dir, "q.asm", [](TSession&) {});
      uint64_t typed = Callgrind(dir, "r.asm", [&](TSession& s) { type(s); });
      instr = typed > none ? (typed - none) / keys.size() : 0;
    }
  }
  state.counters["bytes_per_key"] = perKey;
  std::printf("varno typed program, %s: %zu keys, bytes_per_key=%.1f", form, keys.size(), perKey);
  if (instr) {
    state.counters["instr_per_key"] = static_cast<double>(instr);
    std::printf(", %llu instr per key", static_cast<unsigned long long>(instr));
  }
  std::printf("\n");
}

// The find dialog (Ctrl+Q F) opened and closed with Esc: the bytes; and a
// search through it (Ctrl+Q F, a word, Enter), each key on its own: with
// callgrind the instructions per search.
void PtyFindDialog(benchmark::State& state) {
  const std::vector<std::string> open = {"\x11", "f"}, search = {"\x11", "f", "l", "o", "o", "p", "\r"};
  constexpr int kSearches = 10;
  double openClose = 0;
  uint64_t perSearch = 0;
  for (auto _ : state) {
    TTempDir dir;
    dir.Write("VARNO.CFG", kConfig);
    const std::string text = AssemblerText(1000);
    dir.Write("f.asm", text);
    {
      TSession s({VARNO_PROGRAM, "f.asm"}, dir.Path(), 1);
      PastTheStart(s);
      Press(s, open, 0.05);
      Press(s, {"\x1b"}, 0.05);  // the first opening also reads the history
      openClose = static_cast<double>(Press(s, open, 0.05) + Press(s, {"\x1b"}, 0.05));
    }
    if (HaveValgrind()) {
      dir.Write("g.asm", text);
      dir.Write("h.asm", text);
      uint64_t none = Callgrind(dir, "g.asm", [](TSession&) {});
      uint64_t searched = Callgrind(dir, "h.asm", [&](TSession& s) {
        for (int i = 0; i < kSearches; ++i) Press(s, search, 0.05);
      });
      perSearch = searched > none ? (searched - none) / kSearches : 0;
    }
  }
  state.counters["open_close_bytes"] = openClose;
  std::printf("varno find dialog: open and close %.0f bytes", openClose);
  if (perSearch) {
    state.counters["instr_per_search"] = static_cast<double>(perSearch);
    std::printf(", %llu instr per search", static_cast<unsigned long long>(perSearch));
  }
  std::printf("\n");
}

BENCHMARK_CAPTURE(PtySession, small, "small", 1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PtySession, big, "big", 65000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PtyTypedProgram, plain, "plain", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PtyTypedProgram, coloured, "coloured", true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PtyFindDialog)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
