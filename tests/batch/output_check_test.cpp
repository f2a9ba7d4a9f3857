/*
 * Checks the two steps of judging an encoder's output: the length it should have, from the
 * source's length and the cut range, and how far short it may fall before it counts as incomplete.
 */
#include <gtest/gtest.h>

#include "encode/OutputCheck.h"

TEST(OutputCheck, ExpectedLengthFollowsTheRangeAskedFor) {
  EXPECT_DOUBLE_EQ(ExpectedOutputSeconds(3600, {}), 3600);
  EXPECT_DOUBLE_EQ(ExpectedOutputSeconds(3600, {600, 1200}), 600);
  // A missing end means the source's end: 600 - 60 = 540.
  EXPECT_DOUBLE_EQ(ExpectedOutputSeconds(600, {60, std::nullopt}), 540);
  EXPECT_DOUBLE_EQ(ExpectedOutputSeconds(3600, {std::nullopt, 90}), 90);
  EXPECT_DOUBLE_EQ(ExpectedOutputSeconds(0, {}), 0);
}

TEST(OutputCheck, MissingOrClearlyShortOutputsAreIncomplete) {
  // The allowance grows with the length: 400 s short fails for an hour, 300 s passes.
  struct Case {
    double output, expected;
    bool complete;
  } cases[] = {
      {-1, 10, false},     // missing or no duration
      {10, 10, true},      {9.2, 10, true},  // a frame or two short
      {7.9, 10, false},    // 2 s short of 10
      {3300, 3600, true},  {3200, 3600, false},  // 10 % of an hour
      {0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputLooksComplete(c.output, c.expected), c.complete) << c.output << " of " << c.expected;
}
