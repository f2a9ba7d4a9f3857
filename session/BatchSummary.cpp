/*
 * Counts the outcomes of a batch and turns the tally into text for the user. BatchTally::Add is
 * called once per finished file and sorts it into converted or not converted. BatchSummaryText
 * then makes the short summary from the counts and byte totals, and BatchEndText puts the capped
 * file lists and the folders below it. Sizes go through SizeText, which takes the decimal point
 * from its caller.
 */
#include "session/BatchSummary.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdlib>
#include <functional>

#include "i18n/NamedTexts.h"

namespace {

// More lines of either kind would make the summary taller than a screen;
// the list keeps every file not converted.
constexpr int kLinesShown = 10;

// The window writes numbers in the user's number format.
QString ShownDecimalPoint() { return QLocale().decimalPoint(); }

// The first lines of count, each made by line(i), then how many more there are.
QString CappedLines(qsizetype count, const std::function<QString(qsizetype)>& line, const char* more) {
  QStringList lines;
  for (qsizetype i = 0; i < count && i < kLinesShown; ++i) lines << line(i);
  // With 12 files, ten lines are shown and this one speaks of 2 more. A count of 0 gives an empty
  // string, which BatchEndText leaves out.
  if (count > kLinesShown) lines << NamedText(more).arg(count - kLinesShown);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void BatchTally::Add(const QString& file, FileOutcome outcome, const QString& reason,
                     const std::optional<FileSizes>& sizes) {
  switch (outcome) {
    case FileOutcome::Converted: {
      ++Converted;
      const QString folder = QFileInfo(file).absolutePath();
      if (!Folders.contains(folder)) Folders << folder;
      // A file converted without known sizes is counted but stays out of ConvertedFiles and the
      // byte totals, so the saving covers only measured files.
      if (sizes) {
        ConvertedFiles << ConvertedFile{file, *sizes};
        SourceBytes += sizes->Source;
        OutputBytes += sizes->Output;
      }
      return;
    }
    case FileOutcome::Failed:
      ++Failed;
      break;
    case FileOutcome::Skipped:
      ++Skipped;
      break;
  }
  NotConvertedFiles << NotConverted{file, outcome, reason};
}

// Searches from the end, so a file converted twice gives its latest sizes.
std::optional<FileSizes> BatchTally::SizesOf(const QString& file) const {
  for (auto at = ConvertedFiles.crbegin(); at != ConvertedFiles.crend(); ++at)
    if (at->File == file) return at->Sizes;
  return std::nullopt;
}

LineState LineStateOf(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      return LineState::Done;
    case FileOutcome::Failed:
      return LineState::Failed;
    case FileOutcome::Skipped:
      return LineState::Skipped;
  }
  // Reached only by a value outside the enumeration.
  return LineState::Listed;
}

QString SizeText(qint64 bytes, const QString& decimalPoint) {
  if (bytes < 1000) return QStringLiteral("%1 B").arg(bytes);
  static const struct {
    qint64 Bytes;
    const char* Name;
  } units[] = {{1000, "kB"}, {1000 * 1000, "MB"}, {1000 * 1000 * 1000, "GB"}};
  for (const auto& unit : units) {
    // Integer arithmetic in tenths of the unit: 1550000 bytes in MB is (1550000 + 50000) / 100000
    // = 16, shown as "1.6 MB".
    const qint64 tenths = (bytes + unit.Bytes / 20) / (unit.Bytes / 10);  // rounded half up
    // The limit is tested after rounding, so 999949 bytes reads "999.9 kB", while 999950 rounds to
    // 10000 tenths and moves on to "1.0 MB". GB is the last unit and takes any size; the index
    // must follow if a unit is added.
    if (tenths < 10000 || &unit == &units[2])
      return QStringLiteral("%1%2%3 %4")
          .arg(QString::number(tenths / 10), decimalPoint, QString::number(tenths % 10), QLatin1String(unit.Name));
  }
  return QString();
}

QString SizesText(const FileSizes& sizes, const QString& decimalPoint) {
  return SizeText(sizes.Source, decimalPoint) + QStringLiteral(" → ") + SizeText(sizes.Output, decimalPoint);
}

QString DoneText(const std::optional<FileSizes>& sizes) {
  return sizes ? QStringLiteral("done: ") + SizesText(*sizes) : QStringLiteral("done");
}

QString BatchSummaryText(const BatchTally& tally) {
  QString text = tally.Converted == 1 ? NamedText("summary.converted-one")
                                      : NamedText("summary.converted").arg(tally.Converted);
  if (!tally.ConvertedFiles.isEmpty()) {
    // Negative when the outputs are larger than their sources. The sign picks the text, and the
    // size is passed without it, because SizeText would show any negative number in plain bytes.
    // Equal totals count as saved.
    const qint64 saved = tally.SourceBytes - tally.OutputBytes;
    text += NamedText(saved >= 0 ? "summary.saved" : "summary.added").arg(SizeText(std::abs(saved), ShownDecimalPoint()));
  }
  if (tally.Failed > 0) text += NamedText("summary.failed").arg(tally.Failed);
  if (tally.Skipped > 0) text += NamedText("summary.skipped").arg(tally.Skipped);
  return text;
}

QString BatchEndText(const BatchTally& tally) {
  // Each part becomes a paragraph of its own, and a part with nothing to say is not added, so no
  // blank gaps appear.
  QStringList parts{BatchSummaryText(tally)};
  const QString decimalPoint = ShownDecimalPoint();
  const QString converted = CappedLines(
      tally.ConvertedFiles.size(),
      [&](qsizetype i) {
        const BatchTally::ConvertedFile& file = tally.ConvertedFiles.at(i);
        return QFileInfo(file.File).fileName() + QStringLiteral(": ") + SizesText(file.Sizes, decimalPoint);
      },
      "summary.more-converted");
  const QString notConverted = CappedLines(
      tally.NotConvertedFiles.size(),
      [&](qsizetype i) {
        const BatchTally::NotConverted& file = tally.NotConvertedFiles.at(i);
        return ListLineText(QFileInfo(file.File).fileName(), LineStateOf(file.Outcome), -1, file.Reason);
      },
      "summary.more");
  for (const QString& lines : {converted, notConverted})
    if (!lines.isEmpty()) parts << lines;
  if (tally.Folders.size() == 1)
    parts << NamedText("summary.output-folder").arg(tally.Folders.first());
  else if (tally.Folders.size() > 1)
    parts << (QStringList{NamedText("summary.output-folders").arg(tally.Folders.size())} + tally.Folders)
                 .join(QLatin1Char('\n'));
  return parts.join(QStringLiteral("\n\n"));
}

QString OutputFoldersText(const QStringList& folders) {
  // value(0) gives an empty string for an empty list, where first() would need an element.
  if (folders.size() < 2) return folders.value(0);
  return (QStringList{NamedText("summary.folders").arg(folders.size())} + folders).join(QLatin1Char('\n'));
}

// An empty caption stands for no folder to open.
QString OpenFolderCaption(int folders) {
  if (folders == 0) return QString();
  return NamedText(folders == 1 ? "summary.open-folder" : "summary.open-folders");
}
