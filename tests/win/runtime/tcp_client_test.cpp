// The asynchronous TCP client against a small blocking peer on a thread of the test.
#include <gtest/gtest.h>

#include <string>

#include "loopback_peer.h"
#include "runtime/pump.h"
#include "runtime/tcp_client.h"

namespace {

using parv::runtime::PumpEvents;
using parv::runtime::TcpClient;

using Peer = parv::test::LoopbackPeer;

// The peer reads the request and then sends 3 MiB + 17 bytes; the order string records how many
// bytes had arrived when Close fired.
TEST(TcpClient, DeliversEveryByteBeforeTheClose) {
  const std::string sent(3 * 1024 * 1024 + 17, 'z');
  Peer peer([&sent](SOCKET s) {
    char request[16];
    recv(s, request, sizeof request, 0);
    send(s, sent.data(), static_cast<int>(sent.size()), 0);
  });
  TcpClient client;
  std::string received;
  std::string order;
  bool closed = false;
  client.events.Connect = [&] {
    order += "connect ";
    // Send is called from inside the Connect handler, as soon as the connection is up.
    client.Send("hello");
  };
  client.events.DataArrival = [&](std::int64_t bytes) {
    std::string data;
    client.TakeData(data);
    EXPECT_GT(bytes, 0);  // a notice that finds nothing is no arrival
    EXPECT_EQ(static_cast<std::int64_t>(data.size()), bytes);
    received += data;
  };
  client.events.Close = [&] {
    order += "close(" + std::to_string(received.size()) + ")";
    closed = true;
  };
  client.RemoteHost = "127.0.0.1";
  client.RemotePort = peer.Port();
  client.Connect();
  const DWORD start = GetTickCount();
  while (!closed && GetTickCount() - start < 10000) PumpEvents(1000);
  // With 3145745 bytes sent this reads "connect close(3145745)": every byte was delivered before
  // Close.
  EXPECT_EQ(order, "connect close(" + std::to_string(sent.size()) + ")");
  // After the peer's close the client reports kClosing, not kClosed.
  EXPECT_EQ(client.State(), TcpClient::kClosing);
}

TEST(TcpClient, ReportsRefusedAndUnknownPeersAsErrorEvents) {
  // One port with nothing listening and one name that does not resolve; both must end in an Error
  // event and the kError state.
  for (const char* host : {"127.0.0.1", "no-such-host.parvelle.example"}) {
    SCOPED_TRACE(host);
    TcpClient client;
    int error = 0;
    client.events.Error = [&](int number, const std::string&) { error = number; };
    client.RemoteHost = host;
    client.RemotePort = 1;  // nothing listens there
    client.Connect();
    // Ten seconds bounds the wait, and each pump sleeps at most one.
    const DWORD start = GetTickCount();
    while (error == 0 && GetTickCount() - start < 10000) PumpEvents(1000);
    EXPECT_NE(error, 0);
    EXPECT_EQ(client.State(), TcpClient::kError);
  }
}

}  // namespace
