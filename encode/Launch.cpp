/*
 * Takes a job from its settings in Job to a running encoder. A sample that would start too early
 * cancels the job, and a job cancelled here or earlier leaves before the encoder starts, with the
 * button enabled again and the current file and log cleared. Otherwise the argument list goes to
 * the shared process object cp, whose Terminated signal is handled by cpTerminate.
 */
#include "app/Platform.h"
#include "app/qvmainf.h"
#include "encode/CommandLine.h"
#include "encode/EncoderProcess.h"

// Joins the job's fragments into the encoder's command line, logs it and
// starts the encoder.

namespace {
const QString kRule = QStringLiteral("------------------------------");
// A sample starting at this second or earlier is refused: the movie is
// shorter than 182 s.
constexpr int kLatestRefusedSampleStart = 60;
}  // namespace

void TForm1::AssembleAndLaunch() {
  Log(kRule);
  Log(TimeOfDay() + QStringLiteral(": START Converting..."));
  Log(kRule);
  const QString subtitle = SubtitleFragment(Job.TextStreamCount, SubtitleGroup->ItemIndex(), Job.SubtitleTrackArg);

  bool refused = false;
  if (Job.SampleMode == 1) {
    Log(TimeOfDay() + QStringLiteral(": Make a Sample Process."));
    if (Job.SampleStart <= kLatestRefusedSampleStart) {
      Ui->ShowMessage(this, QStringLiteral("The minimum time of movie to make a sample is 120 seconds! Please "
                                           "choose another one."));
      Log(QStringLiteral(" ERROR: the source is too short to make a sample."));
      Job.JobCancelled = 1;
      refused = true;
    }
  }
  if (!refused) Job.CommandLine = AssembleCommandLine(Job, subtitle, Platform::EncoderExecutableName());
  // A cancelled job logs no command line, since a refused sample has not assembled one and the
  // field may hold older text.
  if (Job.JobCancelled != 1) Log(Job.CommandLine);
  // Comes before the cancel branch because that branch clears the log. A failed save ends the
  // launch here.
  if (!SaveLog()) return;

  if (Job.JobCancelled == 1) {
    ConvertBtn->setEnabled(true);
    Job.CurrentFile.clear();
    LogMemo.Clear();
    return;
  }
  if (cp->IsRunning()) {
    Ui->ShowError(this, QStringLiteral("The encoder of the previous job is still running."));
    return;
  }
  ConvertBtn->setEnabled(false);
  // The process receives this list, while Job.CommandLine is not passed to it.
  const QStringList arguments = EncoderArguments(Job, subtitle, Platform::PresetFile(Job.AppDir));
  if (!cp->Start(Platform::EncoderProgram(Job.AppDir), arguments, Platform::EncoderWorkingDir(Job.AppDir), nullptr)) {
    Ui->ShowMessage(this, QStringLiteral("Program error, convert aborted!"));
    ConvertBtn->setEnabled(true);
  }
}

void TForm1::ConnectEncoderHandlers() { connect(cp.get(), &EncoderProcess::Terminated, this, &TForm1::cpTerminate); }
