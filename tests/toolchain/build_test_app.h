#pragma once
// An application that serves the build commands, with a tool prefix of
// the caller's choosing; it records the files it was asked to open.
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/edit_window.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "toolchain/build_app.h"

class TBuildTestApp : public TApplication, public TBuildApp {
 public:
  const std::string& ToolPrefix() const override { return Tools; }
  TEditWindow* TopEditWindow() override {
    return dynamic_cast<TEditWindow*>(
        DeskTop->FirstThat([](TView* v) { return typeid(*v) == typeid(TEditWindow); }));
  }
  void OpenEditWindow(const std::string& fileName) override {
    InsertWindow(new TEditWindow(DeskTop->GetExtent(), fileName, 1));
    Opened.push_back(fileName);
  }
  std::string Tools;
  std::vector<std::string> Opened;
};
