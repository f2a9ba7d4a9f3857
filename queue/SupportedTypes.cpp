/*
 * Keeps the accepted types as one filter text and tests a path by looking its extension up in that
 * text.
 */
#include "queue/SupportedTypes.h"

QString SupportedTypesText() {
  return QStringLiteral(
      "|*.3g2;*.3gp;*.3gp2;*.3gpp;*.amv;*.asf;*.avi;*.bik;*.dat;*.divx;*.dvr-ms;*.f4v;*.flv;*.h.264;*.m1v;"
      "*.m2p;*.m2ps;*.m2t;*.m2ts;*.m2v;*.m4v;*.mkv;*.mov;*.mp4;*.mpe;*.mpeg;*.mpeg1;*.mpeg2;*.mpeg4;*.mpg;"
      "*.mts;*.mxf;*.mpv;*.ogg;*.ogm;*.ogv;*.ps;*.qt;*.tod;*.tp;*.trp;*.ts;*.xvid;*.vob;*.vro;*.wmv;*.wtv;*.webm");
}

QString FileExtension(const QString& path) {
  // Without a slash the name starts at 0. A dot before nameStart belongs to a folder: "/a.b/clip"
  // has its dot at 2 and nameStart 5, so the extension is empty.
  const int nameStart = static_cast<int>(path.lastIndexOf(QLatin1Char('/'))) + 1;
  const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
  return dot >= nameStart ? path.mid(dot) : QString();
}

bool HasSupportedExtension(const QString& path) {
  const QString extension = FileExtension(path);
  return !extension.isEmpty() && SupportedTypesText().contains(extension, Qt::CaseInsensitive);
}
