// The selection bar's movement and the angle-mode row, seen on the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/control/replay_runner.hpp"

namespace morvante {
namespace {

using replay::runReplay;

TEST(SelectionBar, MovesOneRowAndWrapsAtBothEnds) {
  struct Case {
    const char* keys;
    int bar;
  };
  const Case cases[] = {
      {"", 7},
      {"<Up>", 6},
      {"<Down>", 0},               // down from row 7 wraps to row 0
      {"<Down><Up>", 7},           // up from row 0 wraps to row 7
      {"<Up><Up><Up><Up><Up><Up><Up><Up>", 7},
      {"<Down><Down><Down>", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto r = runReplay(c.keys);
    EXPECT_EQ(r.barRow(), c.bar);
    // Every other row is back in the panel colours.
    for (int i = 0; i < 8; ++i) {
      if (i != c.bar) {
        EXPECT_EQ(r.colourAt(8 + i, 18), "07") << "row " << i;
      }
    }
  }
}

TEST(SelectionBar, StaysWhereItWasAfterTheHelpScreen) {
  const auto r = runReplay("<Up><Up><Up>H<Esc>");
  EXPECT_EQ(r.barRow(), 4);
  EXPECT_FALSE(r.ended());
  EXPECT_EQ(r.at(2, 1, 80), r.at(3, 1, 80)) << "the help page is gone";
}

TEST(HelpScreen, ClosingItRedrawsTheRegistersInTheirTextFormAndKeepsTheEntryFlags) {
  // "2." becomes " 2" on the redraw; typing goes on appending to that text.
  const auto typing = runReplay("2.H<F1>3");
  EXPECT_EQ(typing.shown(1), " 23");
  EXPECT_EQ(typing.shown(2), " 0");
  // Enter set replaceX before the help page: the digit still replaces X.
  const auto replacing = runReplay("5<Enter>H 7");
  EXPECT_EQ(replacing.shown(1), " 7");
  EXPECT_EQ(replacing.shown(2), " 5");
}

TEST(AngleLabel, RadShowsCapitalsInShadowColoursUntilTheBarLeavesAndComesBack) {
  const std::string toRow5 = "<Up><Up>";
  {
    const auto r = runReplay(toRow5 + "<F3>");
    EXPECT_EQ(r.at(13, 18, 19), "lstx deg  RAD  del ");
    EXPECT_EQ(r.colourAt(13, 18), "f0");
    EXPECT_EQ(r.colourAt(13, 36), "f0");
  }
  {
    const auto r = runReplay(toRow5 + "<F3><Up>");
    EXPECT_EQ(r.at(13, 18, 19), "lstx deg  RAD  del ");
    EXPECT_EQ(r.colourAt(13, 18), "07");
    EXPECT_EQ(r.barRow(), 4);
  }
  {
    const auto r = runReplay(toRow5 + "<F3><Up><Down>");
    EXPECT_EQ(r.colourAt(13, 18), "e4");
  }
  {
    const auto r = runReplay(toRow5 + "<F3><F2>");
    EXPECT_EQ(r.at(13, 18, 19), "lstx DEG  rad  del ");
  }
}

TEST(AngleLabel, RadiansLabelSurvivesTheHelpScreenAndAFault) {
  const auto afterHelp = runReplay("<Up><Up><F3>H ");
  EXPECT_EQ(afterHelp.at(13, 18, 19), "lstx deg  RAD  del ");
  const auto afterFault = runReplay("<Up><Up><F3>1<Enter>0/ ");
  EXPECT_EQ(afterFault.at(13, 18, 19), "lstx deg  RAD  del ");
  EXPECT_EQ(afterFault.barRow(), 7);
}

}  // namespace
}  // namespace morvante
