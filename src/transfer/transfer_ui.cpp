/*
 * Builds the invalid-URL message with the address inserted as given.
 */
#include "transfer/transfer_ui.h"

namespace parv::transfer {

std::string InvalidUrlMessage(const std::string& url) {
  return "Sorry, cannot download " + url + ", it does not appear to be a valid URL.";
}

}  // namespace parv::transfer
