#pragma once
// Which video encoders this machine's HandBrakeCLI can use. Its help lists
// only the encoders usable here (a hardware encoder appears only where its
// hardware and driver are present), so the window asks in the background,
// and lists a hardware profile only when its encoder is offered; headless
// asks before it converts with one. The answer is kept while the encoder
// stays the same (encode/EncoderListCache.h).

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The video encoder names of HandBrakeCLI's "--help" text: the names listed
// under "-e, --encoder", up to the next option.
QStringList VideoEncodersInHelp(const QString& helpText);

// The hardware video encoder a profile needs and encoders lacks; empty when
// it needs none or encoders has it.
QString MissingEncoder(int profile, const QStringList& encoders);

// The profile indices the profile box lists, in order: every profile that
// needs no hardware encoder, and those whose encoder is among encoders.
QList<int> VisibleProfiles(const QStringList& encoders);

// The video encoders of "program --help", waiting for its answer: for a
// front end that has nothing else to do meanwhile. None when it cannot run.
QStringList AskVideoEncoders(const QString& program);

class EncoderCapabilities : public QObject {
  Q_OBJECT
 public:
  explicit EncoderCapabilities(QObject* parent = nullptr);
  ~EncoderCapabilities() override;

  // The encoders kept in cacheFile for this program, else runs "program
  // --help" without waiting for it and keeps its answer; a second call does
  // nothing. EncodersKnown follows, from the event loop: at once for kept
  // ones, else once the program has ended, also when it could not be started
  // (with no encoders then).
  void Start(const QString& program, const QString& cacheFile);
  bool IsKnown() const { return known_; }
  QStringList VideoEncoders() const { return encoders_; }

 signals:
  void EncodersKnown(const QStringList& videoEncoders);

 private:
  void Finish();

  QProcess process_;
  QString stamp_, cacheFile_;
  bool started_ = false;
  bool known_ = false;
  QStringList encoders_;
};
