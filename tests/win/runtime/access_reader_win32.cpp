// access_reader: reads a window the way a screen reader does, from its own process, through
// the accessibility API only. Used by the runtime's tests and the e2e scenarios.
//
//   access_reader tree TITLE [SECONDS]
//       waits (default 10 s) for the top-level window titled TITLE, then prints its client
//       object and each child, one line each: "ID|ROLE|NAME|DESCRIPTION|VALUE|STATES|ACTION"
//       (ID 0 is the window's client object; ROLE as the system words it; a line break
//       inside a field is written as \n).
//   access_reader press TITLE NAME
//       runs the default action of the child named NAME; prints "pressed NAME".
//   access_reader where TITLE NAME
//       prints "LEFT TOP WIDTH HEIGHT" of the child named NAME on the screen.
// Exit code 0 when done, 1 when the window, the object or the child was not there, 2 for bad usage.
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const IID kIidAccessible = __uuidof(IAccessible);

std::string Narrow(BSTR text) {
  if (!text) return {};
  const int length = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)), nullptr, 0,
                                         nullptr, nullptr);
  std::string result(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)), result.data(), length, nullptr,
                        nullptr);
  SysFreeString(text);
  return result;
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string RoleText(IAccessible* object, LONG id) {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object->get_accRole(Child(id), &role)) || role.vt != VT_I4) return "?";
  char text[128] = {};
  GetRoleTextA(static_cast<DWORD>(role.lVal), text, sizeof text);
  return text;
}

std::string StateText(IAccessible* object, LONG id) {
  VARIANT state;
  VariantInit(&state);
  if (FAILED(object->get_accState(Child(id), &state)) || state.vt != VT_I4) return "?";
  const struct {
    LONG bit;
    const char* word;
  } words[] = {{STATE_SYSTEM_UNAVAILABLE, "unavailable"},
               {STATE_SYSTEM_FOCUSED, "focused"},
               {STATE_SYSTEM_FOCUSABLE, "focusable"},
               {STATE_SYSTEM_READONLY, "read-only"},
               {STATE_SYSTEM_INVISIBLE, "invisible"}};
  std::string text;
  for (const auto& w : words) {
    if (!(state.lVal & w.bit)) continue;
    if (!text.empty()) text += ',';
    text += w.word;
  }
  return text;
}

struct Item {
  LONG id;
  std::string name;
};

// The window's client object, as a screen reader gets it.
IAccessible* ClientObject(const char* title, int seconds) {
  const DWORD start = GetTickCount();
  HWND window = nullptr;
  while (!(window = FindWindowA(nullptr, title)) || !IsWindowVisible(window)) {
    if (GetTickCount() - start > static_cast<DWORD>(seconds) * 1000) return nullptr;
    Sleep(50);
  }
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// The children through AccessibleChildren, which every screen reader uses.
std::vector<Item> Children(IAccessible* object) {
  std::vector<Item> items;
  LONG count = 0;
  if (FAILED(object->get_accChildCount(&count)) || count <= 0) return items;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return items;
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<size_t>(i)];
    if (child.vt == VT_I4) {
      BSTR name = nullptr;
      object->get_accName(child, &name);
      items.push_back({child.lVal, Narrow(name)});
    }
    VariantClear(&child);
  }
  return items;
}

// One field of a line: a line break inside it is written as "\n".
std::string Field(BSTR text) {
  std::string field;
  for (char c : Narrow(text)) {
    if (c == '\n')
      field += "\\n";
    else if (c != '\r')
      field += c;
  }
  return field;
}

void PrintLine(IAccessible* object, LONG id) {
  BSTR name = nullptr, description = nullptr, value = nullptr, action = nullptr;
  object->get_accName(Child(id), &name);
  object->get_accDescription(Child(id), &description);
  object->get_accValue(Child(id), &value);
  object->get_accDefaultAction(Child(id), &action);
  std::printf("%ld|%s|%s|%s|%s|%s|%s\n", id, RoleText(object, id).c_str(), Field(name).c_str(),
              Field(description).c_str(), Field(value).c_str(), StateText(object, id).c_str(),
              Field(action).c_str());
}

int Tree(const char* title, int seconds) {
  IAccessible* object = ClientObject(title, seconds);
  if (!object) return 1;
  PrintLine(object, CHILDID_SELF);
  for (const Item& item : Children(object)) PrintLine(object, item.id);
  object->Release();
  return 0;
}

int Where(const char* title, const std::string& name) {
  IAccessible* object = ClientObject(title, 10);
  if (!object) return 1;
  int result = 1;
  for (const Item& item : Children(object)) {
    LONG left = 0, top = 0, width = 0, height = 0;
    if (item.name != name || FAILED(object->accLocation(&left, &top, &width, &height, Child(item.id))))
      continue;
    std::printf("%ld %ld %ld %ld\n", left, top, width, height);
    result = 0;
    break;
  }
  object->Release();
  return result;
}

int Press(const char* title, const std::string& name) {
  IAccessible* object = ClientObject(title, 10);
  if (!object) return 1;
  int result = 1;
  for (const Item& item : Children(object)) {
    if (item.name != name) continue;
    if (SUCCEEDED(object->accDoDefaultAction(Child(item.id)))) {
      std::printf("pressed %s\n", name.c_str());
      result = 0;
    }
    break;
  }
  object->Release();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int result = 2;
  if (command == "tree" && argc >= 3) result = Tree(argv[2], argc > 3 ? std::atoi(argv[3]) : 10);
  if (command == "press" && argc >= 4) result = Press(argv[2], argv[3]);
  if (command == "where" && argc >= 4) result = Where(argv[2], argv[3]);
  std::fflush(stdout);
  CoUninitialize();
  return result;
}
