/*
 * Swaps the application's translator for Qt's own texts when the language changes. The language
 * name becomes a locale, the locale selects the qtbase file to load, and lookups for core classes
 * are filtered out as they arrive.
 */
#include "i18n/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QSet>
#include <QTranslator>

namespace {

// A Qt translation that leaves the texts of QtCore's classes as they are.
class WindowTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    static const QSet<QByteArray> core{
        "QCommandLineParser", "QFactoryLoader", "QFile",          "QFileDevice",      "QIODevice",
        "QJsonParseError",    "QLibrary",       "QPluginLoader",  "QProcess",         "QRegularExpression",
        "QSaveFile",          "QSharedMemory",  "QStandardPaths", "QSystemSemaphore", "QXmlStream"};
    // A null string means "no translation here", so Qt goes on to other translators and finally to
    // the source text.
    if (core.contains(QByteArray(context))) return QString();
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
};

}  // namespace

QLocale LocaleOfLanguage(const QString& name) {
  // Starting after C skips AnyLanguage and C, so neither can be matched by its name.
  for (int value = QLocale::C + 1; value <= QLocale::LastLanguage; ++value) {
    const auto language = static_cast<QLocale::Language>(value);
    if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return QLocale(language);
  }
  return QLocale::c();
}

void UseQtTexts(const QString& languageName) {
  // The application object owns the translator and may delete it first; the QPointer then reads
  // null instead of dangling.
  static QPointer<WindowTexts> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  auto* texts = new WindowTexts(QCoreApplication::instance());
  if (!texts->load(LocaleOfLanguage(languageName), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return;
  }
  QCoreApplication::installTranslator(texts);
  installed = texts;
}
