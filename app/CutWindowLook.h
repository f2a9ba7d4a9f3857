#pragma once
// The cut window's colours: white texts on its dark background picture.

class TCutWindow;

void ApplyCutWindowLook(TCutWindow& window);
