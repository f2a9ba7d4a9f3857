/*
 * Answers text number 9 with "Original" and every other number with an empty string.
 */
#include "app/qvmainf.h"

// Placeholder until this subsystem lands.
void TForm1::ApplyLanguageTexts() {}
void TForm1::SetCutFormResourcesText() {}
QString TForm1::SpanelText(int n) const { return n == 9 ? QStringLiteral("Original") : QString(); }
void TForm1::ApplyInterfaceLanguage() {}
