/*
 * Blocks sit in a map under rising numbers, so the first entry is the oldest one left, and Flush
 * erases closed ones from that end.
 */
#include "log/LogBlocks.h"

int LogBlocks::Open() {
  blocks_.emplace(++opened_, Block());
  return opened_;
}

void LogBlocks::Add(int block, const QString& line) {
  const auto at = blocks_.find(block);
  if (at == blocks_.end()) {
    log_.Add(line);  // a block closed already, or none: the log's own line
  } else if (at == blocks_.begin()) {
    log_.Add(line);
  } else {
    at->second.Held << line;
  }
}

bool LogBlocks::Close(int block) {
  const auto at = blocks_.find(block);
  if (at == blocks_.end()) return false;
  at->second.Closed = true;
  return Flush();
}

bool LogBlocks::CloseAll() {
  for (auto& [number, block] : blocks_) block.Closed = true;
  return Flush();
}

// With blocks 1, 2 and 3 open, closing 2 moves nothing; closing 1 then logs what 2 and 3 hold, and
// 3 stays as the live block.
bool LogBlocks::Flush() {
  bool moved = false;
  while (!blocks_.empty()) {
    Block& first = blocks_.begin()->second;
    for (const QString& line : first.Held) log_.Add(line);
    moved = moved || !first.Held.isEmpty();
    first.Held.clear();
    if (!first.Closed) break;
    blocks_.erase(blocks_.begin());
  }
  return moved;
}
