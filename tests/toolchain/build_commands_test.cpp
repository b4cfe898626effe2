#include "toolchain/build_commands.h"

#include <sys/stat.h>

#include "build_flow_fixture.h"
#include "platform/term/cp437.h"
#include "toolchain/output_capture.h"

namespace {

using BuildCommandsTest = BuildFlowTest;

// The directory runs through the last / or \, and the name loses its extension and is cut to eight
// characters, so LONGNAME1.ASM gives LONGNAME. A dot in the directory or at the very start of the
// name begins no extension: noext and .hidden stay whole.
TEST(ObjectName, DirectoryAndAnEightCharacterName) {
  struct {
    const char* Title;
    const char* Dir;
    const char* Name;
  } rows[] = {
      {"Clipboard", "", "Clipboar"},
      {"/home/u/src/HELLO.ASM", "/home/u/src/", "HELLO"},
      {"C:\\SRC\\LONGNAME1.ASM", "C:\\SRC\\", "LONGNAME"},
      {"/a.b/noext", "/a.b/", "noext"},
      {"/x/.hidden", "/x/", ".hidden"},
  };
  for (const auto& row : rows) {
    TObjectName parts = SplitObjectName(row.Title);
    EXPECT_EQ(parts.Dir, row.Dir) << row.Title;
    EXPECT_EQ(parts.Name, row.Name) << row.Title;
  }
}

TEST_F(BuildCommandsTest, SuccessfulAssemblyReportsAndLeavesTheOutputWithoutAViewer) {
  Tool("TASM.EXE", {"Assembling file: HELLO.ASM\n", "to the screen\n", 0});
  // The first box names this window's file with its full path; TASM.EXE still gets the shorter
  // Host->SourceFile, as the logged call shows.
  OpenSource(Work / "HELLO.ASM");
  Answer([&] { AssembleFile(*Host); });
  ASSERT_EQ(Boxes.size(), 2u);
  // The box breaks the long line; its start and end show.
  EXPECT_NE(Boxes[0].find("Datei "), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find(Work.Path()), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find("wird assembliert"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[1].find("Erfolgreich assembliert."), std::string::npos);
  // The log has one line per start, with each argument in its own brackets. /zi follows the
  // default switches because Develop is on.
  EXPECT_EQ(Calls(), std::vector<std::string>{"TASM.EXE[/a][/w0][/e][/l][/os][/zi][/tHELLO.ASM,,,;]"});
  // Only standard output is captured, so the line sent to standard error must not turn up here.
  EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"), "Assembling file: HELLO.ASM\n");
  EXPECT_FALSE(Host->AssembleFailed);
  EXPECT_EQ(Viewer(), nullptr);
  // What the tool wrote to standard error was painted over.
  EXPECT_EQ(Term.TextUtf8().find("to the screen"), std::string::npos);
}

TEST_F(BuildCommandsTest, FailedAssemblyShowsTheCodeAndTheOutputAtItsFirstError) {
  Tool("TASM.EXE", {"Turbo Assembler\n**Error** HELLO.ASM(3) Undefined symbol\n", "", 3});
  Answer([&] { AssembleFile(*Host); });
  EXPECT_TRUE(BoxSaid("Fehler. Exitcode = 3"));
  EXPECT_TRUE(Host->AssembleFailed);
  TLineViewWindow* v = Viewer();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Title, "INFO.DPA");
  // Lines count from 0, so 1 is the **Error** line below the banner.
  EXPECT_EQ(v->Viewer->Current, 1);
  EXPECT_NE(Term.TextUtf8().find("**Error** HELLO.ASM(3) Undefined symbol"), std::string::npos);
}

TEST_F(BuildCommandsTest, FailuresOfTheRunnerAreReportedByTheirResult) {
  // No tool: INFO.DPA says what was looked for, where and why there.
  std::filesystem::create_directory(Work / "tools");
  // The directory is empty, so the last case, which searches PATH, cannot find a TASM.EXE either.
  Env.Set("PATH", Work / "tools");
  // Code 512 is expected for a tool missing from an existing directory or from PATH, 514 for a
  // prefix whose directory does not exist.
  struct {
    std::string ToolDir;
    const char* Code;
    std::string Line;
  } missing[] = {
      {Work / "tools/", "512",
       "TASM.EXE nicht gefunden: gesucht als " + Work / "tools/TASM.EXE (BP-PFAD: " + Work / "tools/)."},
      {"./nix/", "514",
       "TASM.EXE nicht gefunden: gesucht als " + Work / "nix/TASM.EXE (BP-PFAD: ./nix/); dieses Verzeichnis gibt "
       "es nicht."},
      {"", "512", "TASM.EXE nicht gefunden: gesucht im aktuellen Verzeichnis und entlang PATH (BP-PFAD ist leer)."},
  };
  for (const auto& m : missing) {
    SCOPED_TRACE(m.ToolDir);
    Host->Tools = m.ToolDir;
    Answer([&] { AssembleFile(*Host); });
    EXPECT_TRUE(BoxSaid(std::string("Fehler. Exitcode = ") + m.Code));
    EXPECT_TRUE(Host->AssembleFailed);
    // The message is written in code page 437 with a CR LF ending; the viewer's line keeps the
    // bytes and drops the ending.
    EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"), ToCp437(m.Line) + "\r\n");
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->Viewer->Lines, TLineList{ToCp437(m.Line)});
  }
  Host->Tools = Work / "tools/";
  // A command line longer than the runner takes is refused, not cut.
  Tool("TASM.EXE", {"", "", 0});
  // The switches and /t take 24 characters, the file name 244 and ,,,; another 4. That is 272
  // before the directory is counted, more than the 255 allowed.
  Host->SourceFile = Work / (std::string(240, 'x') + ".ASM");
  Answer([&] { AssembleFile(*Host); });
  EXPECT_TRUE(BoxSaid("Fehler. Exitcode = 644"));
  EXPECT_TRUE(Calls().empty());
  // The literal is split after \x94 (ö in code page 437) because the c that follows would
  // otherwise be read as another hex digit.
  EXPECT_NE(TTempDir::Read(Work / "INFO.DPA").find("Zeichen; h\x94" "chstens 255 sind m\x94glich."), std::string::npos);
  // A name the runner would take for a redirection is refused, and no tool runs.
  Tool("TASM.EXE", {"", "", 0});
  Host->SourceFile = "a>b.ASM";
  Answer([&] { AssembleFile(*Host); });
  EXPECT_TRUE(BoxSaid("a>b.ASM enthält <, > oder"));
  EXPECT_TRUE(Calls().empty());
  // This is the file a redirection would have created from the rest of the command line.
  EXPECT_FALSE(std::filesystem::exists(Work / "b.ASM,,,;"));
}

// Each name reaches the tool as one argument, however a shell would read it.
TEST_F(BuildCommandsTest, SourceNamesWithBlanksTabsAndShellCharactersArriveAsData) {
  for (const char* name : {"my dir/a b;$(touch x)`y`&.ASM", "tab\there.ASM"}) {
    SCOPED_TRACE(name);
    Tool("TASM.EXE", {"", "", 0});
    Host->SourceFile = name;
    Answer([&] { AssembleFile(*Host); });
    EXPECT_EQ(Calls().back(), "TASM.EXE[/a][/w0][/e][/l][/os][/zi][/t" + std::string(name) + ",,,;]");
  }
  // Had a shell run $(touch x), the file x would now exist in the workspace.
  EXPECT_FALSE(std::filesystem::exists(Work / "x"));
}

TEST_F(BuildCommandsTest, LinkRecordsTheProgramAndAFailedLinkKeepsThePrevious) {
  OpenSource(Work / "HELLO.ASM");
  Tool("TLINK.EXE", {"Turbo Link\n", "", 0});
  Answer([&] { LinkFile(*Host); });
  EXPECT_TRUE(BoxSaid("Datei HELLO.OBJ wird gelinkt"));
  EXPECT_TRUE(BoxSaid("Link erfolgreich"));
  EXPECT_EQ(Calls().back(), "TLINK.EXE[/t/x][/m/x/l/s/v/i][HELLO.OBJ,,,,,;]");
  EXPECT_EQ(Host->ProgramName, Work / "HELLO.COM");

  // The dialog opened next is closed with Enter, which turns the remembered Output = 1 into the
  // extension .EXE for the following link.
  Host->LinkOptionsRec.Output = 1;
  Answer([&] { EditLinkOptions(*Host); });
  Answer([&] { LinkFile(*Host); });
  EXPECT_EQ(Host->ProgramName, Work / "HELLO.EXE");

  Tool("TLINK.EXE", {"Fatal: Unable to open file 'HELLO.OBJ'\n", "", 2});
  Answer([&] { LinkFile(*Host); });
  EXPECT_TRUE(BoxSaid("Fehler. Exitcode = 2"));
  EXPECT_EQ(Host->ProgramName, Work / "HELLO.EXE");
  ASSERT_NE(Viewer(), nullptr);
  EXPECT_EQ(Viewer()->Viewer->Current, -1);  // no source position in it
}

TEST_F(BuildCommandsTest, TheClipboardsWindowNamesClipboarObj) {
  auto* clip = new TEditWindow(DeskTop->GetExtent(), "", wnNoNumber);
  // Although hidden, this is still the edit window the build finds, so its title Clipboard appears
  // in the boxes and, cut to eight characters, in the object's name.
  clip->Hide();
  App->InsertWindow(clip);
  Clipboard = clip->Editor;
  Tool("TASM.EXE", {"", "", 0});
  Tool("TLINK.EXE", {"", "", 0});
  Answer([&] { MakeProgram(*Host); });
  // Cleared before teardown takes the window down, so that the pointer does not outlive the
  // editor.
  Clipboard = nullptr;
  EXPECT_TRUE(BoxSaid("Datei Clipboard wird assembliert"));
  EXPECT_TRUE(BoxSaid("Datei Clipboar.OBJ wird gelinkt"));
  // The assembler still gets the source file.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TASM.EXE[/a][/w0][/e][/l][/os][/zi][/tHELLO.ASM,,,;]",
                                               "TLINK.EXE[/t/x][/m/x/l/s/v/i][Clipboar.OBJ,,,,,;]"}));
  EXPECT_EQ(Host->ProgramName, Work / "Clipboar.COM");
}

// TLINK writes NAME.COM into the directory it runs in: the program to run
// is there, not beside a source kept elsewhere.
TEST_F(BuildCommandsTest, TheProgramOfASourceElsewhereIsTheOneInTheCurrentDirectory) {
  std::filesystem::create_directory(Work / "kurs");
  OpenSource(Work / "kurs/HELLO.ASM");
  Tool("TLINK.EXE", {"", "", 0});
  Answer([&] { LinkFile(*Host); });
  EXPECT_EQ(Host->ProgramName, Work / "HELLO.COM");
}

TEST_F(BuildCommandsTest, MakeStopsAfterAFailedAssemblyAndForgetsIt) {
  OpenSource(Work / "HELLO.ASM");
  Tool("TASM.EXE", {"first\n", "", 1});
  Tool("TLINK.EXE", {"", "", 0});
  Answer([&] { MakeProgram(*Host); });
  EXPECT_EQ(Calls().size(), 1u);
  // The flag must be down again after a Make that stopped early, or the failure would carry over
  // into the next one.
  EXPECT_FALSE(Host->AssembleFailed);
  EXPECT_TRUE(Host->ProgramName.empty());
  // The next Make assembles again; this time it links, and INFO.DPA holds
  // only the last tool's output.
  Tool("TASM.EXE", {"second\n", "", 0});
  Tool("TLINK.EXE", {"linked\n", "", 0});
  Answer([&] { MakeProgram(*Host); });
  std::vector<std::string> calls = Calls();
  // The log keeps growing across both runs: one call from the failed Make, two from this one.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].substr(0, 8), "TASM.EXE");
  EXPECT_EQ(calls[2].substr(0, 9), "TLINK.EXE");
  EXPECT_EQ(TTempDir::Read(Work / "INFO.DPA"), "linked\n");
  EXPECT_EQ(Host->ProgramName, Work / "HELLO.COM");
}

TEST_F(BuildCommandsTest, AnInfoFileThatCannotBeCreatedLosesOnlyTheCapture) {
  // A directory of that name cannot be opened for writing, even by root.
  std::filesystem::create_directory(Work / "INFO.DPA");
  Tool("TASM.EXE", {"**Error** HELLO.ASM(1) new\n", "", 1});
  struct stat before {};
  // Descriptor 1 is standard output. Device and inode number together identify the file behind it,
  // so equal pairs before and after the run show that the redirection was undone.
  fstat(1, &before);
  Answer([&] { AssembleFile(*Host); });
  EXPECT_TRUE(BoxSaid("Fehler. Exitcode = 1"));
  EXPECT_TRUE(BoxSaid("Cannot open file INFO.DPA."));
  EXPECT_EQ(Viewer(), nullptr);
  // The IDE's standard output is its own again.
  struct stat after {};
  fstat(1, &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_dev, before.st_dev);
}

TEST_F(BuildCommandsTest, AFloodOfOutputNeitherHangsNorFillsTheViewer) {
  // Each line is 35 bytes long with its newline, so the 52428800 bytes (50 MiB) make about 1.5
  // million lines. INFO.DPA must hold them all, the viewer only the first 16000 and a note.
  std::string flood = "#!/bin/sh\nyes 'a line of tool output that goes on' | head -c 52428800\nexit 1\n";
  chmod(Work.Write("tools/TASM.EXE", flood).c_str(), 0755);
  Answer([&] { AssembleFile(*Host); });
  EXPECT_TRUE(BoxSaid("Fehler. Exitcode = 1"));
  EXPECT_EQ(std::filesystem::file_size(Work / "INFO.DPA"), 52428800u);
  ASSERT_NE(Viewer(), nullptr);
  const TLineList& lines = Viewer()->Viewer->Lines;
  ASSERT_EQ(lines.size(), kMaxViewLines + 1);
  EXPECT_EQ(lines.back(), "*** Die Datei ist hier abgeschnitten: gezeigt werden ihre ersten 16000 Zeilen. ***");
}

}  // namespace
