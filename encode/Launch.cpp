#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::AssembleAndLaunch() {}
void TForm1::ConnectEncoderHandlers() {}
