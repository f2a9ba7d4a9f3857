#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::PresetsBoxChange() {}
void TForm1::ApplyProfileControls(int) {}
