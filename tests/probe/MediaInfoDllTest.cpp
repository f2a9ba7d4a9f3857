/*
 * Checks how the MediaInfo library is loaded at run time and read through handles. One test needs
 * a process in which nothing is loaded yet, so its steps run in a child that reports through its
 * exit status; the other loads through TestApp and reads a generated file.
 */
#include <gtest/gtest.h>

#include "probe/MediaInfoDll.h"
#include "tests/common/TestApp.h"
#include "tests/probe/ProbeMedia.h"

namespace {

// Runs in a fresh process (nothing loaded yet): a library lacking the
// operations is refused and released, so the real one loads afterwards.
void LoadInFreshProcess() {
  // The "ok &&" chain skips the later loads once a step has failed, and that failure reaches the
  // exit status.
  bool ok = MediaInfoDll::New() == nullptr;
  ok = ok && MediaInfoDll::Get(nullptr, MediaInfoDll::General, 0, QStringLiteral("Format")).isEmpty();
  ok = ok && !LoadMediaInfo(QStringLiteral("/no/such/folder/libmediainfo.so.0"));
  ok = ok && !LoadMediaInfo(QStringLiteral("libz.so.1"));
  ok = ok && MediaInfoDll::New() == nullptr;
  ok = ok && LoadMediaInfo(QStringLiteral("libmediainfo.so.0"));
  MediaInfoDll::Handle handle = MediaInfoDll::New();
  ok = ok && handle != nullptr;
  MediaInfoDll::Delete(handle);
  std::exit(ok ? 0 : 1);
}

TEST(MediaInfoDll, LibraryWithoutTheOperationsIsNotLoaded) {
  // The threadsafe style starts the test program anew for the child; a plain fork would inherit a
  // library that an earlier test had loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadInFreshProcess(), ::testing::ExitedWithCode(0), "");
}

TEST(MediaInfoDll, LoadsOnceAndReadsByName) {
  TestApp app;
  ASSERT_TRUE(app.Start());                                                         // loads the system's library
  EXPECT_TRUE(LoadMediaInfo(QStringLiteral("/no/such/folder/libmediainfo.so.0")));  // already loaded

  ASSERT_FALSE(Media().NonAsciiName.isEmpty());
  MediaInfoDll::Handle media = MediaInfoDll::New();
  ASSERT_NE(media, nullptr);
  MediaInfoDll::Open(media, Media().NonAsciiName);
  EXPECT_EQ(MediaInfoDll::Get(media, MediaInfoDll::General, 0, QStringLiteral("Format")), "Matroska");
  EXPECT_EQ(MediaInfoDll::Get(media, MediaInfoDll::General, 0, QStringLiteral("CompleteName")), Media().NonAsciiName);
  EXPECT_EQ(MediaInfoDll::Get(media, MediaInfoDll::Audio, 1, QStringLiteral("Language/String")), "English");
  // The file has two audio tracks, so index 5 is past the end and reads as empty text.
  EXPECT_EQ(MediaInfoDll::Get(media, MediaInfoDll::Audio, 5, QStringLiteral("Language/String")), "");
  EXPECT_EQ(MediaInfoDll::Get(media, MediaInfoDll::Video, 0, QStringLiteral("NoSuchParameter")), "");
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
}

}  // namespace
