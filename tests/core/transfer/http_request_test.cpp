#include <gtest/gtest.h>

#include "transfer/http_request.h"

namespace {

using parv::transfer::BuildHttpRequest;
using parv::transfer::HttpRequestInput;

struct RequestCase {
  const char* name;
  HttpRequestInput input;
  const char* expected;
};

TEST(BuildHttpRequest, SendsTheExactBytes) {
  const RequestCase cases[] = {
      {"fresh GET",
       {"http://host/dir/file.exe", 1, "", "maker.example", "agent"},
       "GET /dir/file.exe HTTP/1.0\nHost: host\nUser-Agent: \n\n"},
      {"continued GET asks from position - 1",
       {"http://host/f.exe", 1001, "", "m", ""},
       "GET /f.exe HTTP/1.0\nHost: host\nUser-Agent: \nRange: bytes=1000-\n\n"},
      {"range past 2 GiB",
       {"http://host/f", 3000000001LL, "", "m", ""},
       "GET /f HTTP/1.0\nHost: host\nUser-Agent: \nRange: bytes=3000000000-\n\n"},
      {"host line keeps the port",
       {"http://host:8080/dir/file.exe", 1, "", "m", ""},
       "GET /dir/file.exe HTTP/1.0\nHost: host:8080\nUser-Agent: \n\n"},
      {"HEAD", {"HEAD http://host/a", 1, "", "m", ""}, "HEAD /a HTTP/1.0\nHost: host\nUser-Agent: \n\n"},
      {"POST of 12 characters",
       {"POST http://host/p", 1, "hello world!", "m", ""},
       "POST /p HTTP/1.0\nHost: host\nUser-Agent: \nContent-Type: text/plain\r\nContent-Length: 12\n\n"
       "hello world!\n"},
      {"maker host gets the agent text",
       {"http://maker.example/x", 1, "", "maker.example", "Agent/1"},
       "GET /x HTTP/1.0\nHost: maker.example\nUser-Agent: Agent/1\n\n"},
      {"game-service host gets it too",
       {"http://games.parvelle.example/x", 1, "", "m", "A"},
       "GET /x HTTP/1.0\nHost: games.parvelle.example\nUser-Agent: A\n\n"},
      {"no path asks for the root",
       {"http://host", 1, "", "m", ""},
       "GET / HTTP/1.0\nHost: host\nUser-Agent: \n\n"},
      {"https sends the same lines inside TLS",
       {"https://host:26443/dir/f.exe", 1001, "", "m", ""},
       "GET /dir/f.exe HTTP/1.0\nHost: host:26443\nUser-Agent: \nRange: bytes=1000-\n\n"},
      {"https HEAD",
       {"HEAD https://host/a", 1, "", "m", ""},
       "HEAD /a HTTP/1.0\nHost: host\nUser-Agent: \n\n"},
      {"the maker's https host gets the agent text",
       {"https://maker.example/x", 1, "", "maker.example", "Agent/1"},
       "GET /x HTTP/1.0\nHost: maker.example\nUser-Agent: Agent/1\n\n"},
      {"through a proxy the whole address stays in the line",
       {"http://host:8080/dir/file.exe", 1, "", "m", "", true},
       "GET http://host:8080/dir/file.exe HTTP/1.0\nHost: host:8080\nUser-Agent: \n\n"},
      {"a proxied HEAD without a path",
       {"HEAD http://host", 1, "", "m", "", true},
       "HEAD http://host/ HTTP/1.0\nHost: host\nUser-Agent: \n\n"},
      {"a proxied POST",
       {"POST http://host/p", 1, "hi", "m", "", true},
       "POST http://host/p HTTP/1.0\nHost: host\nUser-Agent: \nContent-Type: text/plain\r\nContent-Length: "
       "2\n\n"
       "hi\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildHttpRequest(c.input), c.expected);
  }
}

}  // namespace
