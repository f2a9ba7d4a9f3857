#include "encode/EncoderProcess.h"

// Placeholder until this subsystem lands.
EncoderProcess::EncoderProcess(QObject* parent) : QObject(parent) {}
EncoderProcess::~EncoderProcess() = default;
bool EncoderProcess::Start(const QString&, const QStringList&, const QString&, QString*) { return false; }
bool EncoderProcess::IsRunning() const { return false; }
void EncoderProcess::ShowError(const QString&) {}
