#include "app/help_app.h"

namespace {

// Entries 128 to 135 of the application palette: the help window's frame,
// scroll bars, text and cross references.
const TPalette& HelpPalette(int setting) {
  static const TPalette color = StandardAppPalette(apColor) +
                                TPalette{0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
  static const TPalette blackWhite = StandardAppPalette(apBlackWhite) +
                                     TPalette{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
  static const TPalette monochrome = StandardAppPalette(apMonochrome) +
                                     TPalette{0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
  switch (setting) {
    case apBlackWhite: return blackWhite;
    case apMonochrome: return monochrome;
    default: return color;
  }
}

}  // namespace

THelpApp::THelpApp(const TProgInit& init) : TBaseApp(init) {}

const TPalette& THelpApp::GetPalette() const { return HelpPalette(AppPalette); }
