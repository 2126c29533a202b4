// The user's proxy settings as the platform gives them, and http requests in the form a
// proxy expects, against tinyproxy and nginx on loopback.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "../loopback_peers.h"
#include "../runtime/runtime_test_support.h"
#include "runtime/tcp_client.h"
#include "transfer/proxy_route.h"
#include "transfer/user_proxy.h"
#include "transfer_fixture.h"

namespace {

using parv::transfer::ProxyConfig;
using transfer_test::Env;
using transfer_test::EnvPort;

constexpr char kConnections[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr char kSettingsValue[] = "DefaultConnectionSettings";

// The settings blob of the account's default connection: a version, a counter, flags
// (1 direct, 2 fixed proxy, 4 configuration script, 8 detection), then the proxy, the
// bypass list and the script address, each as a length and its bytes.
std::string SettingsBlob(std::uint32_t flags, const std::string& proxy, const std::string& bypass,
                         const std::string& script) {
  std::string blob;
  auto dword = [&](std::uint32_t v) { blob.append(reinterpret_cast<const char*>(&v), 4); };
  auto text = [&](const std::string& t) {
    dword(static_cast<std::uint32_t>(t.size()));
    blob += t;
  };
  dword(0x46);
  dword(1);
  dword(flags);
  text(proxy);
  text(bypass);
  text(script);
  blob.append(32, '\0');
  return blob;
}

// Puts a settings blob in place for the test and the old one (or none) back afterwards.
class ConnectionSettings {
 public:
  explicit ConnectionSettings(const std::string& blob) {
    RegCreateKeyExA(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                    nullptr);
    DWORD size = 0;
    if (RegQueryValueExA(key_, kSettingsValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
      std::string old(size, '\0');
      RegQueryValueExA(key_, kSettingsValue, nullptr, nullptr, reinterpret_cast<BYTE*>(old.data()), &size);
      saved_ = old;
    }
    RegSetValueExA(key_, kSettingsValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(blob.data()),
                   static_cast<DWORD>(blob.size()));
  }
  ~ConnectionSettings() {
    if (saved_) {
      RegSetValueExA(key_, kSettingsValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(saved_->data()),
                     static_cast<DWORD>(saved_->size()));
    } else {
      RegDeleteValueA(key_, kSettingsValue);
    }
    RegCloseKey(key_);
  }
  ConnectionSettings(const ConnectionSettings&) = delete;
  ConnectionSettings& operator=(const ConnectionSettings&) = delete;

 private:
  HKEY key_ = nullptr;
  std::optional<std::string> saved_;
};

TEST(UserProxyConfig, TakesTheFixedProxyAndItsBypassList) {
  // Loopback stays bypassed, so a transfer test running meanwhile still goes direct.
  ConnectionSettings settings(
      SettingsBlob(1 | 2, "http=127.0.0.1:3128;https=127.0.0.1:3129", "<local>;127.0.0.1;*.corp.lan", ""));
  const ProxyConfig config = parv::transfer::UserProxyConfig();
  EXPECT_EQ(config.proxyList, "http=127.0.0.1:3128;https=127.0.0.1:3129");
  EXPECT_EQ(config.bypassList, "<local>;127.0.0.1;*.corp.lan");
  EXPECT_FALSE(config.direct);
  const auto route = parv::transfer::PlanRoute("https://www.example.org/f.exe", config);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->connectPort, 3129);
  EXPECT_TRUE(route->tunnel);
}

TEST(UserProxyConfig, AConfigurationScriptAloneMeansDirect) {
  ConnectionSettings settings(SettingsBlob(1 | 4 | 8, "", "", "http://wpad.corp.lan/proxy.pac"));
  const ProxyConfig config = parv::transfer::UserProxyConfig();
  EXPECT_EQ(config.proxyList, "");
  const auto route = parv::transfer::PlanRoute("https://www.example.org/f.exe", config);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->connectHost, "www.example.org");
  EXPECT_FALSE(route->tunnel);
}

// Sends a request on a plain socket and returns the whole reply.
std::string Exchange(const std::string& host, int port, const std::string& request) {
  parv::runtime::TcpClient client;
  std::string reply;
  bool done = false;
  client.events.Connect = [&] { client.Send(request); };
  client.events.DataArrival = [&](std::int64_t) {
    std::string data;
    client.TakeData(data);
    reply += data;
  };
  client.events.Close = [&] { done = true; };
  client.events.Error = [&](int, const std::string&) { done = true; };
  client.RemoteHost = host;
  client.RemotePort = port;
  client.Connect();
  parv::test::PumpUntil([&] { return done; }, 30000);
  return reply;
}

class ProxyRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    if (parv::test::PeersMissing({"PARV_PROXY_PORT", "PARV_HTTP_PORT", "PARV_WWW_ROOT"})) return;
  }
};

TEST_F(ProxyRequestTest, AnAbsoluteAddressInTheRequestLineGoesThroughTheProxy) {
  WriteWholeFile(transfer_test::WinPath(Env("PARV_WWW_ROOT")) + "\\proxied-plain.txt", "via proxy\n");
  const std::string url = "http://localhost:" + Env("PARV_HTTP_PORT") + "/proxied-plain.txt";
  const std::string request = "GET " + parv::transfer::AbsoluteFormTarget(url) +
                              " HTTP/1.0\nHost: localhost:" + Env("PARV_HTTP_PORT") + "\nUser-Agent: \n\n";
  const std::string reply = Exchange("127.0.0.1", EnvPort("PARV_PROXY_PORT"), request);
  EXPECT_EQ(reply.substr(9, 3), "200") << reply;
  EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), "via proxy\n");
  const std::string refused = Exchange("127.0.0.1", EnvPort("PARV_PROXY_REFUSING_PORT"), request);
  EXPECT_EQ(refused.substr(9, 3), "403") << refused;
  const std::string login = Exchange("127.0.0.1", EnvPort("PARV_PROXY_AUTH_PORT"), request);
  EXPECT_EQ(login.substr(9, 3), "407") << login;
}

}  // namespace
