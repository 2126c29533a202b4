#pragma once
#include "transfer/proxy_settings.h"

// The proxy the user set for this account in the platform's Internet settings: a fixed
// proxy and its bypass list. An automatic configuration script and automatic detection
// are not followed: with only those set, addresses go direct.
namespace parv::transfer {

// Read once by whoever starts transfers, and passed on.
ProxyConfig UserProxyConfig();

}  // namespace parv::transfer
