/*
 * Writes each output being written as one line of compact JSON and reads such lines back.
 * InsertCreatedFile and CreatedFileOf mirror each other over the same three keys, for a note or
 * another JSON object.
 */
#include "queue/WritingNotes.h"

#include <QJsonDocument>

#include "settings/SafeWrite.h"

namespace {

const QLatin1String kDevice("device"), kInode("inode"), kMarked("marked");

}  // namespace

bool NoteWritingOutput(const QString& path, const WritingNote& note, QString* error) {
  QJsonObject line{{QStringLiteral("file"), note.File}, {QStringLiteral("writing"), note.Output}};
  InsertCreatedFile(note.Created, &line);
  // Compact JSON holds no raw line break, as one inside a path is escaped, so the split in
  // WritingNotesOf gets whole notes.
  return AppendFileSafely(path, QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n', error);
}

std::vector<WritingNote> WritingNotesOf(const QByteArray& text) {
  std::vector<WritingNote> notes;
  for (const QByteArray& line : text.split('\n')) {
    const QJsonObject noted = QJsonDocument::fromJson(line).object();
    const QString output = noted.value(QStringLiteral("writing")).toString();
    // A line that does not parse gives an empty object, so it ends here, like the empty piece
    // after the last newline.
    if (output.isEmpty()) continue;
    notes.push_back(WritingNote{noted.value(QStringLiteral("file")).toString(), output, CreatedFileOf(noted)});
  }
  return notes;
}

void InsertCreatedFile(const CreatedFile& created, QJsonObject* object) {
  if (!created.IsRecorded()) return;
  object->insert(kDevice, QString::number(created.Device));
  object->insert(kInode, QString::number(created.Inode));
  object->insert(kMarked, created.Marked);
}

CreatedFile CreatedFileOf(const QJsonObject& object) {
  bool device = false, inode = false;
  CreatedFile created;
  created.Device = object.value(kDevice).toString().toULongLong(&device);
  created.Inode = object.value(kInode).toString().toULongLong(&inode);
  created.Marked = object.value(kMarked).toBool();
  // Both numbers must parse: a device without an inode gives a default CreatedFile, not a
  // half-filled one.
  return device && inode ? created : CreatedFile();
}
