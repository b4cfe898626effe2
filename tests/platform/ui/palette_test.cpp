/*
 * Checks how a view's colour number becomes a screen attribute. Each owner's palette translates
 * the number into an entry of the next owner's palette, until the application's palette gives the
 * attribute itself.
 */
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

namespace {

using PaletteTest = UiTest;

TEST_F(PaletteTest, ColoursMapThroughEveryOwnerUpToTheApplication) {
  Start();
  auto* dialog = new TDialog(TRect(0, 0, 30, 10), "D");
  auto* button = new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfNormal);
  dialog->Insert(button);
  DeskTop->Insert(dialog);
  const TPalette& app = StandardAppPalette(apColor);
  // Button colour 1 is dialog entry 10, which is application entry 41.
  EXPECT_EQ(button->MapColor(1), app.Entry(41));
  // Two colours are mapped at once, one per byte: 8 in the high byte leads to entry 46, 5 in the
  // low byte to entry 45.
  EXPECT_EQ(button->GetColor(0x0805), (app.Entry(46) << 8) | app.Entry(45));
  dialog->Palette = dpBlueDialog;
  EXPECT_EQ(button->MapColor(1), app.Entry(73));
  auto* window = new TWindow(TRect(0, 0, 30, 10), "W", 0);
  window->Palette = wpCyanWindow;
  DeskTop->Insert(window);
  EXPECT_EQ(window->Frame->MapColor(3), app.Entry(17));
  // Beyond a palette: the error colour.
  EXPECT_EQ(button->MapColor(9), kErrorAttr);
  EXPECT_EQ(button->MapColor(0), kErrorAttr);
}

TEST_F(PaletteTest, SettingChoosesTheVariantAndLongerPalettesServe) {
  struct TLongApp : TApplication {
    const TPalette& GetPalette() const override {
      // The standard palette has 127 entries, so the added ones are 128 and 129. Colour 2 of the
      // view below maps to 129 and so to 0x3F.
      static const TPalette p = StandardAppPalette(apColor) + TPalette{0x37, 0x3F};
      return p;
    }
  };
  Start<TLongApp>();
  struct THelpColours : TView {
    using TView::TView;
    const TPalette& GetPalette() const override {
      static const TPalette p = {128, 129};
      return p;
    }
  };
  auto* v = new THelpColours(TRect(0, 0, 2, 1));
  App->Insert(v);
  EXPECT_EQ(v->MapColor(2), 0x3F);
  for (int setting : {apColor, apBlackWhite, apMonochrome})
    EXPECT_EQ(StandardAppPalette(setting).Size(), 127) << setting;
}

}  // namespace
