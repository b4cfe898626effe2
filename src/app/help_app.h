#pragma once
// The layer that gives the application its help: the help file's name and
// the application palette with the help window's colours.
#include <string>

#include "app/base_app.h"

class THelpApp : public TBaseApp {
 public:
  explicit THelpApp(const TProgInit& init);

  const TPalette& GetPalette() const override;

  std::string ExeName;
  std::string HelpFileName;
  bool HelpActive = false;
};
