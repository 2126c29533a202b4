// Random event sequences for the download machine. Checked after every event: no write
// outside the file's own bytes (before byte 1, past a size the machine announced, or with
// no file open) and no delete outside the rules (the server said the file is gone, the
// user chose to start over, or the file was made here and holds nothing).
#include <cstddef>
#include <cstdint>
#include <string>

#include "../core/transfer/machine_driver.h"

namespace {

using namespace parv::transfer;

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Text(std::size_t length) {
    const std::size_t n = length < size ? length : size;
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return out;
  }
};

// Pieces of replies the machine must meet often, so that random bytes reach the body.
const char* const kPieces[] = {
    "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n",
    "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 4-9/10\r\nContent-Length: 6\r\n\r\n",
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
    "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Type: text/html\r\n\r\n<p>",
    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<h1>has moved</h1><a href=\"http://h/g\">",
    "HTTP/1.1 404 Not Found\r\n\r\n",
    ("227 Entering Passive Mode (127,0,0,1,19,137).\r\n"
     "150 Opening BINARY mode data connection (10 bytes).\r\n"),
    "226 Transfer complete.\r\n",
    "550 No.\r\n",
    "0123456789abcdef",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  machine_test::Driver d;
  const std::uint8_t how = in.Byte();
  DownloadStart start;
  start.url = (how & 1) ? "ftp://h/f.bin" : "http://h/f.bin";
  start.target = "f.bin";
  start.silentAutoResume = (how & 2) != 0;
  start.allowResume = (how & 4) != 0;
  if (how & 8) start.freeBytes = in.Byte();
  const std::string before = (how & 16) ? in.Text(in.Byte() % 16) : std::string();
  if (how & 16) {
    d.file = before;
    start.existingLength = static_cast<std::int64_t>(before.size());
  }
  d.Run(d.machine.Start(start));
  bool userStartedOver = false;
  for (int events = 0; events < 64 && in.size > 0 && !d.machine.Finished(); ++events) {
    const std::uint8_t kind = in.Byte();
    DownloadMachine& m = d.machine;
    switch (kind % 14) {
      case 0:
        d.Run(m.OnConnected("127.0.0.1"));
        break;
      case 1:
        d.Run(m.OnControlBytes(in.Text(in.Byte())));
        break;
      case 2:
        d.Run(m.OnControlBytes(kPieces[in.Byte() % (sizeof kPieces / sizeof kPieces[0])]));
        break;
      case 3:
        d.Run(m.OnControlClosed());
        break;
      case 4:
        d.Run(m.OnControlFailed(static_cast<SocketFailure>(in.Byte() % 3)));
        break;
      case 5:
        d.Run(m.OnDataBytes(in.Text(in.Byte())));
        break;
      case 6:
        d.Run(m.OnDataClosed());
        break;
      case 7:
        d.Run(m.OnDataFailed());
        break;
      case 8:
        d.Run(m.OnTimedOut(1000));
        break;
      case 9:
        d.Run(m.OnCancel());
        break;
      case 10:
        d.Run(m.OnResumeTimes(in.Byte(), in.Byte()));
        break;
      case 11: {
        const bool yes = in.Byte() & 1;
        userStartedOver = userStartedOver || (!yes && d.questions > 0);
        d.Run(m.OnAnswer(yes));
        break;
      }
      case 12:
        d.Run(m.OnWriteFailed());
        break;
      default:
        d.Run(m.OnControlBytes(kPieces[9]));
        break;
    }
    if (!d.violation.empty()) __builtin_trap();
  }
  // A file that existed with bytes in it is gone only for a reason the rules name.
  if (!before.empty() && !d.file) {
    const TransferEnd end = d.machine.Result().end;
    const bool allowed = end == TransferEnd::kFileMissing || userStartedOver || !start.allowResume;
    if (!allowed) __builtin_trap();
  }
  return 0;
}
