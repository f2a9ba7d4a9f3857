#include <gtest/gtest.h>

#include "encode/FailureReasons.h"
#include "tests/common/QtPrinters.h"

namespace {

// A failed run is explained by the encoder's last line that says what went
// wrong, as HandBrakeCLI says it (time stamps, statistics and its closing
// line left out); when none does, by what the runner found.
TEST(FailureReasons, AFailedRunsReasonIsTheEncodersLastErrorElseTheRunnersFinding) {
  const QStringList statistics{"x264 [info]: frame I:1     Avg QP:20.00  size: 1234",
                               "x264 [info]: kb/s:512.00", "[18:32:09] mux: track 0, 250 frames, 123456 bytes",
                               "Encode done!", "HandBrake has exited."};
  const struct {
    QStringList findings;
    QStringList encoderLines;
    QString reason;
    QStringList errorLines;
  } cases[] = {
      {{"the encoder ended with exit code 2"},
       {"[18:32:06] scan: unrecognized file type", "No title found.", "HandBrake has exited."},
       "No title found.",
       {"scan: unrecognized file type", "No title found."}},
      {{"the encoder crashed (exit code 11)"}, {"[18:32:07] sync: first pts is 0"}, "the encoder crashed (exit code 11)",
       {}},
      {{"the encoder ended with exit code 3", "the output is incomplete"}, {"HandBrake has exited."},
       "the encoder ended with exit code 3", {}},
      // A run that ended well but whose output failed its check.
      {{"the output is incomplete"}, statistics, "the output is incomplete", {}},
      {{"the encoder ended with exit code 1"},
       {"[18:32:08] Cannot open output file /v/x.mkv: Permission denied", "HandBrake has exited."},
       "Cannot open output file /v/x.mkv: Permission denied",
       {"Cannot open output file /v/x.mkv: Permission denied"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunFailureText(c.findings, c.encoderLines), c.reason);
    EXPECT_EQ(EncoderErrorLines(c.encoderLines), c.errorLines) << c.reason.toStdString();
  }
}

}  // namespace
