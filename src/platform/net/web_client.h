#pragma once
// Web requests driven from the frame loop. A WebClient owns the transfers;
// the frame loop calls Poll() once per frame, which advances every transfer
// without blocking and runs completion callbacks on the game thread. A
// request is held by a WebRequest handle: destroying the handle (or its owner)
// cancels the transfer, so nothing outlives the component that asked for it.
//
// http://, https:// and file:// addresses work alike, but a file:// address is
// read only when the request allows local files and the file lies in one of
// the client's file folders. Every transfer has a deadline and a size cap.
// A failure is a value the caller inspects: a network error (no connection,
// time-out, dropped transfer, missing file, an address that is not
// accepted), an HTTP error (status 400 and above), the deadline passed or
// the body past its cap.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::uint64_t kMebibyte = 1024 * 1024;

struct WebClientSettings {
  // Giving up on a server that does not accept the connection.
  double connectTimeoutSeconds = 10;
  // A transfer that receives nothing for this long fails, as does one slower
  // than lowSpeedBytesPerSecond on average for this long (whole seconds).
  // This also ends a request whose server accepted it and never answers.
  double stallTimeoutSeconds = 30;
  long lowSpeedBytesPerSecond = 1;
  long maxRedirects = 5;
  std::string userAgent = "Quillory";
  // The folders a file:// address may lie in, links and ".." resolved; a
  // file anywhere else is never read.
  std::vector<std::filesystem::path> fileFolders = {};
};

// What one transfer may take. Past the deadline or the cap it fails, and
// nothing of it is kept.
struct TransferLimits {
  double deadlineSeconds = 60;  // the whole transfer, connecting included
  std::uint64_t maxBytes = 16 * kMebibyte;
  // The deployment's own address: file:// is read (inside the file folders).
  // Off for addresses that come from remote values: http and https only.
  bool localFiles = false;
};

enum class WebError { None, Network, Http, Deadline, TooLarge };
std::ostream& operator<<(std::ostream& out, WebError error);

namespace detail {
struct WebTransfer;
struct WebClientCore;
}  // namespace detail

class WebRequest {
 public:
  WebRequest() = default;  // empty: never done, nothing to cancel
  ~WebRequest();
  WebRequest(WebRequest&& other) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsValid() const { return transfer_ != nullptr; }
  bool IsDone() const;
  bool Succeeded() const;  // done, without network or HTTP error
  // Fraction received, 0 to 1; never decreases; 1 once done with success.
  // Stays 0 while the size of the answer is unknown.
  double Progress() const;
  WebError Error() const;
  long StatusCode() const;  // the HTTP status; 0 for file:// and before an answer
  const std::string& ErrorText() const;
  const std::string& Url() const;
  // The body received by a text request (also the body of an HTTP error).
  const std::string& Text() const;

  // Ends the transfer now: it reads done with a network error and its
  // completion callback is never called. Nothing once done.
  void Cancel();
  // Called once from Poll when the request completes; not after Cancel.
  void OnDone(std::function<void()> callback);

 private:
  friend class WebClient;
  WebRequest(std::shared_ptr<detail::WebTransfer> transfer, std::weak_ptr<detail::WebClientCore> core);

  std::shared_ptr<detail::WebTransfer> transfer_;
  std::weak_ptr<detail::WebClientCore> core_;
};

class WebClient {
 public:
  explicit WebClient(WebClientSettings settings = {});
  ~WebClient();  // cancels every request still running
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Applies to requests started afterwards.
  void SetSettings(const WebClientSettings& settings);
  const WebClientSettings& Settings() const;

  // GET of a text: the body lands in Text().
  WebRequest GetText(const std::string& url, const TransferLimits& limits = {});
  // GET of a file: the body is written beside `target` under a temporary
  // name and renamed into place only on success, so a failed or cancelled
  // download never leaves a partial file and never damages an older copy.
  WebRequest GetFile(const std::string& url, const std::filesystem::path& target, const TransferLimits& limits = {});

  // Why a request for the address would be refused before any transfer; empty
  // when it would be sent.
  std::string AddressProblem(const std::string& url, const TransferLimits& limits) const;

  // Advances every transfer; call once per frame from the game thread.
  void Poll();
  std::size_t RunningCount() const;

 private:
  WebRequest Start(const std::string& url, const std::filesystem::path* target, const TransferLimits& limits);
  void EndOverdue(std::vector<std::shared_ptr<detail::WebTransfer>>& finished);

  std::shared_ptr<detail::WebClientCore> core_;
};

// The file a file:// address names, percent-decoded; nothing for any other
// address (and for one naming another host).
std::optional<std::filesystem::path> FileOfAddress(const std::string& url);
// The file:// address of a file: its absolute path with every byte but
// A-Z a-z 0-9 - . _ ~ / percent-encoded.
std::string FileAddressOf(const std::filesystem::path& file);

}  // namespace platform
