#pragma once
// Keeps the computer from sleeping while a batch runs, through logind's
// sleep inhibitor: the lock is a file descriptor, held open until Release.
// The system closes it when the program ends, a crash included.

#include <QDBusConnection>
#include <memory>

class SleepInhibitor {
 public:
  SleepInhibitor();
  ~SleepInhibitor();
  SleepInhibitor(const SleepInhibitor&) = delete;
  SleepInhibitor& operator=(const SleepInhibitor&) = delete;

  // Asks logind over bus (the system bus) for the lock and never waits for
  // the answer; nothing when the bus or logind is not there or refuses.
  void Take(const QDBusConnection& bus);
  // Closes the lock, or drops it when it arrives.
  void Release();

 private:
  struct Lock;
  std::shared_ptr<Lock> lock_;
};
