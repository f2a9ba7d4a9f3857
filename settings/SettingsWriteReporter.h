#pragma once
// Decides which refused writes of qv.ini the user is told about: the first
// of a run of the program. Every control writes its key when it changes, so
// a read-only or unreachable file would otherwise repeat the same message at
// each change and stop an unattended batch at each one.

class SettingsWriteReporter {
 public:
  // True for the first refused write, false for every later one.
  bool ShouldReport() {
    const bool first = !reported_;
    reported_ = true;
    return first;
  }

 private:
  bool reported_ = false;
};
