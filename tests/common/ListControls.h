#pragma once
// A window's conversion list as a test reaches it: the panel, whose slots
// are what its buttons and lines do, and the view of its lines, both found
// by their object names.

#include <QListView>

#include "app/panels/ListPanel.h"
#include "tests/common/Controls.h"

inline ListPanel& ListOf(const QWidget& form) { return *Control<ListPanel>(form, "FileListPanel"); }
inline QListView& LinesOf(const QWidget& form) { return *Control<QListView>(form, "lbVideoFiles"); }
