/*
 * Turns the assembler choices into a switch string and a command line. The settings live in the
 * application object: the dialog works on a copy of the option record, the copy becomes the switch
 * string, and both are stored back. A run takes its choices from the string, not from the record,
 * so a changed record has no effect until the string is rebuilt. Develop mode acts twice, as a
 * preset of the dialog and as an extra switch on the command line.
 */
#include "toolchain/asm_options.h"

#include "platform/ui/cluster.h"
#include "platform/ui/dialog.h"
#include "platform/ui/program.h"
#include "toolchain/build_app.h"
#include "toolchain/options_dialog.h"

// The dialog exchanges its values with TAsmOptionsRec as plain words, so the groups are inserted
// in the order of the record's fields, from SegmentOrder to Checks. Whoever moves a group must
// move its field too.
TDialog* MakeAsmOptionsDialog() {
  TDialog* d = NewOptionsDialog("Assembler Optionen");
  InsertLabelled(d, new TRadioButtons(TRect(3, 3, 30, 5), {"Alphabetic      (/a)", "Source Code     (/s)"}),
                 TRect(2, 2, 20, 3), "Segment ~O~rdering");
  InsertLabelled(d,
                 new TRadioButtons(TRect(3, 7, 30, 10), {"Full            (/zi)", "Line Numbers    (/zd)",
                                                         "None            (/zn)"}),
                 TRect(2, 6, 22, 7), "~D~ebug Information");
  d->Insert(new TCheckBoxes(TRect(3, 11, 30, 12), {"~C~ross Reference (/c)"}));
  InsertLabelled(d,
                 new TRadioButtons(TRect(3, 14, 30, 17), {"None  0         (/w0)", "Level 1         (/w1)",
                                                          "Level 2         (/w2)"}),
                 TRect(2, 13, 22, 14), "~W~arning Level");
  InsertLabelled(d,
                 new TRadioButtons(TRect(33, 3, 72, 5),
                                   {"Emulated                   (/e)", "Real                       (/r)"}),
                 TRect(32, 2, 50, 3), "~F~loating Point");
  InsertLabelled(d,
                 new TRadioButtons(TRect(33, 7, 72, 9),
                                   {"Normal                     (/l)", "Expanded                   (/la)"}),
                 TRect(32, 6, 50, 7), "~L~isting");
  d->Insert(new TCheckBoxes(TRect(33, 9, 72, 12), {"No Symbol ~t~ables           (/n)",
                                                   "Source line ~w~ith error     (/z)",
                                                   "~I~nclude false conditionals (/x)"}));
  InsertLabelled(d,
                 new TRadioButtons(TRect(33, 14, 72, 18),
                                   {"Standard                   (/os)", "Standard with overlays     (/o)",
                                    "Phar Lap                   (/op)", "IBM                        (/oi)"}),
                 TRect(32, 13, 52, 14), "Code ~G~eneration");
  d->Insert(new TCheckBoxes(TRect(33, 19, 72, 21),
                            {"Check for CS o~v~errides     (/p)", "Suppress OBJ ~r~ecords       (/q)"}));
  InsertOkCancel(d);
  return d;
}

std::string AsmSwitches(const TAsmOptionsRec& rec) {
  // The fixed start keeps the result from ever being empty, which AsmCommandLine relies on. At the
  // longest it is 24 characters up to the listing, 9 for the details, 4 for the code generation
  // and 6 for the checks: 43.
  std::string s = " /t";
  AppendChoice(s, rec.SegmentOrder, {" /a", " /s"}, true);
  AppendChoice(s, rec.DebugInfo, {" /zi", " /zd", " /zn"});
  if (rec.CrossRef == 1) s += " /c";
  AppendChoice(s, rec.WarningLevel, {" /w0", " /w1", " /w2"});
  AppendChoice(s, rec.FloatingPoint, {" /e", " /r"}, true);
  AppendChoice(s, rec.Listing, {" /l", " /la"}, true);
  AppendBits(s, rec.Details, {" /n", " /z", " /x"});
  AppendChoice(s, rec.CodeGen, {" /os", " /o", " /op", " /oi"});
  AppendBits(s, rec.Checks, {" /p", " /q"});
  return s;
}

void EditAsmOptions(TBuildApp& app) {
  TAsmOptionsRec rec = app.AsmOptionsRec;
  // The debug level is not remembered: Develop decides it at every opening.
  rec.DebugInfo = app.DevelopMode ? 0 : 2;
  // Without an Application no box opens, and the string is rebuilt from the stored choices and the
  // preset debug level.
  if (Application) Application->ExecuteDialog(MakeAsmOptionsDialog(), &rec);
  app.AsmOptions = AsmSwitches(rec);
  app.AsmOptionsRec = rec;
}

TToolCommand AsmCommandLine(TBuildApp& app) {
  // Empty means that no switches were built yet.
  if (app.AsmOptions.empty()) app.AsmOptions = kDefaultAsmOptions;
  std::string args = app.AsmOptions;
  // Added whatever debug level the string holds. With the defaults the switches become " /a /w0 /e
  // /l /os /zi".
  if (app.DevelopMode) args += " /zi";
  args += " /t" + TailWord(app.SourceFile) + ",,,;";
  return {app.ToolPrefix() + "TASM.EXE", args, app.ToolPrefix()};
}
