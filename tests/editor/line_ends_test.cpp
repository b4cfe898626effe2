#include "editor/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(LineEnds, OnlyFilesWithoutAnyCrCountAsLfOnly) {
  struct {
    std::string Text;
    bool LfOnly;
  } cases[] = {
      {"a\nb\n", true}, {"\n", true},         {"a\r\nb\r\n", false}, {"a\r\nb\n", false},
      {"a\rb\n", false}, {"no line end", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasLfOnlyLineEnds(Bytes(c.Text), c.Text.size()), c.LfOnly) << c.Text;
  }
}

TEST(LineEnds, ExpandsInPlaceFromBehindAndCollapsesAcrossTheGap) {
  const std::string raw = "\nab\n\ncd\n";
  const std::string expanded = "\r\nab\r\n\r\ncd\r\n";
  // The raw bytes sit at the start of the region the expanded text fills,
  // as after the buffer grew behind them.
  std::vector<uint8_t> buffer(expanded.size());
  std::copy(raw.begin(), raw.end(), buffer.begin());
  ASSERT_EQ(ExpandLineEnds(buffer.data(), raw.size(), buffer.data()), expanded.size());
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expanded);

  for (size_t split = 0; split <= expanded.size(); ++split) {
    EXPECT_EQ(CollapseLineEnds(std::string_view(expanded).substr(0, split),
                               std::string_view(expanded).substr(split)),
              raw)
        << "split at " << split;
  }
  // A CR that the user typed without LF stays.
  EXPECT_EQ(CollapseLineEnds("a\r", "b\r"), "a\rb\r");
}

}  // namespace
