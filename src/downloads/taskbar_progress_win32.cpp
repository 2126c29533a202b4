#include <windows.h>
// shobjidl.h needs windows.h first.
#include <shobjidl.h>

#include "downloads/taskbar_progress.h"

namespace parv::downloads {

struct TaskbarProgress::Impl {
  HWND window = nullptr;
  bool comStarted = false;
  ITaskbarList3* list = nullptr;
};

TaskbarProgress::TaskbarProgress(HWND window) : impl_(std::make_unique<Impl>()) {
  impl_->window = window;
  if (!window) return;
  // S_FALSE (already started on this thread) also needs its CoUninitialize.
  impl_->comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  void* list = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list)) ||
      !list)
    return;
  impl_->list = static_cast<ITaskbarList3*>(list);
  if (FAILED(impl_->list->HrInit()) || FAILED(impl_->list->SetProgressState(window, TBPF_NORMAL))) {
    impl_->list->Release();
    impl_->list = nullptr;
    return;
  }
  impl_->list->SetProgressValue(window, 0, 100);
}

TaskbarProgress::~TaskbarProgress() {
  if (impl_->list) {
    impl_->list->SetProgressState(impl_->window, TBPF_NOPROGRESS);
    impl_->list->Release();
  }
  if (impl_->comStarted) CoUninitialize();
}

void TaskbarProgress::SetPercent(double percent) {
  if (!impl_->list) return;
  const double clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  impl_->list->SetProgressValue(impl_->window, static_cast<ULONGLONG>(clamped * 100), 10000);
}

bool TaskbarProgress::Available() const {
  return impl_->list != nullptr;
}

}  // namespace parv::downloads
