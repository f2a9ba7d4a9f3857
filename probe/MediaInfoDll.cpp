#include "probe/MediaInfoDll.h"

#include <QLibrary>
#include <array>
#include <cstddef>
#include <string>

namespace {

// The entry points bound by name: the wide-character operations, then their
// 8-bit twins. The probe needs the first four wide ones and Get; Option is
// used when the library has it.
constexpr std::array<const char*, 20> kEntryPoints = {
    "MediaInfo_New",   "MediaInfo_Delete",  "MediaInfo_Open",    "MediaInfo_Close",      "MediaInfo_Inform",
    "MediaInfo_GetI",  "MediaInfo_Get",     "MediaInfo_Option",  "MediaInfo_State_Get",  "MediaInfo_Count_Get",
    "MediaInfoA_New",  "MediaInfoA_Delete", "MediaInfoA_Open",   "MediaInfoA_Close",     "MediaInfoA_Inform",
    "MediaInfoA_GetI", "MediaInfoA_Get",    "MediaInfoA_Option", "MediaInfoA_State_Get", "MediaInfoA_Count_Get"};
enum EntryIndex { kNew = 0, kDelete = 1, kOpen = 2, kClose = 3, kGet = 6, kOption = 7 };

// The library's C signatures; its enums are passed as int, wide texts as
// wchar_t (UCS-4 on Linux, UTF-16 on Windows).
using NewFn = void* (*)();
using DeleteFn = void (*)(void*);
using OpenFn = std::size_t (*)(void*, const wchar_t*);
using CloseFn = void (*)(void*);
using GetFn = const wchar_t* (*)(void*, int, std::size_t, const wchar_t*, int, int);
using OptionFn = const wchar_t* (*)(void*, const wchar_t*, const wchar_t*);

constexpr int kInfoText = 1;      // the parameter's text value
constexpr int kSearchByName = 0;  // look the parameter up by its name

struct Binding {
  QLibrary library;
  std::array<QFunctionPointer, kEntryPoints.size()> entries{};
  bool loaded = false;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

template <typename Fn>
Fn Entry(EntryIndex index) {
  const Binding& binding = TheBinding();
  return binding.loaded ? reinterpret_cast<Fn>(binding.entries[index]) : nullptr;
}

std::wstring Wide(const QString& text) { return text.toStdWString(); }

}  // namespace

bool LoadMediaInfo(const QString& libraryPath) {
  Binding& binding = TheBinding();
  if (binding.loaded) return true;
  binding.library.setFileName(libraryPath);
  if (!binding.library.load()) return false;
  for (size_t i = 0; i < kEntryPoints.size(); ++i) binding.entries[i] = binding.library.resolve(kEntryPoints[i]);
  for (EntryIndex used : {kNew, kDelete, kOpen, kClose, kGet}) {
    if (!binding.entries[used]) {
      binding.entries.fill(nullptr);
      binding.library.unload();
      return false;
    }
  }
  binding.loaded = true;
  return true;
}

namespace MediaInfoDll {

Handle New() {
  const auto fn = Entry<NewFn>(kNew);
  return fn ? fn() : nullptr;
}

bool Open(Handle handle, const QString& path) {
  const auto fn = Entry<OpenFn>(kOpen);
  return fn && handle && fn(handle, Wide(path).c_str()) != 0;
}

QString Get(Handle handle, StreamKind kind, int streamNumber, const QString& parameter) {
  const auto fn = Entry<GetFn>(kGet);
  if (!fn || !handle || streamNumber < 0) return QString();
  // The returned text lives in the handle until its next call: copy it now.
  const wchar_t* text =
      fn(handle, kind, static_cast<std::size_t>(streamNumber), Wide(parameter).c_str(), kInfoText, kSearchByName);
  return text ? QString::fromWCharArray(text) : QString();
}

bool Option(Handle handle, const QString& name, const QString& value) {
  const auto fn = Entry<OptionFn>(kOption);
  if (!fn || !handle) return false;
  fn(handle, Wide(name).c_str(), Wide(value).c_str());
  return true;
}

void Close(Handle handle) {
  const auto fn = Entry<CloseFn>(kClose);
  if (fn && handle) fn(handle);
}

void Delete(Handle handle) {
  const auto fn = Entry<DeleteFn>(kDelete);
  if (fn && handle) fn(handle);
}

}  // namespace MediaInfoDll
