// Alt+F8 and Alt+F7 from message to message of INFO.DPA: the source at
// the message's line, the message in the status line until the next key,
// the viewer's current line along with it, the bell at either end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ide_commands.h"
#include "editor/edit_window.h"
#include "ide_app_fixture.h"
#include "platform/ui/desktop.h"
#include "toolchain/line_viewer.h"
#include "toolchain/output_capture.h"

namespace {

const std::string kLong(120, 'x');

class MessageWalkTest : public IdeAppTest {
 protected:
  void SetUp() override {
    IdeAppTest::SetUp();
    Work.Write("A.ASM", "a1\r\na2\r\na3\r\n");
    Work.Write("B.INC", "b1\r\nb2\r\n");
    Work.Write(kToolOutputFile, "TASM-Adapter: nasm -f bin A.ASM\n"
                                "B.INC:2: error: eins " + kLong + "\n"
                                "Zwischenzeile\n"
                                "A.ASM:3: error: zwei\n");
  }
  // The file and caret line (from 1) of the front edit window, and the
  // status line; after each key.
  std::string Where() {
    auto* w = dynamic_cast<TEditWindow*>(DeskTop->Current);
    std::string file = w ? w->Editor->FileName.substr(w->Editor->FileName.rfind('/') + 1) : "-";
    std::string line = w ? std::to_string(w->Editor->CaretPos.Y + 1) : "-";
    std::string status = Term.RowUtf8(24);
    return file + ":" + line + " |" + status.substr(0, status.find_last_not_of(' ') + 1);
  }
  // What Where() says after each key.
  std::vector<std::string> Walk(std::vector<TKeyCode> keys) {
    std::vector<std::string> seen;
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i <= keys.size(); ++i)
      steps.push_back([&, i] {
        if (i > 0) seen.push_back(Where());
        if (i < keys.size()) Term.InjectKey(keys[i]);
      });
    RunWith(steps);
    return seen;
  }
};

TEST_F(MessageWalkTest, WithoutTheViewerTheWalkGoesThroughTheMessagesAndRingsAtTheEnds) {
  Start({"A.ASM"});
  const std::string first = " B.INC:2: error: eins " + kLong.substr(0, 79 - 21);
  EXPECT_EQ(Walk({kbAltF8, kbAltF8, kbAltF8, kbRight, kbAltF7, kbAltF7}),
            (std::vector<std::string>{
                "B.INC:2 |" + first,
                "A.ASM:3 | A.ASM:3: error: zwei",
                "A.ASM:3 | F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü",
                "A.ASM:3 | F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü",
                "B.INC:2 |" + first,
                "B.INC:2 | F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü",
            }));
  EXPECT_EQ(Term.Bells, 2);
}

// After a build the viewer stands on the first error: Alt+F8 goes there
// first, then on, and the viewer's current line follows.
TEST_F(MessageWalkTest, TheOpenViewersCurrentLineIsWhereTheWalkStandsAndMovesWithIt) {
  TIdeApp& app = Start({"A.ASM"});
  ShowTextFile(app, kToolOutputFile, true);
  auto* viewer = static_cast<TLineViewWindow*>(DeskTop->Current)->Viewer;
  ASSERT_EQ(viewer->Current, 1);
  std::vector<std::string> seen = Walk({kbAltF8, kbAltF8, kbAltF7});
  EXPECT_EQ(seen[0].substr(0, 8), "B.INC:2 ");
  EXPECT_EQ(seen[1].substr(0, 8), "A.ASM:3 ");
  EXPECT_EQ(seen[2].substr(0, 8), "B.INC:2 ");
  EXPECT_EQ(viewer->Current, 1);
  EXPECT_EQ(Term.Bells, 0);
}

TEST_F(MessageWalkTest, WithoutToolOutputOnlyTheBellRings) {
  std::filesystem::remove(Work / kToolOutputFile);
  Start({"A.ASM"});
  EXPECT_EQ(Walk({kbAltF8}), (std::vector<std::string>{
                                 "A.ASM:1 | F1 Hilfe  Alt+X Exit  F2 Speichern  F3 Öffnen  Alt-F9 Make  F10 Menü"}));
  EXPECT_EQ(Term.Bells, 1);
}

}  // namespace
