#pragma once
#include <windows.h>

// Inside the runtime only: the messages a form posts to itself, in one place so that no two
// share a number.
namespace parv::runtime {

// On activation, so that the Activate handler runs from the pump (it may pump events for a
// long time) and not inside the activation message.
inline constexpr UINT kActivateMessage = WM_APP + 0x50;
// When a screen reader asks for a default action: it runs from the pump, not inside the call.
inline constexpr UINT kRunPostedActionsMessage = WM_APP + 0x51;
// By a paint that finds the tooltips out of date: they are rebuilt after the window has been
// shown, so the common controls load after the first picture and not before it.
inline constexpr UINT kUpdateToolTipsMessage = WM_APP + 0x52;

}  // namespace parv::runtime
