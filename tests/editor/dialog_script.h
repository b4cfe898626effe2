#pragma once
// An editor dialog hook for tests: records every case with its file name
// or record, and answers from a script (cmCancel once the script is used
// up). An answer may fill the case's argument first, as the user would.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_dialog.h"
#include "platform/ui/commands.h"

class TDialogScript {
 public:
  struct TStep {
    int16_t Dialog;
    uint16_t Answer;
    std::function<void(void*)> Fill;
  };

  TDialogScript() : Saved_(EditorDialog) {
    Active() = this;
    EditorDialog = [](int16_t dialog, void* info) { return Active()->Ask(dialog, info); };
  }
  ~TDialogScript() {
    EditorDialog = Saved_;
    Active() = nullptr;
  }
  TDialogScript(const TDialogScript&) = delete;
  TDialogScript& operator=(const TDialogScript&) = delete;

  // The next question must be this case; it gets this answer.
  void Expect(int16_t dialog, uint16_t answer, std::function<void(void*)> fill = {}) {
    Script.push_back({dialog, answer, std::move(fill)});
  }

  std::vector<int16_t> Cases;       // every case asked, in order
  std::vector<std::string> Names;   // the file name of each file-name case
  std::deque<TStep> Script;

 private:
  uint16_t Ask(int16_t dialog, void* info) {
    Cases.push_back(dialog);
    bool takesName = dialog == edReadError || dialog == edWriteError || dialog == edCreateError ||
                     dialog == edSaveModified || dialog == edSaveAs || dialog == edBinaryFile ||
                     dialog == edFileChanged || dialog == edReloadFile;
    if (takesName) Names.push_back(*static_cast<std::string*>(info));
    if (Script.empty() || Script.front().Dialog != dialog) return cmCancel;
    TStep step = std::move(Script.front());
    Script.pop_front();
    if (step.Fill) step.Fill(info);
    return step.Answer;
  }
  static TDialogScript*& Active() {
    static TDialogScript* active = nullptr;
    return active;
  }
  TEditorDialog Saved_;
};

// A fill for edSaveAs: the user types name into the file dialog.
inline std::function<void(void*)> ChooseName(std::string name) {
  return [name](void* info) { *static_cast<std::string*>(info) = name; };
}
