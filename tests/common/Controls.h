#pragma once
// A window's control found by its object name, as a test reaches it: the
// panels keep their controls to themselves.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "app/widgets/DropDown.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/SpinEdit.h"

template <typename T>
T* Control(const QWidget& root, const char* name) {
  T* const found = root.findChild<T*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << "no control named " << name;
  return found;
}
