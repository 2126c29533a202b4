#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The FTP side of the transfer object: the script sent at once when the control
// connection opens, and the reader of the control replies.
namespace parv::transfer {

inline constexpr char kAnonymousUser[] = "anonymous";
inline constexpr char kAnonymousPassword[] = "guest@parvelle.example";

struct FtpLogin {
  std::string user = kAnonymousUser;
  std::string password = kAnonymousPassword;
  std::string credentials;  // "user:password@" as the address wrote it; empty without one
};

// The login an ftp:// address carries in front of its host (text up to the first "@").
FtpLogin LoginOfFtpUrl(std::string_view url);

// The address with every copy of the credential text removed: what the status text may show.
std::string WithoutCredentials(std::string url, const std::string& credentials);

// The path of an address: from the first "/" after its "//", the "/" included.
std::string FtpPathOf(std::string_view url);

// USER, PASS, type i, pasv, rest, retr: one line each, each ended by a single LF.
std::string BuildFtpScript(const FtpLogin& login, std::string_view path, std::int64_t restOffset);

// What the control replies of one arrival said.
struct FtpReplies {
  bool failed = false;                      // 530/550 or "login incorrect": the transfer ends
  int failedCode = 0;                       // with `failed`: 550, or 530 (also for "login incorrect")
  int errorCode = 0;                        // the first other 4xx/5xx reply of the arrival
  bool transferComplete = false;            // a 226 or 250 reply: the server says the data is all sent
  std::optional<std::int64_t> size;         // from the retrieval reply's "(N bytes)"
  std::optional<std::int32_t> passivePort;  // from the passive-mode reply
  bool passiveNamedOtherHost = false;       // its address was not the control connection's peer
};

// Reads the control replies line by line, in any split.
//
// Grammar: reply-line = [ 3DIGIT ( SP | "-" ) ] text LF   (a CR before the LF is ignored)
//   "530 " / "550 " at a line start, or "login incorrect" anywhere: failure;
//   another 4xx or 5xx code at a line start (followed by SP): an error reply;
//   "226 " or "250 " at a line start: the transfer is complete;
//   a line holding "opening binary mode data connection" or "ok to send data":
//       the size is the number after that line's last "(" up to " bytes";
//   a line holding "entering passive mode": "(h1,h2,h3,h4,p1,p2)", each 0..255;
//       the port is p1*256+p2 (1..65535). The address is only compared, never used.
// Recovery: a line that does not fit is ignored; a line longer than kMaxLine bytes
// is cut there and the rest of it dropped.
class FtpReplyReader {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  // `controlPeer` is the dotted address of the control connection's peer.
  FtpReplies Feed(std::string_view arrival, std::string_view controlPeer);

 private:
  void ReadLine(std::string_view line, std::string_view controlPeer, FtpReplies& out);
  std::string line_;
};

}  // namespace parv::transfer
