/*
 * Turns the linker choices into a switch string, the extension of the program and a command line.
 * The dialog edits a copy of the stored record, from which LinkSwitches derives string and
 * extension together. They must stay a pair, because LinkFile names the finished program by the
 * extension while the linker goes by the switches. The command line supplies a default pair when
 * no string has been built.
 */
#include "toolchain/link_options.h"

#include "platform/ui/cluster.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "toolchain/build_app.h"
#include "toolchain/options_dialog.h"

TDialog* MakeLinkOptionsDialog() {
  TDialog* d = NewOptionsDialog("Linker Optionen");
  InsertLabelled(d,
                 new TCheckBoxes(TRect(3, 3, 33, 10),
                                 {"Map file with publics    (/m)", "No map file              (/x)",
                                  "Include line numbers     (/l)", "Detailed map od segs     (/s)",
                                  "Full debug information   (/v)", "Initialize all segments  (/i)",
                                  "Overlay switch           (/o)"}),
                 TRect(2, 2, 30, 3), "~D~ebug Information");
  InsertLabelled(d, new TRadioButtons(TRect(3, 12, 33, 14), {"Expanded memory   (/ye)", "Extended memory   (/yx)"}),
                 TRect(2, 11, 22, 12), "~M~emory swapping");
  InsertLabelled(d,
                 new TCheckBoxes(TRect(33, 3, 72, 10),
                                 {"No default libraries        (/n)", "Warn if duplicate symbols   (/d)",
                                  "Case significant in symbols (/c)", "Ignore extended dictionary  (/e)",
                                  "Case sensitive exports      (/C)", "Enable 32-bit processing    (/3)"}),
                 TRect(32, 2, 50, 3), "~L~ibraries");
  InsertLabelled(d,
                 new TRadioButtons(TRect(33, 12, 72, 14),
                                   {"COM for DOS                 (/Tdc)", "EXE for DOS                 (/Tdx)"}),
                 TRect(32, 11, 50, 12), "~O~utput");
  InsertOkCancel(d);
  return d;
}

std::string LinkSwitches(const TLinkOptionsRec& rec, std::string& outputExt) {
  std::string s;
  // The switches stand in the order of the dialog's items, so the two lists must change together.
  AppendBits(s, rec.DebugInfo, {" /m", " /x", " /l", " /s", " /v", " /i", " /o"});
  AppendChoice(s, rec.Swapping, {" /ye", " /yx"}, true);
  AppendBits(s, rec.Libraries, {" /n", " /d", " /c", " /e", " /C", " /3"});
  // The switches the linker wants, not those the items show.
  bool com = rec.Output == 0;
  s += com ? " /t/x" : " /x";
  outputExt = com ? ".COM" : ".EXE";
  return s;
}

void EditLinkOptions(TBuildApp& app) {
  TLinkOptionsRec rec = app.LinkOptionsRec;
  // The debug boxes are preset at every opening, so earlier choices in this group do not come
  // back; the other groups do.
  rec.DebugInfo = app.DevelopMode ? kDevelopLinkDebug : 0;
  if (Application) Application->ExecuteDialog(MakeLinkOptionsDialog(), &rec);
  app.LinkOptions = LinkSwitches(rec, app.OutputExt);
  app.LinkOptionsRec = rec;
}

TToolCommand LinkCommandLine(TBuildApp& app, const std::string& objName) {
  // Empty means that no switches were built yet. The extension is set along with them, as LinkFile
  // needs it after the run.
  if (app.LinkOptions.empty()) {
    app.LinkOptions = " /t/x";
    app.OutputExt = ".COM";
  }
  std::string args = app.LinkOptions;
  // Added to whatever the dialog chose. With the defaults the switches become " /t/x
  // /m/x/l/s/v/i", followed by the object name.
  if (app.DevelopMode) args += " /m/x/l/s/v/i";
  args += " " + TailWord(objName) + ",,,,,;";
  return {app.ToolPrefix() + "TLINK.EXE", args, app.ToolPrefix()};
}
