#include "gadgets/hex_calculator.h"

#include "gadgets/hex_calc_display.h"
#include "gadgets/key_button.h"

namespace {

// A key whose title is its character.
struct TButtonPlace {
  char Key;
  int X, Y, Width;
};

// Columns and lines inside the dialog; character 27 shows as a left arrow.
// clang-format off
constexpr TButtonPlace kButtons[] = {
    {'L', 2, 3, 5},
    {'D', 2, 5, 5},  {'E', 7, 5, 5},  {'F', 12, 5, 5},  {'+', 17, 5, 5},  {'&', 22, 5, 5},
    {'A', 2, 7, 5},  {'B', 7, 7, 5},  {'C', 12, 7, 5},  {'-', 17, 7, 5},  {'|', 22, 7, 5},
    {'7', 2, 9, 5},  {'8', 7, 9, 5},  {'9', 12, 9, 5},  {'*', 17, 9, 5},  {'^', 22, 9, 5},
    {'4', 2, 11, 5}, {'5', 7, 11, 5}, {'6', 12, 11, 5}, {'/', 17, 11, 5}, {'<', 22, 11, 5},
    {'1', 2, 13, 5}, {'2', 7, 13, 5}, {'3', 12, 13, 5}, {'%', 17, 13, 5}, {'>', 22, 13, 5},
    {'0', 2, 15, 5}, {'\x1B', 7, 15, 10}, {'=', 17, 15, 10},
};
// clang-format on

}  // namespace

THexCalculator::THexCalculator() : TDialog(TRect(5, 3, 35, 21), "Hex Calculator") {
  Options |= ofFirstClick;
  for (const TButtonPlace& k : kButtons)
    Insert(new TKeyButton(TRect(k.X, k.Y, k.X + k.Width, k.Y + 2), std::string(1, k.Key),
                          static_cast<unsigned char>(k.Key)));
  Display = new THexCalcDisplay(TRect(8, 3, 27, 4));
  Insert(Display);
}
