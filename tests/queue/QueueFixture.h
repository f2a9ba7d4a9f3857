#pragma once
// A started program and a folder of empty files with video extensions: the
// list only looks at names and existence, so no media is needed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "model/VideoItem.h"
#include "tests/common/ListControls.h"
#include "tests/common/TestApp.h"

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.Start()); }

  MainWindow& Form() { return app.Form(); }
  ListPanel& Panel() { return ListOf(Form()); }
  QListView& View() { return LinesOf(Form()); }

  // Creates the file and returns its path.
  QString MakeFile(const QString& name) {
    const QString path = files.path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    return path;
  }

  // Adds files "f0.mkv" .. and refreshes the buttons as callers do.
  QStringList AddFiles(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      paths << MakeFile(QStringLiteral("f%1.mkv").arg(i));
      EXPECT_TRUE(Form().AddVideoFile(paths.last()));
    }
    Form().RefreshFileList();
    return paths;
  }

  // Selects a line as code, without the selection handler (which probes).
  void SelectLine(int row) {
    const QSignalBlocker block(View().selectionModel());
    View().clearSelection();
    if (row >= 0) Panel().SelectLine(row);
  }

  // Each line's file as it shows it: its folder (the tooltip) and its name.
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < View().model()->rowCount(); ++i) {
      const QModelIndex line = View().model()->index(i, 0);
      lines << line.data(Qt::ToolTipRole).toString() + QLatin1Char('/') + line.data().toString();
    }
    return lines;
  }

  QStringList ItemFiles() {
    QStringList names;
    for (int i = 0; i < Form().VideoCount(); ++i) names << Form().VideoAt(i).FileName;
    return names;
  }

  int SelectedRow() {
    const auto selected = View().selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
  }

  QTemporaryDir files;
  TestApp app;
};
