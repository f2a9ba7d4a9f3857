#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::ConvertBtnClick() {}
void TForm1::ConvertAll() {}
void TForm1::WaitForConverter() {}
void TForm1::MakeSampleBtnClick() {}
void TForm1::ProbeSelectedFile() {}
void TForm1::cpTerminate(int, bool) {}
