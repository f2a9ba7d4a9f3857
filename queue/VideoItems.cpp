#include "app/qvmainf.h"
#include "queue/VideoItem.h"

// Placeholder until this subsystem lands.
void TForm1::CaptureItemSettings(TData&) {}
void TForm1::GeneralUpdateVideoSettings() {}
void TForm1::ApplyItemSettings(TData&) {}
