/*
 * Holds the English texts by name and one program-wide set of translations, and also works
 * backwards from a finished English message to its translation. A lookup by name tries the
 * translations first, then the English table. The backward path uses the English texts as
 * patterns, recovers what had been filled into their places and puts that into the translated
 * text. UseNamedTexts has to run before the lookups that should see its translations; strings
 * already handed out do not change.
 */
#include "i18n/NamedTexts.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// The one map that UseNamedTexts replaces and NamedText reads, handed out by reference so that
// both work on the same object. It has no lock of its own.
QHash<QString, QString>& Translated() {
  static QHash<QString, QString> translated;
  return translated;
}

// "%1" to "%9" in a text.
const QRegularExpression& Place() {
  // A place is a percent sign and a single digit: "%12" is place 1 followed by "2", and the last
  // sign of "converting %1%" is ordinary text.
  static const QRegularExpression place(QStringLiteral("%([1-9])"));
  return place;
}

// What fills the places ("%1", "%2", ...) of english, in place order, when
// text is english with its places filled in; none when it is not.
std::optional<QStringList> FilledPlaces(const QString& english, const QString& text) {
  // The text between places is escaped, so that its dots and parentheses match literally, and each
  // place becomes a lazy capture. "the encoder crashed (exit code %1)" thus finds "11" in "the
  // encoder crashed (exit code 11)".
  QString pattern;
  QList<int> order;  // the place of each capture
  qsizetype done = 0;
  for (auto found = Place().globalMatch(english); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    pattern += QRegularExpression::escape(english.mid(done, match.capturedStart() - done)) + QLatin1String("(.*?)");
    // Captures come in order of appearance, which need not be the order of the numbers. For "%2 of
    // %1" and the text "a of b", order is {2, 1} and the result {"b", "a"}.
    order << match.captured(1).toInt();
    done = match.capturedEnd();
  }
  pattern += QRegularExpression::escape(english.mid(done));
  // The pattern must cover the whole text. Unanchored, a lazy capture at the end would stop at
  // nothing, and a text merely containing the English one would match.
  const QRegularExpressionMatch match = QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text);
  if (!match.hasMatch()) return std::nullopt;
  // Sized by the highest place number. A text without places gives an empty list, which still
  // means a match, unlike nullopt; max_element must not be dereferenced for it, as it returns
  // end().
  QStringList filled(order.isEmpty() ? 0 : *std::max_element(order.begin(), order.end()));
  for (int i = 0; i < order.size(); ++i) filled[order.at(i) - 1] = match.captured(i + 1);
  return filled;
}

// The places of text filled in one pass: what fills one is never read as a place.
QString FillPlaces(const QString& text, const QStringList& filled) {
  QString result;
  qsizetype done = 0;
  for (auto found = Place().globalMatch(text); found.hasNext();) {
    const QRegularExpressionMatch match = found.next();
    // Filling place after place with replace calls would reread earlier fillings: "%1 - %2" with
    // {"a%2", "b"} must give "a%2 - b". A place number beyond the list is filled with nothing, as
    // value() then returns an empty string.
    result += text.mid(done, match.capturedStart() - done) + filled.value(match.captured(1).toInt() - 1);
    done = match.capturedEnd();
  }
  return result + text.mid(done);
}

// english in the interface language when it is one of the texts whose names
// start with one of prefixes, each text filling its places shown so in turn
// (a shorter one: a text is never read again as itself).
QString ShownAs(const QString& english, std::initializer_list<const char*> prefixes) {
  // The first entry that matches wins, so the table's order matters if two English texts could fit
  // the same message. The comparison is exact and minds case: a message worded differently from
  // its entry comes back unchanged.
  for (const NamedTextEntry& entry : NamedTextTable()) {
    if (std::none_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return qstrncmp(entry.Name, prefix, qstrlen(prefix)) == 0; }))
      continue;
    std::optional<QStringList> filled = FilledPlaces(QString::fromUtf8(entry.English), english);
    if (!filled) continue;
    // "Error: no video track." matches "Error: %1.", and its filling "no video track" is then
    // looked up as a reason itself. Requiring a shorter text makes the recursion end; fillings
    // that match no entry, such as a number or a path, stay as they are.
    for (QString& text : *filled)
      if (text.size() < english.size()) text = ShownAs(text, prefixes);
    // Without a translation NamedText gives the English text, so the message is put together again
    // in English.
    return FillPlaces(NamedText(entry.Name), *filled);
  }
  return english;
}

}  // namespace

const QList<NamedTextEntry>& NamedTextTable() {
  // The part of a name before the dot has a function: "reason." and "message." select the entries
  // that ShownReason and ShownMessage try. Changing the English of such an entry also changes
  // which messages are recognized.
  static const QList<NamedTextEntry> table{
      {"line.waiting", "waiting"},
      {"line.converting", "converting"},
      {"line.converting-percent", "converting %1%"},
      {"line.done", "done"},
      {"line.failed", "failed"},
      {"line.skipped", "skipped"},
      {"line.failed-reason", "failed: %1"},
      {"list.add-files", "Add files..."},
      {"list.add-folder", "Add a folder..."},
      {"list.open-hint", "%1: double-click or Return"},  // %1: the lines' "Open cut window"
      {"status.starting", "Starting..."},
      {"status.skip", "Skip this file"},
      {"status.stop", "Stop"},
      {"status.close", "Close"},
      {"status.converting", "Converting... (please don't close)"},
      {"cut.stop-before-start", "The end must come after the start."},
      {"cut.start-after-end", "The start must come before the file's end."},
      {"cut.file", "File: %1"},
      {"cut.start-picture", "Start time"},
      {"cut.stop-picture", "End time"},
      {"queue.not-kept", "The conversion list cannot be kept for after a crash: %1"},
      {"queue.left-over", "The last conversion did not end: %1 file(s) were left to convert. Put them back in the conversion list?"},
      {"queue.left-out", "Left out:"},
      {"queue.unreadable", "The last conversion did not end, and its list of files cannot be read: %1."},
      {"queue.none-back", "The last conversion did not end, and none of its files can be put back."},
      {"add.converted", "Already converted: %1 files (each has an output of Quillvane's). Add them anyway?"},
      {"add.converted-one", "Already converted: 1 file (it has an output of Quillvane's). Add it anyway?"},
      {"add.converted-left", "Already converted, so left out: %1 file(s). Drop the folder on the window or add the files by name to convert them again."},
      {"save.to", "Save to"},
      {"save.beside", "Beside the source"},
      {"save.choose", "Choose a folder..."},
      {"save.missing", "The folder %1 does not exist: the outputs cannot be saved there."},
      {"save.not-writable", "The folder %1 cannot be written to: the outputs cannot be saved there."},
      {"status.finished", "Conversion finished"},
      {"progress.file-of-batch", "File %1 of %2: %3"},
      {"progress.file-percent", "%1 % of this file"},
      {"progress.time-left", "%1 - about %2 left"},
      {"progress.batch-time-left", "%1 - about %2 left for the batch"},
      {"status.pause", "Pause"},
      {"status.resume", "Resume"},
      {"status.paused", "Paused"},
      {"progress.files-time-left", "about %1 left for the batch"},
      {"settings.conversions-at-once", "Conversions at once"},
      {"summary.converted-one", "1 file converted"},
      {"summary.converted", "%1 files converted"},
      {"summary.failed", ", %1 failed"},
      {"summary.skipped", ", %1 skipped"},
      {"summary.more", "and %1 more, marked in the list"},
      {"summary.saved", ": %1 saved"},  // after the count of files converted
      {"summary.added", ": %1 added"},  // the outputs took more room than their sources
      {"summary.more-converted", "and %1 more"},
      {"summary.output-folder", "Output folder: %1"},
      {"summary.output-folders", "Output in %1 folders:"},
      {"summary.folders", "%1 folders:"},
      {"summary.open-folder", "Open folder"},
      {"summary.open-folders", "Open folders"},
      {"reason.cannot-open", "the file cannot be opened"},
      {"reason.not-a-video", "not a video the media library can read"},
      {"reason.no-video-track", "no video track"},
      {"reason.unsupported-extension", "an unsupported extension"},
      {"reason.sample-too-short", "too short to make a sample"},
      {"reason.encoder-not-started", "the encoder could not be started"},
      {"reason.log-not-written", "log.txt could not be written"},
      {"reason.output-name-too-long", "the output name is too long for the file system"},
      {"reason.encoder-crashed", "the encoder crashed (exit code %1)"},
      {"reason.encoder-exit", "the encoder ended with exit code %1"},
      {"reason.output-incomplete", "the output is incomplete"},
      {"settings.donate", "Donate"},
      {"start.no-media-library", "ERROR while loading %1. The program abort."},
      {"message.refused", "Error: %1."},
      {"message.run-error", "ERROR: %1."},  // a line of a failed run's findings
      {"message.sample-too-short", "The minimum time of movie to make a sample is %1 seconds! Please choose another one."},
      {"message.encoder-not-started", "Cannot start the encoder %1 (%2). It was looked for as %3 and on the PATH."},
      {"names.not-utf8", "These files were left out: their names are not UTF-8 text, so they cannot be opened (%1 stands for what could not be read). Rename them and add them again."},
  };
  return table;
}

// Replaces the whole set and merges nothing: a name absent from the new map is English again, and
// an empty map brings back English everywhere.
void UseNamedTexts(const QHash<QString, QString>& translated) { Translated() = translated; }

QString NamedText(const char* name) {
  // A name that is present with an empty translation gives that empty text; only an absent name
  // falls back to English.
  const auto found = Translated().constFind(QString::fromLatin1(name));
  return found != Translated().constEnd() ? found.value() : EnglishText(name);
}

QString EnglishText(const char* name) {
  for (const NamedTextEntry& entry : NamedTextTable())
    if (qstrcmp(entry.Name, name) == 0) return QString::fromUtf8(entry.English);
  return QString::fromLatin1(name);
}

// Only whole reasons are recognized here: "Error: no video track." passes through unchanged, since
// "message." entries are not tried.
QString ShownReason(const QString& englishReason) { return ShownAs(englishReason, {"reason."}); }

QString ShownMessage(const QString& englishMessage) {
  // Each line is matched by itself, because a pattern has to cover all of its text and a place
  // does not match across a line break. Lines of the encoder's own between known ones stay as they
  // are, and empty lines survive the split and join.
  QStringList lines = englishMessage.split(QLatin1Char('\n'));
  for (QString& line : lines) line = ShownAs(line, {"reason.", "message."});
  return lines.join(QLatin1Char('\n'));
}
