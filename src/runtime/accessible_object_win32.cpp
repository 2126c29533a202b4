/*
 * Answers screen readers for a form through an IAccessible whose child ids 1 to n index the form's
 * AccessibleChildren() list, with CHILDID_SELF standing for the form. Most property calls go
 * through Find, which refuses once the form is cut off and otherwise copies the addressed child's
 * facts, so answers follow the list as it is at each call. Text leaves as BSTRs converted from the
 * ANSI code page, with an empty text reported as S_FALSE. The free functions create the object
 * with one reference, hand it out for WM_GETOBJECT and finally disconnect and release it.
 */
#include "runtime/accessible_object.h"

#include <oleacc.h>

#include <string>
#include <vector>

#include "runtime/form.h"

namespace parv::runtime {

namespace {

// Spelled out: with mingw-w64 the library's IID_IAccessible symbol resolves to an import
// thunk, not to the GUID.
const IID kIidAccessible = __uuidof(IAccessible);

// Measures the wide length first, then converts into a BSTR of exactly that size; a failed
// conversion (length 0) still yields an empty BSTR rather than null.
BSTR ToBstr(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length > 0 ? length : 0));
  if (result && length > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
  return result;
}

// An empty text is "no such property" (S_FALSE with no string), as screen readers expect.
HRESULT ReturnText(const std::string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = ToBstr(text);
  // A null BSTR here means the allocation failed, since ToBstr otherwise returns at least an empty
  // string.
  return *out ? S_OK : E_OUTOFMEMORY;
}

LONG SystemRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kTitleBar:
      return ROLE_SYSTEM_TITLEBAR;
    case AccessibleRole::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::kStaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::kProgressBar:
      return ROLE_SYSTEM_PROGRESSBAR;
    case AccessibleRole::kGraphic:
      return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::kNone:
      break;
  }
  // kNone, and so the form itself, reports the plain client role.
  return ROLE_SYSTEM_CLIENT;
}

void SetI4(VARIANT* out, LONG value) {
  // Initialised first so vt and the stored value agree.
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
}

}  // namespace

// refs_ counts COM references; form_ points at the owning form until Disconnect clears it.
class AccessibleObject final : public IAccessible {
 public:
  explicit AccessibleObject(Form& form) : form_(&form) {}

  void Disconnect() {
    // Cleared first, so any call arriving during or after the disconnect answers
    // RPC_E_DISCONNECTED instead of reaching the form; CoDisconnectObject then cuts off clients in
    // other processes.
    form_ = nullptr;
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three interface
    // ids.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIidAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    // The count is kept in left before deleting, since members are gone afterwards.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: screen readers call the interface directly; no type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!Connected()) return RPC_E_DISCONNECTED;
    // The parent is the window's standard object, which contains this client object.
    return AccessibleObjectFromWindow(form_->Hwnd(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  // Example: four children give a count of 4 and the valid child ids 1 to 4.
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!Connected()) return RPC_E_DISCONNECTED;
    *count = static_cast<LONG>(form_->AccessibleChildren().size());
    return S_OK;
  }
  // The children are simple elements, answered by this object with their ids.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
    if (!child) return E_POINTER;
    *child = nullptr;
    Target target;
    const HRESULT found = Find(id, target);
    // An unknown id still fails with E_INVALIDARG; a valid one returns S_FALSE with no object.
    return FAILED(found) ? found : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    // The form itself is named by its caption; it has no value or description, so those return
    // S_FALSE.
    return ReturnText(target.self ? form_->Caption() : target.facts.name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override {
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    return ReturnText(target.self ? std::string() : target.facts.value, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override {
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    return ReturnText(target.self ? std::string() : target.facts.description, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    if (!role) return E_POINTER;
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    // The form itself maps through kNone to the client role.
    SetI4(role, SystemRole(target.self ? AccessibleRole::kNone : target.facts.role));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    if (!state) return E_POINTER;
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    SetI4(state, State(target));
    return S_OK;
  }
  // Help and keyboard shortcuts are never offered: both answer S_FALSE with a null string.
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return ReturnText({}, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = -1;
    // No help file: a null name, topic -1 and S_FALSE.
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
    return ReturnText({}, shortcut);
  }
  // The focused child while the window has the keyboard; nothing while another window has it.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!Connected()) return RPC_E_DISCONNECTED;
    if (GetFocus() != form_->Hwnd()) return S_FALSE;
    SetI4(focus, form_->AccessibleChildId(form_->AccessibleFocus()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    // Nothing is selectable: a connected object reports an empty selection.
    return Connected() ? S_FALSE : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    // Only children with hasDefaultAction offer "Press"; the form and other children get S_FALSE.
    return ReturnText(!target.self && target.facts.hasDefaultAction ? "Press" : "", action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT id) override {
    if (!left || !top || !width || !height) return E_POINTER;
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    RECT rect{};
    if (target.self) {
      GetClientRect(form_->Hwnd(), &rect);
    } else {
      rect = target.facts.rect;
    }
    // Example: a child rect {10, 20, 110, 50} on a client area whose origin is at screen (300,
    // 200) gives left 310, top 220, width 100, height 30.
    POINT origin{rect.left, rect.top};
    ClientToScreen(form_->Hwnd(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
  }
  // First and last child from the form; next and previous in reading order between children.
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    Target target;
    const HRESULT found = Find(start, target);
    if (FAILED(found)) return found;
    const LONG count = static_cast<LONG>(form_->AccessibleChildren().size());
    LONG next = 0;
    // Example with three children: next from 3 and previous from 1 both give 0 and so S_FALSE, as
    // does first child of an empty form. Up, down, left and right follow reading order, not
    // geometry; child directions asked of a child and sibling directions asked of the form are
    // unsupported.
    if (target.self && direction == NAVDIR_FIRSTCHILD)
      next = count > 0 ? 1 : 0;
    else if (target.self && direction == NAVDIR_LASTCHILD)
      next = count;
    else if (!target.self &&
             (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT))
      next = target.id < count ? target.id + 1 : 0;
    else if (!target.self &&
             (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT))
      next = target.id - 1;
    else
      return DISP_E_MEMBERNOTFOUND;
    if (next <= 0) return S_FALSE;
    SetI4(end, next);
    return S_OK;
  }
  // The topmost child under a screen point (the last in reading order wins an overlap).
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!Connected()) return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ScreenToClient(form_->Hwnd(), &point);
    RECT client{};
    GetClientRect(form_->Hwnd(), &client);
    // A point outside the client area answers S_FALSE; inside it but on no child it answers
    // CHILDID_SELF, the form.
    if (!PtInRect(&client, point)) return S_FALSE;
    const auto children = form_->AccessibleChildren();
    LONG id = CHILDID_SELF;
    for (size_t i = 0; i < children.size(); ++i)
      if (PtInRect(&children[i].facts.rect, point)) id = static_cast<LONG>(i + 1);
    SetI4(hit, id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    Target target;
    const HRESULT found = Find(id, target);
    if (FAILED(found)) return found;
    // The form has no default action.
    if (target.self) return DISP_E_MEMBERNOTFOUND;
    // S_OK reports only that the form accepted the 1-based id; the action itself runs from the
    // event pump.
    return form_->PostDefaultAction(target.id) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  // Names and values cannot be changed from outside.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  struct Target {
    // Defaults describe the form itself; Find fills facts only for a child.
    bool self = true;
    LONG id = CHILDID_SELF;
    AccessibleFacts facts;
  };

  // A form whose Hwnd() is null counts as disconnected just as after Disconnect.
  bool Connected() const { return form_ && form_->Hwnd(); }

  HRESULT Find(const VARIANT& id, Target& target) const {
    if (!Connected()) return RPC_E_DISCONNECTED;
    // Only VT_I4 ids are accepted; an id in any other VARIANT type is E_INVALIDARG.
    if (id.vt != VT_I4) return E_INVALIDARG;
    target.id = id.lVal;
    target.self = id.lVal == CHILDID_SELF;
    if (target.self) return S_OK;
    const auto children = form_->AccessibleChildren();
    // Ids are 1-based: id n reads children[n - 1]; 0 is CHILDID_SELF, handled above, and anything
    // else fails.
    if (id.lVal < 1 || id.lVal > static_cast<LONG>(children.size())) return E_INVALIDARG;
    target.facts = children[static_cast<size_t>(id.lVal - 1)].facts;
    return S_OK;
  }

  // The form is always focusable and is focused only while its window has focus and no child holds
  // it; among children only enabled push buttons are focusable.
  LONG State(const Target& target) const {
    const bool windowFocused = GetFocus() == form_->Hwnd();
    if (target.self) {
      LONG state = STATE_SYSTEM_FOCUSABLE;
      if (windowFocused && !form_->AccessibleFocus()) state |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(form_->Hwnd())) state |= STATE_SYSTEM_INVISIBLE;
      return state;
    }
    LONG state = 0;
    if (!target.facts.enabled) state |= STATE_SYSTEM_UNAVAILABLE;
    if (target.facts.role == AccessibleRole::kStaticText || target.facts.role == AccessibleRole::kProgressBar)
      state |= STATE_SYSTEM_READONLY;
    if (target.facts.role == AccessibleRole::kPushButton && target.facts.enabled) {
      state |= STATE_SYSTEM_FOCUSABLE;
      if (windowFocused && form_->AccessibleChildId(form_->AccessibleFocus()) == target.id)
        state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
  }

  // Starts at 1 for the creator's reference, the one DisconnectAccessibleObject releases.
  LONG refs_ = 1;
  Form* form_;
};

AccessibleObject* CreateAccessibleObject(Form& form) {
  return new AccessibleObject(form);
}

LRESULT AccessibleObjectReply(AccessibleObject* object, WPARAM wParam) {
  // The caller's reference is not released here; only DisconnectAccessibleObject drops it.
  return LresultFromObject(kIidAccessible, wParam, static_cast<IAccessible*>(object));
}

void DisconnectAccessibleObject(AccessibleObject* object) {
  // A null object is a no-op.
  if (!object) return;
  object->Disconnect();
  // Clients still holding references keep the object alive, but calls that check the connection
  // answer RPC_E_DISCONNECTED.
  object->Release();
}

}  // namespace parv::runtime
