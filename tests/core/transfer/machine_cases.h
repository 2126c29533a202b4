#pragma once
// Table cases of the download machine: a start and a sequence of events in, the reason,
// the file's fate and the requests out. Used by download_machine_test.cpp (the behaviour
// kept) and download_machine_mends_test.cpp (the data-safety rules).
#include <gtest/gtest.h>

#include "machine_driver.h"

namespace machine_test {

using parv::transfer::DownloadStart;
using parv::transfer::TransferEnd;

enum class Ev {
  kConnected,
  kReply,  // bytes on the control connection
  kClose,
  kReset,
  kRefused,
  kNoHost,
  kData,  // bytes on the FTP data connection
  kDataClose,
  kDataFail,
  kTimeout,
  kCancel,
  kRemoteNewer,
  kRemoteOlder,
  kYes,
  kNo,
};

struct Step {
  Ev ev;
  std::string bytes = "";
};

// A partial file: continued at 5, asks for bytes from 4.
inline const std::string kPartial = "0123X";
// FTP replies up to the data connection: without a size, and naming 10 bytes.
inline const std::string kFtpOpen =
    "227 Entering Passive Mode (127,0,0,1,19,137).\r\n150 Opening BINARY mode data connection for f.bin.\r\n";
inline const std::string kFtpOpenTen =
    "227 Entering Passive Mode (127,0,0,1,19,137).\r\n150 Opening BINARY mode data connection (10 "
    "bytes).\r\n";

inline std::string Head(const std::string& status, const std::string& headers = "") {
  return "HTTP/1.1 " + status + "\r\nServer: t\r\n" + headers + "\r\n";
}
inline std::string Length(std::size_t n) {
  return "Content-Length: " + std::to_string(n) + "\r\n";
}
inline std::string Ok(const std::string& body) {
  return Head("200 OK", Length(body.size())) + body;
}
inline std::string Partial(std::int64_t first, std::int64_t total, const std::string& body) {
  const std::int64_t last = first + static_cast<std::int64_t>(body.size()) - 1;
  return Head("206 Partial Content", "Content-Range: bytes " + std::to_string(first) + "-" +
                                         std::to_string(last) + "/" + std::to_string(total) + "\r\n" +
                                         Length(body.size())) +
         body;
}
inline std::string Html(const std::string& status, const std::string& page) {
  return Head(status, "Content-Type: text/html; charset=utf-8\r\n" + Length(page.size())) + page;
}

inline void Feed(Driver& d, const Step& s) {
  DownloadMachine& m = d.machine;
  switch (s.ev) {
    case Ev::kConnected:
      return d.Run(m.OnConnected("127.0.0.1"));
    case Ev::kReply:
      return d.Run(m.OnControlBytes(s.bytes));
    case Ev::kClose:
      return d.Run(m.OnControlClosed());
    case Ev::kReset:
      return d.Run(m.OnControlFailed(parv::transfer::SocketFailure::kReset));
    case Ev::kRefused:
      return d.Run(m.OnControlFailed(parv::transfer::SocketFailure::kRefused));
    case Ev::kNoHost:
      return d.Run(m.OnControlFailed(parv::transfer::SocketFailure::kHostNotFound));
    case Ev::kData:
      return d.Run(m.OnDataBytes(s.bytes));
    case Ev::kDataClose:
      return d.Run(m.OnDataClosed());
    case Ev::kDataFail:
      return d.Run(m.OnDataFailed());
    case Ev::kTimeout:
      return d.Run(m.OnTimedOut(60000));
    case Ev::kCancel:
      return d.Run(m.OnCancel());
    case Ev::kRemoteNewer:
      return d.Run(m.OnResumeTimes(200, 100));
    case Ev::kRemoteOlder:
      return d.Run(m.OnResumeTimes(100, 200));
    case Ev::kYes:
      return d.Run(m.OnAnswer(true));
    case Ev::kNo:
      return d.Run(m.OnAnswer(false));
  }
}

struct Case {
  const char* name;
  const char* url = "http://h/f.bin";
  std::optional<std::string> existing = std::nullopt;
  std::int64_t forceResume = -1;
  bool silent = false;
  bool allowResume = true;
  std::vector<Step> steps = {};
  TransferEnd end = TransferEnd::kNone;
  int code = 0;
  std::optional<std::string> file = std::nullopt;  // the file's fate
  std::vector<std::string> requests = {};          // each request must contain its piece ("" = unchecked)
  std::optional<std::int64_t> freeBytes = std::nullopt;
};

inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

inline Driver RunCase(const Case& c) {
  Driver d;
  d.file = c.existing;
  DownloadStart start;
  start.url = c.url;
  start.target = "C:\\t\\f.bin";
  start.allowResume = c.allowResume;
  start.forceResume = c.forceResume;
  start.silentAutoResume = c.silent;
  if (c.existing) start.existingLength = static_cast<std::int64_t>(c.existing->size());
  start.freeBytes = c.freeBytes;
  d.Run(d.machine.Start(start));
  for (const Step& s : c.steps) Feed(d, s);
  return d;
}

class Machine : public testing::TestWithParam<Case> {};

inline std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

inline const std::string kTen = "0123456789";
inline const std::string kNoRange = "User-Agent: \n\n";  // a request without a Range line ends so
inline std::string Range(int from) {
  return "\nRange: bytes=" + std::to_string(from) + "-\n\n";
}

}  // namespace machine_test
