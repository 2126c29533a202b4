#pragma once
#include <functional>

namespace parv::runtime {

// Runs events until `done` holds (checked before every wait and after every batch of
// dispatched events), sleeping without CPU while the queue is empty: the modal and main
// loops. Returns false once the application was asked to quit.
bool RunEventsUntil(const std::function<bool()>& done);

}  // namespace parv::runtime
