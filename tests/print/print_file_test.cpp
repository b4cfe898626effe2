/*
 * Runs the print commands end to end on a memory terminal and compares the screen, the bytes that
 * reached the printer device and the log of the scheduler's programs. The commands wait for
 * answers, so each test injects its keys or queues its steps before the call and checks the
 * results after it. PrintFile always goes to the device named by VARNO_LPT1, while PrintFrontFile
 * tries the scheduler first and falls back to that device. SendToPrinter is also called directly,
 * with short limits, against fifos that take data slowly or not at all.
 */
#include "print/print_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_text.h"
#include "platform/dos/process_launcher.h"
#include "print/busy_box.h"
#include "print/spooler.h"
#include "print_fixture.h"

namespace {

class PrintFileTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    Start();
    Show();
  }
  bool OnScreen(const char* utf8) { return Term.Find(utf8).X >= 0; }

  // Holds CR LF, a tab, UTF-8 letters and a final Ctrl-Z, so any translation on the way to the
  // printer shows up as a difference.
  const std::string Source = "mov ax, 4C00h\r\nint 21h\r\n\tdb 'Größe', 0\r\n\x1A";
};

TEST_F(PrintFileTest, ConfirmationDialogAsLaidOutWithTheFocusOnOk) {
  TDialog* d = MakePrintDialog("/home/user/src/HELLO.ASM");
  DeskTop->Insert(d);
  Show();
  // Desktop coordinates (18,6)-(52,13); the desktop starts on row 1.
  EXPECT_EQ(d->GetBounds(), TRect(18, 6, 52, 13));
  // Desktop row 6 is screen row 7, and columns 18 to 51 give the 34 cells of the frame line.
  EXPECT_NE(Cells(7, 18, 34).find("Datei-drucken"), std::string::npos) << Cells(7, 18, 34);
  EXPECT_EQ(Cells(8, 20, 29), "Folgende Datei wird gedruckt:");
  // Nine characters and three blanks: the blanks show that nothing of the path follows the name.
  EXPECT_EQ(Cells(9, 20, 12), "HELLO.ASM   ") << "without the directory";
  EXPECT_NE(Cells(11, 24, 8).find("OK"), std::string::npos) << Cells(11, 24, 8);
  EXPECT_NE(Cells(11, 36, 13).find("Abbruch"), std::string::npos) << Cells(11, 36, 13);
  // The cast gives null when something other than a button has the focus, so the assertion has to
  // come before the fields are read.
  auto* ok = dynamic_cast<TButton*>(d->Current);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Title, "~O~K");
  EXPECT_EQ(ok->Command, cmOK);
  EXPECT_TRUE(ok->AmDefault);
  TView::Destroy(d);

  // A name longer than a DOS one is shown whole, up to the frame.
  d = MakePrintDialog("/home/user/src/mein Programm.asm");
  DeskTop->Insert(d);
  Show();
  EXPECT_EQ(Cells(9, 20, 30), "mein Programm.asm             ");
  TView::Destroy(d);

  // The name on disk is UTF-8; the dialog shows it as every other name.
  d = MakePrintDialog("/home/user/src/ÜBUNG.ASM");
  DeskTop->Insert(d);
  Show();
  // Ü is two bytes in UTF-8 but one cell here. A name copied byte by byte would fill ten cells
  // instead of nine and leave only two blanks.
  EXPECT_EQ(Cells(9, 20, 12), "ÜBUNG.ASM   ");
  TView::Destroy(d);
}

TEST_F(PrintFileTest, SpaceOnTheFocusedOkPrintsTheFileAsItIsOnDisk) {
  std::string path = Dir.Write("HELLO.ASM", Source);
  // The key has to be waiting before the call, because PrintFile returns only once its dialog is
  // answered.
  Term.InjectKey(' ');
  PrintFile(path);
  EXPECT_EQ(Printed(), Source) << "every byte, CR LF and Ctrl-Z included";
  EXPECT_EQ(BusyBox(), nullptr) << "removed before the command returns";
  EXPECT_EQ(DeskTop->Current, nullptr);

  Term.InjectKey(kbEnter);
  PrintFile(path);
  // The second job is added after the first, so the device's earlier contents must survive a new
  // print.
  EXPECT_EQ(Printed(), Source + Source);
}

TEST_F(PrintFileTest, CancelPrintsNothing) {
  std::string path = Dir.Write("HELLO.ASM", Source);
  for (TKeyCode key : {TKeyCode(kbEsc), TKeyCode(kbAltA)}) {
    Term.InjectKey(key);
    PrintFile(path);
    EXPECT_EQ(Printed(), "");
  }
}

TEST_F(PrintFileTest, WindowWithoutAFileAsksForOne) {
  std::string path = Dir.Write("HELLO.ASM", Source);
  for (const char* title : {"Clipboard", "Untitled"}) {
    bool asked = false, confirmed = false;
    // The second step gets its turn only if the command still wants input after Esc, so confirmed
    // stays false when cancelling ends it.
    Steps({[&] {
             asked = OnScreen("Zum Drucken öffnen") && OnScreen("*.*");
             Term.InjectKey(kbEsc);
           },
           [&] { confirmed = OnScreen("Datei-drucken"); }});
    PrintFile(title);
    EXPECT_TRUE(asked) << title << "\n" << Term.TextUtf8();
    EXPECT_FALSE(confirmed) << "cancelled: no confirmation";
  }
  EXPECT_EQ(Printed(), "");

  bool confirmed = false;
  TMemoryTerminal::TCell shown;
  Steps({[&] {
           Term.InjectText(path);
           Term.InjectKey(kbEnter);
         },
         [&] {
           confirmed = OnScreen("Datei-drucken");
           // Looked up before Enter is injected, since the dialog is gone by the time PrintFile
           // returns.
           shown = Term.Find("HELLO.ASM");
           Term.InjectKey(kbEnter);
         }});
  PrintFile("Clipboard");
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(shown.Y, 9) << "the chosen file's name in the dialog";
  EXPECT_EQ(Printed(), Source);
}

TEST_F(PrintFileTest, FailuresAreSaidAndTheNextPrintWorks) {
  std::string path = Dir.Write("HELLO.ASM", Source);
  // One fifo serves two cases: as a device that has no reader, and as a source that is not a
  // regular file.
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  struct {
    std::string Device;
    std::string File;
    const char* Message;
  } const cases[] = {
      {Dir / "fifo", path, "Der Drucker ist nicht bereit"},  // nobody reads
      {Dir / "none/lpt1", path, "Kein Drucker gefunden"},
      {Dir / "lpt1", Dir / "missing.asm", "kann nicht gelesen"},
      {Dir / "lpt1", Dir / "fifo", "kann nicht gelesen"},  // would never end
      {Dir / "lpt1", Dir.Path(), "kann nicht gelesen"},
  };
  for (const auto& c : cases) {
    Env.Set("VARNO_LPT1", c.Device);
    bool said = false;
    // The first step confirms the print, the second reads the error box and closes it.
    Steps({[&] { Term.InjectKey(kbEnter); },
           [&] {
             said = OnScreen(c.Message) && OnScreen("Fehler");
             Term.InjectKey(kbEnter);
           }});
    PrintFile(c.File);
    EXPECT_TRUE(said) << c.Message << "\n" << Term.TextUtf8();
  }
  EXPECT_EQ(Printed(), "");
  Env.Set("VARNO_LPT1", Dir / "lpt1");
  // Drops the hook left by the last Steps call, so the Enter below is the only answer this print
  // gets.
  Term.OnDry = nullptr;
  Term.InjectKey(kbEnter);
  PrintFile(path);
  EXPECT_EQ(Printed(), Source);
}

TEST_F(PrintFileTest, StalledPrinterEndsWithAMessage) {
  std::string big = Dir.Write("BIG.ASM", std::string(4 << 20, 'x'));
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. The descriptor is never read, so the
  // fifo has a reader but fills up long before 4 MB are through.
  int reader = open((Dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Env.Set("VARNO_LPT1", Dir / "fifo");
  EXPECT_NE(SendToPrinter(big, {.StallMs = 100}).find("nimmt keine Daten an"), std::string::npos);
  close(reader);
}

TEST_F(PrintFileTest, APrinterThatKeepsTakingALittleIsGivenUpAfterTheWholeLimit) {
  // 4 MB at a page every 20 ms would take 20 s, never stalling for 100 ms.
  std::string big = Dir.Write("BIG.ASM", std::string(4 << 20, 'x'));
  ASSERT_EQ(mkfifo((Dir / "fifo").c_str(), 0600), 0);
  int reader = open((Dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> stop = false;
  std::thread slowPrinter([&] {
    char page[4096];
    while (!stop) {
      // An empty fifo gives EAGAIN, or 0 while no writer has it open; both mean trying again, and
      // only a real error ends the loop.
      if (read(reader, page, sizeof page) < 0 && errno != EAGAIN) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  Env.Set("VARNO_LPT1", Dir / "fifo");
  std::string failure = SendToPrinter(big, {.StallMs = 100, .WholeMs = 300});
  // The flag must be set before the join, or the thread would go on polling; the descriptor is
  // closed only after the thread has stopped using it.
  stop = true;
  slowPrinter.join();
  close(reader);
  EXPECT_NE(failure.find("zu langsam"), std::string::npos) << "given up at the whole limit: " << failure;
}

// Runs the scheduler's programs for real, but looks at the screen as each
// one starts and gives a hanging one a short limit.
class TWatchedLauncher : public TProcessLauncher {
 public:
  // Must be set before Run is called: calling an empty std::function throws.
  std::function<void(const TChildSpec&)> OnStart;
  std::vector<std::string> TimedOut;  // the programs ended by the limit
  TChildOutcome Run(const TChildSpec& spec) override {
    // Gets the caller's spec, not the shortened copy, so a test can still check the real time
    // limit.
    OnStart(spec);
    TChildSpec shortened = spec;
    shortened.TimeLimitMs = 300;
    TChildOutcome outcome = PosixProcessLauncher().Run(shortened);
    if (outcome.TimedOut) TimedOut.push_back(std::filesystem::path(spec.Path).filename());
    return outcome;
  }
};

TEST_F(PrintFileTest, AHangingSchedulerShowsTheBusyBoxAndIsGivenUp) {
  std::string path = Dir.Write("HELLO.ASM", Source);
  const char* busy = "Rechner zur Zeit belegt";
  TWatchedLauncher launcher;
  launcher.OnStart = [&](const TChildSpec& spec) {
    EXPECT_TRUE(OnScreen(busy)) << spec.Path << "\n" << Term.TextUtf8();
    EXPECT_EQ(spec.TimeLimitMs, kSpoolerTimeLimitMs);
  };

  struct {
    const char* Hangs;
    const char* Then;  // what the command goes on to show
    TKeyCode Answer;
  } const cases[] = {
      {"lpstat", "Datei-drucken", kbEsc},               // no scheduler: the device is offered
      {"lp", "Der Druckauftrag wurde nicht", kbEnter},  // the job counts as refused
  };
  for (const auto& c : cases) {
    // Set up anew each round, so that lpstat answers again when lp is the one that hangs.
    Scheduler();
    // exec puts sleep in the shell's place, so ending the process ends the sleep too and leaves no
    // child behind.
    StandIn(c.Hangs, "exec /bin/sleep 600");
    bool shown = false;
    Steps({[&] {
      shown = OnScreen(c.Then) && !OnScreen(busy);
      Term.InjectKey(c.Answer);
    }});
    PrintFrontFile(path, launcher);
    EXPECT_TRUE(shown) << c.Hangs << "\n" << Term.TextUtf8();
    EXPECT_EQ(BusyBox(), nullptr);
  }
  // Two entries for two rounds: only the program that was made to hang ran into the limit.
  EXPECT_EQ(launcher.TimedOut, (std::vector<std::string>{"lpstat", "lp"}));
}

TEST_F(PrintFileTest, BusyBoxIsShownOnceAndOnlyItsTextChanges) {
  TView* before = DeskTop->Current;
  ShowBusyBox("Erster Text");
  TDialog* box = BusyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetBounds(), TRect(15, 5, 65, 14));
  EXPECT_EQ(box->Title, ToCp437("Es wird gedruckt (bitte warten)"));
  EXPECT_FALSE(box->Options & ofSelectable);
  EXPECT_EQ(DeskTop->Current, before) << "never takes the focus";
  EXPECT_TRUE(OnScreen("Erster Text")) << "drawn at once";
  // Box origin (15,5) plus (3,3), plus one row for the desktop's offset, gives screen cell (18,9).
  TPoint text = box->MakeGlobal({3, 3});
  EXPECT_EQ(Term.Find("Erster Text").X, text.x);
  EXPECT_EQ(Term.Find("Erster Text").Y, text.y);

  ShowBusyBox("Zweiter Text");
  EXPECT_EQ(BusyBox(), box);
  EXPECT_TRUE(OnScreen("Zweiter Text"));
  int boxes = 0;
  DeskTop->ForEach([&](TView* v) { boxes += v == box; });
  EXPECT_EQ(boxes, 1);

  HideBusyBox();
  EXPECT_EQ(BusyBox(), nullptr);
  Show();
  EXPECT_FALSE(OnScreen("Zweiter Text"));
  HideBusyBox();  // nothing shown: nothing happens
}

TEST_F(PrintFileTest, WithASchedulerTheFileIsQueuedWithoutAQuestion) {
  Scheduler();
  std::string path = Dir.Write("mein Programm.asm", Source);
  bool asked = false;
  // Runs only if the command waits for input, so asked staying false means no dialog came up.
  Steps({[&] { asked = true; }});
  PrintFrontFile(path);
  EXPECT_FALSE(asked) << Term.TextUtf8();
  // The name contains a blank, and the log must still show the path whole, on one line.
  EXPECT_EQ(Log("lp"), path + "\n");
  EXPECT_EQ(Printed(), "") << "nothing on the device";

  // A window without a file: asked for one, cancelled, nothing queued.
  std::filesystem::remove(Dir / "lp.log");
  Steps({[&] {
    asked = OnScreen("Zum Drucken öffnen");
    Term.InjectKey(kbEsc);
  }});
  PrintFrontFile("Untitled");
  EXPECT_TRUE(asked);
  EXPECT_EQ(Log("lp"), "");

  // A refused job is said.
  StandIn("lp", "exit 1");
  bool said = false;
  Steps({[&] {
    said = OnScreen("Der Druckauftrag wurde nicht");
    Term.InjectKey(kbEnter);
  }});
  PrintFrontFile(path);
  EXPECT_TRUE(said) << Term.TextUtf8();
}

TEST_F(PrintFileTest, WithoutASchedulerTheDeviceIsUsed) {
  Scheduler(false);
  std::string path = Dir.Write("HELLO.ASM", Source);
  // Answers the confirmation, which is shown here because the file goes to the device instead of a
  // queue.
  Term.InjectKey(kbEnter);
  PrintFrontFile(path);
  EXPECT_EQ(Printed(), Source);
  EXPECT_EQ(Log("lp"), "");
  PrintFrontFile("");  // no edit window at all: nothing happens
}

}  // namespace
