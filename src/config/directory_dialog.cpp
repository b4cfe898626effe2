/*
 * Edits the four directories of the configuration in one dialog. EditDirectories copies the fields
 * into a fixed-size record, runs the dialog that MakeDirectoryDialog builds from kRows, and copies
 * the record back through the references.
 */
#include "config/directory_dialog.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/program.h"

namespace {

struct TDirectoryRow {
  int Y;          // row of the label; the input line is the row below
  int LabelEnd;   // right edge of the label
  const char* Label;
};

// Same order as the fields of TDirectoryRec; keep the two in step.
constexpr TDirectoryRow kRows[] = {
    {2, 15, "~U~tilities"},
    {4, 25, "~L~ibraries (*.LIB)"},
    {6, 25, "~O~bjects (*.OBJ)"},
    {8, 15, "~I~ncludes"},
};

}  // namespace

TDialog* MakeDirectoryDialog() {
  auto* d = new TDialog(TRect(0, 0, 50, 15), "Verzeichnis Konfiguration");
  d->Options |= ofCenterX | ofCenterY;
  for (const TDirectoryRow& row : kRows) {
    // For the first row, Y 2, the label is on row 2 and the input on row 3. The limit of 79
    // matches the record's strings.
    auto* line = new TInputLine(TRect(3, row.Y + 1, 47, row.Y + 2), 79);
    d->Insert(line);
    d->Insert(new TLabel(TRect(2, row.Y, row.LabelEnd, row.Y + 1), row.Label, line));
  }
  d->Insert(new TButton(TRect(15, 12, 25, 14), "O~k~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(27, 12, 37, 14), "ABBRUCH", cmCancel, bfNormal));
  return d;
}

void EditDirectories(const TDirectorySettings& dirs) {
  TDirectoryRec rec;
  rec.ToolDir.Set(dirs.ToolDir);
  rec.LibDir.Set(dirs.LibDir);
  rec.ObjDir.Set(dirs.ObjDir);
  rec.IncDir.Set(dirs.IncDir);
  if (Application) Application->ExecuteDialog(MakeDirectoryDialog(), &rec);
  // dirs is const, but its members are references, so these assignments change the application's
  // own strings.
  dirs.ToolDir = rec.ToolDir.Get();
  dirs.LibDir = rec.LibDir.Get();
  dirs.ObjDir = rec.ObjDir.Get();
  dirs.IncDir = rec.IncDir.Get();
}
