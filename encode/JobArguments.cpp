#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::StartConversion() {}
void TForm1::BuildOutputAndFilterArgs() {}
void TForm1::BuildProfileArgs() {}
void TForm1::BuildBitrateAndAudioArgs() {}
void TForm1::MixdownChange() {}
