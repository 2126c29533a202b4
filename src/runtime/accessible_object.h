#pragma once
#include <windows.h>

// Inside the runtime only: the IAccessible that a form hands out for WM_GETOBJECT
// (OBJID_CLIENT). It answers for the form and its windowless children through the form's
// AccessibleChildren(); once the form unloads it is cut off and answers "disconnected".
namespace parv::runtime {

class AccessibleObject;
class Form;

// A new object for `form`, holding one reference for the caller.
AccessibleObject* CreateAccessibleObject(Form& form);
// The WM_GETOBJECT reply that hands the object to the asking client.
LRESULT AccessibleObjectReply(AccessibleObject* object, WPARAM wParam);
// Cuts the object off from its form (also in other processes) and drops the caller's reference.
void DisconnectAccessibleObject(AccessibleObject* object);

}  // namespace parv::runtime
