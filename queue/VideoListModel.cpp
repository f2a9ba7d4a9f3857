/*
 * Holds the conversion list as a vector of entries and tells attached views about changes through
 * the signals Qt's models prescribe. Callers name a line by its file path, which IndexOf turns
 * into a row at each call, so a row number never outlives a removal or a new order. State changes
 * pass through ShowState, which drops those that alter nothing, and then Changed, which announces
 * the one line. ItemsToConvert gives what a batch has left to do, and EndBatch clears up the
 * states the batch set.
 */
#include "queue/VideoListModel.h"

#include <QFileInfo>
#include <algorithm>

#include "settings/ItemSettings.h"
#include "queue/SupportedTypes.h"

VideoListModel::VideoListModel(QObject* parent) : QAbstractListModel(parent) {}

// Both ends use the same form: 30 to 3600 seconds reads "0:00:30–1:00:00", because the stop
// reaches an hour.
QString VideoListModel::RangeText(const CutRange& range) {
  // Hours only when the range reaches them, so a short clip reads "0:30".
  const bool hours = range.StopSeconds >= 3600 || range.StartSeconds >= 3600;
  const auto time = [hours](int seconds) {
    // With hours, 3723 seconds gives 62 % 60 = 2 minutes and 3 seconds, so "02:03" after the "1:".
    // Without hours the minutes are not padded.
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(hours ? seconds / 60 % 60 : seconds / 60, hours ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QString::number(seconds / 3600) + QLatin1Char(':') + minutesAndSeconds : minutesAndSeconds;
  };
  return time(range.StartSeconds) + QChar(0x2013) + time(range.StopSeconds);
}

// A name Qt could not decode as UTF-8 carries U+FFFD and then names no file;
// the same character in a name that exists is a real one.
VideoListModel::Added VideoListModel::Add(const QString& path, const FileSettings& settings) {
  if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path)) return Added::UndecodableName;
  const QFileInfo info(path);
  if (!info.isFile()) return Added::NotAFile;
  if (!HasSupportedExtension(path)) return Added::Unsupported;
  // Resolves links, so two names of one file compare equal. It comes after the isFile check
  // because Qt returns an empty path for a file that does not exist.
  const QString identity = info.canonicalFilePath();
  for (const Entry& entry : entries_)
    if (entry.Identity == identity) return Added::AlreadyListed;
  const int row = Count();
  beginInsertRows(QModelIndex(), row, row);
  entries_.push_back(Entry{VideoItem{path, settings}, identity});
  endInsertRows();
  return Added::Yes;
}

// Compares the name as it was listed, not the identity, so another name of a listed file gives -1.
int VideoListModel::IndexOf(const QString& file) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Item.FileName == file) return static_cast<int>(i);
  return -1;
}

QList<VideoItem> VideoListModel::Items() const {
  QList<VideoItem> items;
  for (const Entry& entry : entries_) items << entry.Item;
  return items;
}

// Only Done lines are left out, so failed and skipped ones are taken again.
QList<VideoItem> VideoListModel::ItemsToConvert() const {
  QList<VideoItem> items;
  for (const Entry& entry : entries_)
    if (entry.State != LineState::Done) items << entry.Item;
  return items;
}

void VideoListModel::Remove(QList<int> rows) {
  std::sort(rows.begin(), rows.end());
  // std::unique drops only neighbouring duplicates, hence the sort first: {3, 1, 3} becomes {1,
  // 3}.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // From the last, so the rows still to go keep their numbers.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row < 0 || *row >= Count()) continue;
    beginRemoveRows(QModelIndex(), *row, *row);
    entries_.erase(entries_.begin() + *row);
    endRemoveRows();
  }
}

void VideoListModel::Clear() {
  if (entries_.empty()) return;
  beginResetModel();
  entries_.clear();
  endResetModel();
}

// order[now] is the old row that moves to position now. It must hold each old row exactly once,
// because the entries are moved out through it.
void VideoListModel::Rearrange(const std::vector<int>& order) {
  if (order.size() != entries_.size()) return;
  emit layoutAboutToBeChanged();
  // Read after layoutAboutToBeChanged, since views may create persistent indexes in answer to that
  // signal.
  const QModelIndexList before = persistentIndexList();
  std::vector<int> rowNow(order.size());
  std::vector<Entry> reordered;
  for (size_t now = 0; now < order.size(); ++now) {
    // The inverse of order, from old row to new: {2, 0, 1} sends old row 2 to 0, 0 to 1 and 1 to
    // 2.
    rowNow[static_cast<size_t>(order[now])] = static_cast<int>(now);
    reordered.push_back(std::move(entries_[static_cast<size_t>(order[now])]));
  }
  entries_ = std::move(reordered);
  QModelIndexList after;
  for (const QModelIndex& index : before) after << this->index(rowNow[static_cast<size_t>(index.row())]);
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

// An audio bitrate that is none (a codec switch that selects no bitrate)
// leaves each line's own.
void VideoListModel::SetAllSettings(const FileSettings& settings) {
  // No signal is needed: the cut is the only setting a line shows, and it is kept.
  for (Entry& entry : entries_) {
    FileSettings copy = settings;
    copy.Cut = entry.Item.Settings.Cut;
    if (AudioBitrateIndex(settings.AudioBitrate) < 0) copy.AudioBitrate = entry.Item.Settings.AudioBitrate;
    entry.Item.Settings = copy;
  }
}

void VideoListModel::SetSettings(const QString& file, const FileSettings& settings) {
  const int row = IndexOf(file);
  if (row < 0) return;
  FileSettings& held = entries_[static_cast<size_t>(row)].Item.Settings;
  // Compared before the assignment below, as held refers to the entry itself.
  const bool cutChanged = !(held.Cut == settings.Cut);
  held = settings;
  if (cutChanged) Changed(row);  // the line shows its range
}

void VideoListModel::SetCut(const QString& file, const std::optional<CutRange>& range) {
  const int row = IndexOf(file);
  if (row < 0 || entries_[static_cast<size_t>(row)].Item.Settings.Cut == range) return;
  entries_[static_cast<size_t>(row)].Item.Settings.Cut = range;
  Changed(row);
}

void VideoListModel::SetState(const QString& file, LineState state, int percent) {
  // The empty reason wipes that of an earlier failure. An unlisted file gives row -1, which
  // ShowState ignores.
  ShowState(IndexOf(file), state, percent, QString());
}

void VideoListModel::SetFailed(const QString& file, const QString& reason) {
  ShowState(IndexOf(file), LineState::Failed, -1, reason);
}

void VideoListModel::ShowState(int row, LineState state, int percent, const QString& reason) {
  if (row < 0) return;
  Entry& entry = entries_[static_cast<size_t>(row)];
  if (entry.State == state && entry.Percent == percent && entry.Reason == reason) return;
  entry.State = state;
  entry.Percent = percent;
  entry.Reason = reason;
  Changed(row);
}

void VideoListModel::EndBatch() {
  // Rows are collected and removed after the loop, so the numbers stay right while it runs.
  QList<int> converted;
  for (int row = 0; row < Count(); ++row) {
    Entry& entry = entries_[static_cast<size_t>(row)];
    if (entry.State == LineState::Done) {
      converted << row;
    } else if (entry.State == LineState::Waiting || entry.State == LineState::Converting) {
      entry.State = LineState::Listed;
      entry.Percent = -1;
      Changed(row);
    }
  }
  Remove(converted);
}

// A line has no children, so any valid parent must report 0 rows.
int VideoListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant VideoListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return QVariant();
  const Entry& entry = entries_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: {
      QString name = QFileInfo(entry.Item.FileName).fileName();
      if (const std::optional<CutRange>& cut = entry.Item.Settings.Cut)
        name += QStringLiteral(" (") + RangeText(*cut) + QLatin1Char(')');
      return ListLineText(name, entry.State, entry.Percent, entry.Reason);
    }
    case Qt::ToolTipRole:
      return QFileInfo(entry.Item.FileName).absolutePath();
    case FileRole:
      return entry.Item.FileName;
    case StateRole:
      return static_cast<int>(entry.State);
    default:
      return QVariant();
  }
}

void VideoListModel::Changed(int row) {
  const QModelIndex at = index(row);
  // The other roles depend only on the file name, which does not change once a line is added.
  emit dataChanged(at, at, {Qt::DisplayRole, StateRole});
}
