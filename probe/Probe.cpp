#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::ProbeCurrentFile() {}
void TForm1::FillResizeChoices(int) {}
void TForm1::SelectAudioTracks() {}
