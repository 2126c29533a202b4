/*
 * Shows a download's progress on a window's taskbar button through the shell's ITaskbarList3. Impl
 * holds the window, a COM apartment kept for the object's lifetime and the list reference. The
 * reference stays empty whenever setup fails, so every later call returns early.
 */
#include <windows.h>
// shobjidl.h needs windows.h first.
#include <shobjidl.h>

#include <optional>
#include <utility>

#include "downloads/taskbar_progress.h"
#include "runtime/handles.h"

namespace parv::downloads {

struct TaskbarProgress::Impl {
  HWND window = nullptr;
  std::optional<runtime::ComApartment> com;
  runtime::ComRef<ITaskbarList3> list;
};

TaskbarProgress::TaskbarProgress(HWND window) : impl_(std::make_unique<Impl>()) {
  impl_->window = window;
  if (!window) return;
  // The apartment is entered before CoCreateInstance and lives in Impl until destruction.
  impl_->com.emplace();
  runtime::ComRef<ITaskbarList3> list;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              reinterpret_cast<void**>(list.Put()))) ||
      !list || FAILED(list->HrInit()) || FAILED(list->SetProgressState(window, TBPF_NORMAL)))
    return;
  // The bar starts empty once the normal state took.
  list->SetProgressValue(window, 0, 100);
  impl_->list = std::move(list);
}

TaskbarProgress::~TaskbarProgress() {
  if (impl_->list) impl_->list->SetProgressState(impl_->window, TBPF_NOPROGRESS);
}

void TaskbarProgress::SetPercent(double percent) {
  if (!impl_->list) return;
  const double clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  // Progress is sent in hundredths, so 45.5 percent becomes 4550 of 10000 and keeps two decimals.
  impl_->list->SetProgressValue(impl_->window, static_cast<ULONGLONG>(clamped * 100), 10000);
}

bool TaskbarProgress::Available() const {
  return static_cast<bool>(impl_->list);
}

}  // namespace parv::downloads
