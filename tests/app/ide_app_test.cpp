#include "app/ide_app.h"

#include <string>

#include "ide_app_fixture.h"

namespace {

using IdeAppSettingsTest = IdeAppTest;

// The application takes its five settings from VARNO.CFG through the
// configuration's table: missing keys get their defaults, long values are
// cut to 79 characters.
TEST_F(IdeAppSettingsTest, SettingsComeFromTheConfigurationFile) {
  const std::string longDir = "/" + std::string(99, 'l');
  Work.Write("VARNO.CFG", "; tools\r\nBP-PFAD: /opt/tasm/\r\nlibpfad: " + longDir + "\r\nENDUNG: *.INC\r\n");
  TIdeApp& app = Start();
  EXPECT_EQ(app.ToolDir, "/opt/tasm/");
  EXPECT_EQ(app.LibDir, longDir.substr(0, 79));
  EXPECT_EQ(app.ObjDir, "C:\\BP\\OBJ\\");
  EXPECT_EQ(app.IncDir, "C:\\BP\\INC\\");
  EXPECT_EQ(app.DefaultMask, "*.INC");
}

}  // namespace
