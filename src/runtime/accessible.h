#pragma once
#include <windows.h>

#include <functional>
#include <string>

// What a screen reader learns about the parts of a form. The controls are windowless, so the
// form answers for them (WM_GETOBJECT, OBJID_CLIENT): each exposed control or painted part is
// one child of the form's accessible object, in reading order (top to bottom, then left to
// right).
namespace parv::runtime {

// kNone keeps a control out of the screen reader's view (the default: picture slots, the
// surfaces the skin paints on).
enum class AccessibleRole { kNone, kTitleBar, kPushButton, kStaticText, kProgressBar, kGraphic };

// One child as the accessible object reports it.
struct AccessibleFacts {
  AccessibleRole role = AccessibleRole::kNone;
  std::string name;
  std::string description;
  std::string value;
  RECT rect{};  // in the form's client coordinates
  bool enabled = true;
  bool hasDefaultAction = false;
};

// A part that a form paints but that is no control (the skin's title band and close box):
// its facts are read when asked, as the painting may have moved it.
struct AccessiblePart {
  AccessibleRole role = AccessibleRole::kNone;
  std::function<std::string()> name;
  std::function<RECT()> rect;
  // Runs from the event pump when a screen reader asks for the part's default action.
  std::function<void()> defaultAction;
};

}  // namespace parv::runtime
