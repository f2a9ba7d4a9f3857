#pragma once
// The lines of jobs that run side by side, kept together in the log: each
// job writes into a block of its own, and the blocks reach the log whole, in
// the order they were opened. The first open block's lines go into the log
// as they come (a lone job logs exactly as before, and a crash leaves its
// lines saved); a later block's lines wait until every block before it has
// closed, and then go in as one piece.

#include <QString>
#include <QStringList>
#include <map>

#include "log/ActivityLog.h"

class LogBlocks {
 public:
  explicit LogBlocks(ActivityLog& log) : log_(log) {}

  // A new block, after every block open now.
  int Open();
  void Add(int block, const QString& line);
  // The block's lines are complete; when it was the first open one, the
  // blocks after it that are complete go in too, and the next open one
  // goes live. True when held lines went into the log (to be saved).
  bool Close(int block);
  // Forgets every block, putting what they hold into the log in order;
  // true when lines went in.
  bool CloseAll();

 private:
  struct Block {
    QStringList Held;
    bool Closed = false;
  };
  // Moves the held lines of the first blocks into the log, up to and
  // including the first block still open; true when there were any.
  bool Flush();

  ActivityLog& log_;
  std::map<int, Block> blocks_;  // by the order opened
  int opened_ = 0;
};
