#include <gtest/gtest.h>

#include <QCoreApplication>

// The runner needs an event loop but no window, as in headless use.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
