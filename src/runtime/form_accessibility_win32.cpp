// What a form tells screen readers: its exposed controls and painted parts as the children of
// its accessible object, their default actions run from the pump, and the announcements of
// focus, name and value changes (NotifyWinEvent).
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "runtime/accessible_object.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/form_messages.h"
#include "runtime/loaded_forms.h"

namespace parv::runtime {

namespace {

// Reading order: rows from the top, then from the left.
bool ReadsBefore(const Form::AccessibleChild& a, const Form::AccessibleChild& b) {
  if (a.facts.rect.top != b.facts.rect.top) return a.facts.rect.top < b.facts.rect.top;
  return a.facts.rect.left < b.facts.rect.left;
}

}  // namespace

void Form::SetAccessiblePart(const std::string& key, AccessiblePart part) {
  accessibleParts_[key] = std::move(part);
}

std::vector<Form::AccessibleChild> Form::AccessibleChildren() const {
  std::vector<AccessibleChild> children;
  for (const Control* control : controls_) {
    if (control->Role() == AccessibleRole::kNone || !control->Shown()) continue;
    children.push_back({control, {}, control->Facts()});
  }
  for (const auto& [key, part] : accessibleParts_) {
    if (part.role == AccessibleRole::kNone || !part.rect) continue;
    AccessibleFacts facts;
    facts.role = part.role;
    facts.name = part.name ? part.name() : std::string();
    facts.rect = part.rect();
    facts.hasDefaultAction = static_cast<bool>(part.defaultAction);
    if (IsRectEmpty(&facts.rect)) continue;
    children.push_back({nullptr, key, std::move(facts)});
  }
  std::stable_sort(children.begin(), children.end(), ReadsBefore);
  return children;
}

int Form::AccessibleChildId(const Control* control) const {
  if (!control) return CHILDID_SELF;
  const auto children = AccessibleChildren();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i].control == control) return static_cast<int>(i + 1);
  return CHILDID_SELF;
}

bool Form::PostDefaultAction(int id) {
  const auto children = AccessibleChildren();
  if (!hwnd_ || id < 1 || id > static_cast<int>(children.size())) return false;
  const AccessibleChild& child = children[static_cast<size_t>(id - 1)];
  if (!child.facts.hasDefaultAction || !child.facts.enabled) return false;
  if (child.control) {
    const Control* control = child.control;
    // As a click: only while the control is still there, shown and enabled.
    postedActions_.push_back([this, control] {
      if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) return;
      if (control->Shown() && control->Enabled()) Fire(control->onClick);
    });
  } else {
    postedActions_.push_back([this, key = child.partKey] {
      const auto part = accessibleParts_.find(key);
      if (part != accessibleParts_.end()) Fire(part->second.defaultAction);
    });
  }
  PostMessageA(hwnd_, kRunPostedActionsMessage, 0, 0);
  return true;
}

void Form::RunPostedActions() {
  while (!postedActions_.empty()) {
    const std::function<void()> action = std::move(postedActions_.front());
    postedActions_.pop_front();
    Fire(action);
  }
}

void Form::AnnounceFocus(const Control* control) {
  accessibleFocus_ = control;
  if (hwnd_ && IsWindowVisible(hwnd_))
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, AccessibleChildId(control));
}

void Form::AccessibleChanged(const Control* control, DWORD event) {
  if (!hwnd_ || !IsWindowVisible(hwnd_) || control->Role() == AccessibleRole::kNone) return;
  const int id = AccessibleChildId(control);
  if (id != CHILDID_SELF) NotifyWinEvent(event, hwnd_, OBJID_CLIENT, id);
}

// COM must be running on this thread for the reply to marshal the object; the program's
// other COM users start it the same way, apartment-threaded.
LRESULT Form::AnswerGetObject(WPARAM wParam, LPARAM lParam) {
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT))
    return DefWindowProcA(hwnd_, WM_GETOBJECT, wParam, lParam);
  static const bool comStarted = [] {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
  }();
  if (!comStarted) return 0;
  if (!accessibleObject_) accessibleObject_ = CreateAccessibleObject(*this);
  return AccessibleObjectReply(accessibleObject_, wParam);
}

void Form::DropAccessibleObject() {
  DisconnectAccessibleObject(std::exchange(accessibleObject_, nullptr));
  postedActions_.clear();
  accessibleFocus_ = nullptr;
}

}  // namespace parv::runtime
