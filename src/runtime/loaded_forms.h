#pragma once
// Inside the runtime only: the bookkeeping that Form does in the application's lists.
namespace parv::runtime {

class Form;

void AddLoadedForm(Form* form);
void RemoveLoadedForm(Form* form);
// Wakes an event loop that waits for a change of the loaded or shown forms.
void WakeEventLoops();
// Runs a handler, keeping anything it throws inside it.
template <typename Handler, typename... Args>
void Fire(const Handler& handler, Args&&... args) {
  if (!handler) return;
  try {
    handler(static_cast<Args&&>(args)...);
  } catch (...) {
    // A failing handler is skipped; the program goes on with the next event.
  }
}

}  // namespace parv::runtime
