/*
 * Shows a message box owned by the active form and titled with the application title.
 */
#include "runtime/message_box.h"

#include "runtime/application.h"
#include "runtime/form.h"

namespace parv::runtime {

int MsgBox(const std::string& text, UINT flags) {
  Form* owner = ActiveForm();
  return MessageBoxA(owner ? owner->Hwnd() : nullptr, text.c_str(), AppTitle().c_str(), flags);
}

}  // namespace parv::runtime
