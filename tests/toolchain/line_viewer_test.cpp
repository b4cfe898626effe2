#include "toolchain/line_viewer.h"

#include "toolchain/build_commands.h"

#include "build_flow_fixture.h"

namespace {

using LineViewerTest = BuildFlowTest;

TEST_F(LineViewerTest, ReadsCutsAndShowsTheFileAsItIs) {
  std::string wide(200, 'w');
  Work.Write("OUT.TXT", "first\r\n" + std::string(300, 'x') + "\r\n" + wide + "\nlast");
  Answer([&] { ShowTextFile(*Host, "OUT.TXT", true); });
  TLineViewWindow* w = Viewer();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title, "OUT.TXT");
  EXPECT_EQ(w->Number, wnNoNumber);
  EXPECT_TRUE(w->Options & ofTileable);
  EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 10));
  TLineViewer& v = *w->Viewer;
  ASSERT_EQ(v.Lines.size(), 4u);
  EXPECT_EQ(v.Lines[0], "first");
  EXPECT_EQ(v.Lines[1], std::string(255, 'x'));
  EXPECT_EQ(v.Lines[3], "last");
  EXPECT_EQ(v.Limit, (TPoint{255, 4}));
  // Nothing to follow: no current line, the arrows scroll.
  EXPECT_EQ(v.Current, -1);
  EXPECT_EQ(Term.Attr(1, 2), Term.Attr(1, 3));
  // The widest line sets how far it scrolls: its end in the last column.
  v.ScrollTo(1000, 0);
  App->FlushScreen();
  EXPECT_EQ(v.Delta.x, 255 - 78);
  EXPECT_EQ(Term.Row(3).substr(1, 78), std::string(78, 'x'));
  EXPECT_EQ(Term.Row(4).substr(1, 24), std::string(23, 'w') + " ");
}

// Past its line limit the viewer reads no further and says so in a last
// line; a file that just fits is shown whole.
TEST_F(LineViewerTest, AFileBeyondTheLineLimitEndsWithANote) {
  std::string full;
  for (size_t i = 0; i < kMaxViewLines; ++i) full += "l\n";
  struct {
    std::string Text;
    bool Cut;
  } files[] = {{full, false}, {full + "x", true}, {full + "x\n", true}};
  for (const auto& f : files) {
    Work.Write("OUT.TXT", f.Text);
    Answer([&] { ShowTextFile(*Host, "OUT.TXT", true); });
    const TLineList& lines = Viewer()->Viewer->Lines;
    ASSERT_EQ(lines.size(), kMaxViewLines + (f.Cut ? 1 : 0)) << f.Cut;
    EXPECT_EQ(lines.back().find("abgeschnitten") != std::string::npos, f.Cut);
    Viewer()->Close();
  }
}

TEST_F(LineViewerTest, AFileThatCannotBeOpenedIsReportedAndOpensNoWindow) {
  std::filesystem::create_directory(Work / "ADIR");
  for (const char* name : {"MISSING.ERR", "ADIR"}) {
    Answer([&] { ShowTextFile(*Host, name, true); });
    EXPECT_TRUE(BoxSaid(std::string("Cannot open file ") + name + ".")) << name;
    EXPECT_EQ(Viewer(), nullptr);
  }
  // An empty name asks first; Cancel leaves the desktop as it was.
  Answer([&] { ShowTextFile(*Host, "", true); }, {{kbEsc}});
  EXPECT_TRUE(BoxSaid("Datei öffnen"));
  EXPECT_EQ(Viewer(), nullptr);
}

TEST_F(LineViewerTest, ErrorLinesAreFollowedToTheirSourceLine) {
  Work.Write("HELLO.ASM", "l1\r\nl2\r\nl3\r\nl4\r\n");
  Work.Write("sub/Other.asm", "a\nb\nc\n");
  Work.Write("INFO.DPA",
             "Turbo Assembler\n**Error** HELLO.ASM(3) Undefined symbol\nnoise\nsub/other.asm:2: warning: x\n");
  Answer([&] { ShowTextFile(*Host, "INFO.DPA", true); });
  TLineViewer& v = *Viewer()->Viewer;
  EXPECT_EQ(v.Current, 1);
  // The current line is drawn in the selected colour.
  EXPECT_NE(Term.Attr(1, 3), Term.Attr(1, 2));
  EXPECT_EQ(Term.Attr(1, 3), v.GetColor(2) & 0xFF);

  Term.InjectKey(kbEnter);
  App->Run();
  ASSERT_EQ(Host->Opened, std::vector<std::string>{Work / "HELLO.ASM"});
  TEditWindow* e = Host->TopEditWindow();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Editor->CaretPos.Y, 2);
  EXPECT_EQ(e->Editor->CaretPos.X, 0);

  // Back in the viewer: two lines down, the name in another case and
  // directory, then a double click on the first error line again finds
  // the open window instead of opening a second one.
  Viewer()->Select();
  v.Select();
  Term.InjectKeys({kbDown, kbDown, kbEnter});
  App->Run();
  ASSERT_EQ(Host->Opened.size(), 2u);
  EXPECT_EQ(Host->Opened[1], Work / "sub/Other.asm");
  EXPECT_EQ(Host->TopEditWindow()->Editor->CaretPos.Y, 1);

  Viewer()->Select();
  v.ScrollTo(0, 0);
  App->FlushScreen();
  TPoint at = v.MakeGlobal({2, 1});
  Term.Click(at.x, at.y);
  Term.Click(at.x, at.y);
  App->Run();
  EXPECT_EQ(Host->Opened.size(), 2u);
  EXPECT_EQ(Host->TopEditWindow()->Editor->FileName, Work / "HELLO.ASM");
  EXPECT_EQ(Host->TopEditWindow()->Editor->CaretPos.Y, 2);
}

// A native assembler names host paths as it was given them; the jump
// matches the case of every component on disk.
TEST_F(LineViewerTest, ErrorLinesOfANativeAssemblerLeadToTheirFilesInAnyCase) {
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += "; Zeile " + std::to_string(i) + "\r\n";
  Work.Write("kurs/Haupt.asm", nine);
  Work.Write("kurs/Makros/io.inc", nine);
  struct {
    bool Include;
    const char* Source;
    int Line;
  } cases[] = {{false, "kurs/Haupt.asm", 7}, {true, "kurs/Makros/io.inc", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    WriteReportingStandIn(Work, "tools/", c.Include);
    Host->SourceFile = Work / "kurs/HAUPT.ASM";
    Answer([&] { AssembleFile(*Host); });
    ASSERT_NE(Viewer(), nullptr);
    Term.InjectKey(kbEnter);
    App->Run();
    TEditWindow* e = Host->TopEditWindow();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Editor->FileName, Work / c.Source);
    EXPECT_EQ(e->Editor->CaretPos.Y, c.Line - 1);
  }
}

// Where no candidate exists, the box names the path tried.
TEST_F(LineViewerTest, AJumpToAFileThatIsNowhereSaysSo) {
  Work.Write("INFO.DPA", "**Error** C:\\FEHLT.ASM(2) x\r\nfehlt.asm:3: error: y\r\n");
  Answer([&] { ShowTextFile(*Host, "INFO.DPA", true); });
  for (const std::string& name : {std::string("C:\\FEHLT.ASM"), Work / "fehlt.asm"}) {
    SCOPED_TRACE(name);
    Answer([&] { Viewer()->Viewer->FollowCurrent(); });
    EXPECT_TRUE(BoxSaid("Cannot open file") && BoxSaid(name + ".")) << (Boxes.empty() ? "" : Boxes[0]);
    EXPECT_EQ(Host->Opened.size(), 0u);
    Viewer()->Viewer->SetCurrent(1);
  }
}

// The drives of the DOS run that wrote INFO.DPA lead its names to the
// host; once the file has changed, they are no longer taken for its names.
TEST_F(LineViewerTest, TheDrivesOfTheRunServeOnlyTheOutputItLeft) {
  Work.Write("kurs/X.ASM", "1\r\n2\r\n");
  Work.Write("INFO.DPA", "**Error** C:\\X.ASM(2) x\r\n");
  Host->AssemblyTrace = {FileIdentityOf(Work / "INFO.DPA"), {{'C', Work / "kurs"}}};
  Answer([&] { ShowTextFile(*Host, "INFO.DPA", true); });
  EXPECT_EQ(Viewer()->Viewer->SourceOf(0).Path, Work / "kurs/X.ASM");

  Work.Write("INFO.DPA", "**Error** C:\\X.ASM(2) other run\r\n");
  Answer([&] { ShowTextFile(*Host, "INFO.DPA", true); });
  TSourceLookup later = Viewer()->Viewer->SourceOf(0);
  EXPECT_EQ(later.Path, "");
  EXPECT_EQ(later.Shown, "C:\\X.ASM");
}

}  // namespace
