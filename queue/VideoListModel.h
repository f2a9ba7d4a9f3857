#pragma once
// The conversion list: its files with the settings and cut range each
// converts with and where each stands in a batch. It owns the check that a
// file is listed once (under any of its names), and every change of the list
// goes through it, so a view of it can never disagree with what converts.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "queue/LineState.h"
#include "model/VideoItem.h"

class VideoListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Roles beside Qt::DisplayRole (the line's text: the file's name, its cut
  // range when it has one, and its state) and Qt::ToolTipRole (the file's
  // folder).
  enum Role { FileRole = Qt::UserRole, StateRole };

  enum class Added { Yes, NotAFile, Unsupported, AlreadyListed, UndecodableName };

  explicit VideoListModel(QObject* parent = nullptr);

  // Adds an existing file of a supported type unless it is listed already
  // (names differing in case are different files; two names of one file,
  // through a link, are one). A name that is not UTF-8 text names no file.
  Added Add(const QString& path, const FileSettings& settings);

  int Count() const { return static_cast<int>(entries_.size()); }
  const VideoItem& At(int row) const { return entries_.at(static_cast<size_t>(row)).Item; }
  LineState StateAt(int row) const { return entries_.at(static_cast<size_t>(row)).State; }
  // The row of the file listed under this name; -1 when none.
  int IndexOf(const QString& file) const;
  QList<VideoItem> Items() const;
  // The files still to convert: every line but those converted.
  QList<VideoItem> ItemsToConvert() const;

  // Removes exactly these rows (in any order, duplicates ignored).
  void Remove(QList<int> rows);
  void Clear();
  // Puts the lines in a new order; a view's selection follows its lines.
  void Rearrange(const std::vector<int>& order);

  // The settings of every line become `settings`, each keeping its cut range.
  void SetAllSettings(const FileSettings& settings);
  void SetSettings(const QString& file, const FileSettings& settings);
  void SetCut(const QString& file, const std::optional<CutRange>& range);
  void SetState(const QString& file, LineState state, int percent = -1);
  // The file's line shows it failed, and why.
  void SetFailed(const QString& file, const QString& reason);
  // A batch is over: lines converted leave the list; lines still waiting or
  // converting show no state; failed and skipped lines stay marked.
  void EndBatch();

  // A cut range as its line shows it: "0:30–0:50", with hours once the
  // range reaches them ("1:02:03–1:10:00").
  static QString RangeText(const CutRange& range);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Entry {
    VideoItem Item;
    QString Identity;  // the canonical path
    LineState State = LineState::Listed;
    int Percent = -1;
    QString Reason{};  // why a failed line failed
  };
  void ShowState(int row, LineState state, int percent, const QString& reason);
  void Changed(int row);

  std::vector<Entry> entries_;
};
