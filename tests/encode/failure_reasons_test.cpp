#include <gtest/gtest.h>

#include "encode/FailureReasons.h"
#include "tests/common/QtPrinters.h"

namespace {

// A failed run is explained by what the encoder said last, as HandBrakeCLI
// says it (time stamps, then its closing line); when it said nothing, by
// what the runner found.
TEST(FailureReasons, AFailedRunsReasonIsTheEncodersLastWordElseTheRunnersFinding) {
  const struct {
    QStringList findings;
    QStringList encoderLines;
    QString reason;
  } cases[] = {
      {{"the encoder ended with exit code 2"},
       {"[18:32:06] scan: unrecognized file type", "No title found.", "HandBrake has exited."},
       "No title found."},
      {{"the encoder crashed (exit code 11)"}, {"[18:32:07] sync: first pts is 0"}, "sync: first pts is 0"},
      {{"the encoder ended with exit code 3", "the output is incomplete"}, {"HandBrake has exited."},
       "the encoder ended with exit code 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunFailureText(c.findings, c.encoderLines), c.reason);
}

}  // namespace
