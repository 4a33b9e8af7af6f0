/*
 * Runs http, https and file downloads on libcurl's multi interface without blocking: transfers
 * advance only when Poll is called. Start checks the address, opens a temporary file if one is
 * wanted and hands the transfer to libcurl, whose callbacks collect the body and enforce the
 * limits. Poll gathers the finished and overdue transfers, settles their results and then calls
 * their callbacks. Client and request handle share a running transfer, while the handle refers to
 * the client's core only weakly, so it may outlive the client.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/log/log.h"

namespace platform {
namespace detail {

// One download's state, shared by the handle and the client. libcurl keeps raw pointers to the
// struct and its error buffer, so it must stay at one address and live until ReleaseEasy has run.
struct WebTransfer {
  CURL* easy = nullptr;
  std::string url;
  TransferLimits limits;
  std::chrono::steady_clock::time_point deadline;
  std::uint64_t received = 0;
  // Set by the transfer's callbacks when a limit ends it.
  WebError limitHit = WebError::None;
  std::string text;
  std::filesystem::path target;  // empty for a text request
  std::filesystem::path temp;
  std::FILE* file = nullptr;
  bool writeFailed = false;
  // Last time a byte arrived (or the start); silence longer than the stall
  // time-out ends the transfer.
  std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
  bool done = false;
  double progress = 0;
  WebError error = WebError::None;
  long status = 0;
  std::string errorText;
  // Cleared by Cancel and moved out by Poll, so it runs at most once.
  std::function<void()> onDone;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct WebClientCore {
  CURLM* multi = nullptr;
  WebClientSettings settings;
  std::vector<std::shared_ptr<WebTransfer>> running;
  // Requests that failed before their transfer could start; they complete,
  // like every other request, in the next Poll.
  std::vector<std::shared_ptr<WebTransfer>> failedEarly;
  std::uint64_t nextTempSerial = 1;

  // Compares addresses, not contents. The caller has to hold its own reference, since the lists
  // may have the only other one.
  void Forget(const WebTransfer& transfer) {
    auto same = [&](const std::shared_ptr<WebTransfer>& entry) { return entry.get() == &transfer; };
    std::erase_if(running, same);
    std::erase_if(failedEarly, same);
  }
};

}  // namespace detail

namespace {

using detail::WebTransfer;
using Clock = std::chrono::steady_clock;

// A span of seconds as a clock duration; out-of-range values are clamped
// rather than overflowing the conversion.
Clock::duration Span(double seconds) {
  // About 115 days, small enough to add to the current time. -5 becomes 0, and infinity or NaN
  // becomes this longest span.
  constexpr double kLongest = 1e7;
  double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kLongest) : kLongest;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(clamped));
}

std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << std::setprecision(3) << seconds << " s";
  return text.str();
}

// Whether a limit has been passed; the callbacks end the transfer at once
// (a file:// body is read in one go inside libcurl, so no Poll would see it).
bool LimitPassed(WebTransfer& transfer, std::uint64_t size) {
  // A body of exactly maxBytes still passes. Size is tested first, so it names the error when both
  // limits are passed.
  if (size > transfer.limits.maxBytes) {
    transfer.limitHit = WebError::TooLarge;
  } else if (Clock::now() > transfer.deadline) {
    transfer.limitHit = WebError::Deadline;
  }
  return transfer.limitHit != WebError::None;
}

// libcurl wants its global set-up before other calls; the static runs it once per process, however
// many clients are made.
void EnsureCurlGlobal() {
  static const bool ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  if (!ready) Log::Error("NET", "libcurl could not be initialised; every request will fail");
}

// Returning anything but the length given makes libcurl end the transfer. The piece that crosses
// the cap is counted but not stored: with a cap of 100 and 90 received, 20 more make 110 and the
// function returns 0.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  size_t length = size * count;
  transfer->lastActivity = Clock::now();
  transfer->received += length;
  if (LimitPassed(*transfer, transfer->received)) return 0;
  if (transfer->file == nullptr) {
    transfer->text.append(data, length);
    return length;
  }
  if (std::fwrite(data, 1, length, transfer->file) != length) {
    transfer->writeFailed = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  return length;
}

// A non-zero return aborts the transfer. libcurl calls this also while no data flows, so the
// deadline is checked then too. total is 0 while the length is unknown, and progress then stays as
// it is.
int ReportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<WebTransfer*>(user);
  // A declared length past the cap ends the transfer before its body.
  if (LimitPassed(*transfer, static_cast<std::uint64_t>(std::max<curl_off_t>(total, 0)))) return 1;
  if (total > 0) {
    double fraction = std::min(1.0, static_cast<double>(now) / static_cast<double>(total));
    transfer->progress = std::max(transfer->progress, fraction);
  }
  return 0;
}

// Flushes the temporary file to disk and closes it; false when any write failed.
bool CloseFile(WebTransfer& transfer) {
  if (transfer.file == nullptr) return true;
  // fsync comes before the rename in Finish; otherwise a crash could leave the target name on
  // incomplete data.
  bool ok = !transfer.writeFailed && std::fflush(transfer.file) == 0 && ::fsync(fileno(transfer.file)) == 0;
  // fclose stands first so that it runs even after a failed flush; with ok first the file would
  // stay open.
  ok = std::fclose(transfer.file) == 0 && ok;
  transfer.file = nullptr;
  return ok;
}

// Works at any stage: a text request has no temp path, and a file that was never created only
// yields an ignored error.
void DiscardTemp(WebTransfer& transfer) {
  CloseFile(transfer);
  if (transfer.temp.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(transfer.temp, ignored);
}

// Leaves done to the caller: Start relies on that to report an early failure only in the next
// Poll. The text is kept, so the body of an HTTP error answer to a text request stays readable.
void Fail(WebTransfer& transfer, WebError error, const std::string& reason) {
  transfer.error = error;
  transfer.errorText = "GET " + transfer.url + ": " + reason;
  DiscardTemp(transfer);
}

void FailOnLimit(WebTransfer& transfer, WebError limit) {
  std::string().swap(transfer.text);  // a body cut short is not kept, nor its memory
  if (limit == WebError::Deadline) {
    Fail(transfer, limit, "not done within its deadline of " + SecondsText(transfer.limits.deadlineSeconds));
  } else {
    Fail(transfer, limit,
         "the answer is larger than its cap of " + std::to_string(transfer.limits.maxBytes) + " bytes; nothing kept");
  }
}

// The handle must leave the multi before it is freed. Afterwards libcurl no longer touches the
// transfer, so its file can be closed. With a null handle, as on a second call, there is nothing
// to do.
void ReleaseEasy(detail::WebClientCore& core, WebTransfer& transfer) {
  if (transfer.easy == nullptr) return;
  curl_multi_remove_handle(core.multi, transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
}

// Settles a transfer that libcurl has ended. The order of the tests matters: a callback that stops
// a transfer shows up in result only as a generic error, so the recorded limit or write failure is
// looked at first.
void Finish(detail::WebClientCore& core, WebTransfer& transfer, CURLcode result) {
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
  ReleaseEasy(core, transfer);
  transfer.done = true;
  if (result == CURLE_FILESIZE_EXCEEDED) transfer.limitHit = WebError::TooLarge;
  if (transfer.limitHit != WebError::None) {
    FailOnLimit(transfer, transfer.limitHit);
  } else if (transfer.writeFailed) {
    Fail(transfer, WebError::Network, "cannot write " + transfer.temp.string());
  } else if (result != CURLE_OK) {
    Fail(transfer, WebError::Network,
         transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result));
  } else if (transfer.status >= 400) {
    Fail(transfer, WebError::Http, "HTTP " + std::to_string(transfer.status));
  } else if (!transfer.target.empty()) {
    std::error_code error;
    // The temporary file lies in the target's folder, so the rename replaces the target in one
    // step and readers see the old file or the complete new one.
    if (CloseFile(transfer)) std::filesystem::rename(transfer.temp, transfer.target, error);
    else error = std::make_error_code(std::errc::io_error);
    if (error) Fail(transfer, WebError::Network, "cannot store " + transfer.target.string() + ": " + error.message());
  }
  // Also completes the progress of a body whose length was never declared.
  if (transfer.error == WebError::None) transfer.progress = 1;
}

// Opens the temporary file beside the target; an empty text on success.
std::string PrepareFile(detail::WebClientCore& core, WebTransfer& transfer) {
  std::error_code error;
  std::filesystem::path folder = transfer.target.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return "cannot create " + folder.string() + ": " + error.message();
  transfer.temp = transfer.target;
  // a.bin becomes for instance a.bin.part-4321-7: the process id separates two running programs,
  // the serial two requests of this client for the same target.
  transfer.temp += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(core.nextTempSerial++);
  transfer.file = std::fopen(transfer.temp.c_str(), "wb");
  if (transfer.file == nullptr) return "cannot write " + transfer.temp.string();
  return {};
}

// file must already be canonical; only folder is resolved here. Relative to /data, /data/a/b is
// a/b and is accepted, while /data-old/b is ../data-old/b and is not, although a plain prefix test
// would take it. The folder itself (".") does not count either.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  if (error || base.empty()) return false;
  std::filesystem::path relative = file.lexically_relative(base);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// Owns one libcurl URL handle and frees it, so it must not be copied.
struct UrlHandle {
  CURLU* url = curl_url();
  ~UrlHandle() { curl_url_cleanup(url); }
  std::optional<std::string> Part(CURLUPart part, unsigned int flags = 0) const {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string value = text;
    curl_free(text);
    return value;
  }
};

std::string SchemeOf(const std::string& url) {
  UrlHandle parsed;
  if (curl_url_set(parsed.url, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  return parsed.Part(CURLUPART_SCHEME).value_or("");
}

void Configure(CURL* easy, WebTransfer& transfer, const WebClientSettings& settings) {
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, ReportProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  // The progress callback is off by default; without this line it would not run.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only the scheme that was checked: a web address cannot turn into a local file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, SchemeOf(transfer.url) == "file" ? "file" : "http,https");
  // A declared length past the cap is refused before the body.
  const auto cap = std::min<std::uint64_t>(transfer.limits.maxBytes, std::numeric_limits<curl_off_t>::max());
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
  // A server may redirect to another web address, never to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
  // At least 1 ms, since 0 would select libcurl's default time-out: 0.0004 s rounds to 0 and
  // becomes 1.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::lround(settings.connectTimeoutSeconds * 1000)));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedBytesPerSecond);
  // Whole seconds only, rounded up, so 2.5 becomes 3; 0 would turn the check off. EndOverdue
  // measures the exact time.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(std::ceil(settings.stallTimeoutSeconds))));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
}

}  // namespace

std::ostream& operator<<(std::ostream& out, WebError error) {
  switch (error) {
    case WebError::None: return out << "None";
    case WebError::Network: return out << "Network";
    case WebError::Http: return out << "Http";
    case WebError::Deadline: return out << "Deadline";
    case WebError::TooLarge: return out << "TooLarge";
  }
  return out << "?";
}

// --- WebRequest ---

WebRequest::WebRequest(std::shared_ptr<detail::WebTransfer> transfer, std::weak_ptr<detail::WebClientCore> core)
    : transfer_(std::move(transfer)), core_(std::move(core)) {}

// Dropping the handle stops a running download, so the owner has to keep it until the request is
// done.
WebRequest::~WebRequest() { Cancel(); }

// The request held so far is cancelled before it is replaced; the self-check keeps a move onto
// itself from cancelling the request.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    Cancel();
    transfer_ = std::move(other.transfer_);
    core_ = std::move(other.core_);
  }
  return *this;
}

namespace {
const std::string kEmpty;
}

bool WebRequest::IsDone() const { return transfer_ && transfer_->done; }
bool WebRequest::Succeeded() const { return IsDone() && transfer_->error == WebError::None; }
double WebRequest::Progress() const { return transfer_ ? transfer_->progress : 0.0; }
WebError WebRequest::Error() const { return transfer_ ? transfer_->error : WebError::None; }
long WebRequest::StatusCode() const { return transfer_ ? transfer_->status : 0; }
const std::string& WebRequest::ErrorText() const { return transfer_ ? transfer_->errorText : kEmpty; }
const std::string& WebRequest::Url() const { return transfer_ ? transfer_->url : kEmpty; }
const std::string& WebRequest::Text() const { return transfer_ ? transfer_->text : kEmpty; }

// Ends the request without calling its callback. A finished one keeps its result; a running one
// ends as a Network error with the reason "cancelled".
void WebRequest::Cancel() {
  if (!transfer_) return;
  WebTransfer& transfer = *transfer_;
  // Also once done: a handle dropped by an earlier callback of the same Poll
  // must not have its own callback called.
  transfer.onDone = nullptr;
  if (transfer.done) return;
  if (auto core = core_.lock()) {
    ReleaseEasy(*core, transfer);
    core->Forget(transfer);
  }
  transfer.done = true;
  Fail(transfer, WebError::Network, "cancelled");
}

// Ignored once the request is done. Since even a refused address completes only in Poll, a
// callback set right after GetText or GetFile is still called.
void WebRequest::OnDone(std::function<void()> callback) {
  if (transfer_ && !transfer_->done) transfer_->onDone = std::move(callback);
}

// --- WebClient ---

WebClient::WebClient(WebClientSettings settings) : core_(std::make_shared<detail::WebClientCore>()) {
  EnsureCurlGlobal();
  core_->settings = std::move(settings);
  core_->multi = curl_multi_init();
}

// Cancels what is left, so surviving handles read as done and their callbacks do not run. A copy
// of the lists is walked because Cancel erases from the originals.
WebClient::~WebClient() {
  auto pending = core_->running;
  pending.insert(pending.end(), core_->failedEarly.begin(), core_->failedEarly.end());
  for (auto& transfer : pending) {
    WebRequest(transfer, core_).Cancel();
  }
  if (core_->multi != nullptr) curl_multi_cleanup(core_->multi);
}

// Running transfers keep the options set at their start, but the stall time-out is read afresh in
// each Poll and changes for them too.
void WebClient::SetSettings(const WebClientSettings& settings) { core_->settings = settings; }
const WebClientSettings& WebClient::Settings() const { return core_->settings; }

WebRequest WebClient::GetText(const std::string& url, const TransferLimits& limits) {
  return Start(url, nullptr, limits);
}

WebRequest WebClient::GetFile(const std::string& url, const std::filesystem::path& target,
                              const TransferLimits& limits) {
  return Start(url, &target, limits);
}

std::string WebClient::AddressProblem(const std::string& url, const TransferLimits& limits) const {
  UrlHandle parsed;
  if (parsed.url == nullptr) return "the address could not be read";
  // The flag lets unknown schemes parse, so that they can be refused by name below.
  if (curl_url_set(parsed.url, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return "not a readable address";
  const std::string scheme = parsed.Part(CURLUPART_SCHEME).value_or("");
  if (scheme == "http" || scheme == "https") return {};
  if (scheme != "file") return "only http:, https: and file: addresses are read, not " + scheme + ":";
  if (!limits.localFiles) return "a file: address is not accepted here, only http: or https:";
  // libcurl's parser already refuses a file: address naming another host.
  const std::optional<std::string> path = parsed.Part(CURLUPART_PATH, CURLU_URLDECODE);
  if (!path) return "not a readable address";
  std::error_code error;
  // Resolves links and .. before the folder test: /data/../etc/x is compared as /etc/x. A file
  // that does not exist is no error here; it fails later in libcurl.
  const std::filesystem::path file = std::filesystem::weakly_canonical(*path, error);
  const auto& folders = core_->settings.fileFolders;
  // With no folders set, every file: address is refused.
  if (!error && std::any_of(folders.begin(), folders.end(), [&](const auto& folder) { return IsInside(file, folder); }))
    return {};
  return "the file lies outside the folders the game reads files from; not read";
}

WebRequest WebClient::Start(const std::string& url, const std::filesystem::path* target, const TransferLimits& limits) {
  auto transfer = std::make_shared<WebTransfer>();
  transfer->url = url;
  transfer->limits = limits;
  // Counts from this call, so waiting for the first Poll uses up part of it.
  transfer->deadline = Clock::now() + Span(limits.deadlineSeconds);
  // The steps below run only while problem is empty, so the first reason found is the one
  // reported.
  std::string problem = AddressProblem(url, limits);
  if (problem.empty() && target != nullptr) {
    transfer->target = *target;
    problem = PrepareFile(*core_, *transfer);
  }
  if (problem.empty()) {
    transfer->easy = core_->multi != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr) problem = "the transfer could not be created";
  }
  if (problem.empty()) {
    Configure(transfer->easy, *transfer, core_->settings);
    if (curl_multi_add_handle(core_->multi, transfer->easy) != CURLM_OK) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
      problem = "the transfer could not be started";
    }
  }
  if (problem.empty()) {
    core_->running.push_back(transfer);
  } else {
    Fail(*transfer, WebError::Network, problem);
    core_->failedEarly.push_back(transfer);
  }
  return WebRequest(transfer, core_);
}

void WebClient::Poll() {
  // Taken out of the core first: a request that a callback below starts and that fails early waits
  // for the next Poll.
  std::vector<std::shared_ptr<WebTransfer>> finished = std::move(core_->failedEarly);
  core_->failedEarly.clear();
  for (auto& transfer : finished) transfer->done = true;

  if (!core_->running.empty()) {
    int stillRunning = 0;
    curl_multi_perform(core_->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(core_->multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebTransfer* raw = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      auto found = std::find_if(core_->running.begin(), core_->running.end(),
                                [&](const auto& entry) { return entry.get() == raw; });
      if (found == core_->running.end()) continue;
      // This copy keeps the transfer alive past the erase. Finish gets the result by value because
      // it frees the easy handle, after which message is no longer valid.
      std::shared_ptr<WebTransfer> transfer = *found;
      core_->running.erase(found);
      Finish(*core_, *transfer, message->data.result);
      finished.push_back(std::move(transfer));
    }
    EndOverdue(finished);
  }

  // Callbacks run last: one may start, cancel or drop requests, including
  // those whose callback comes after it (a dropped one is then not called).
  for (auto& transfer : finished) {
    // Moved out first, so that a callback that cancels its own request does not destroy the
    // function being run.
    auto callback = std::move(transfer->onDone);
    transfer->onDone = nullptr;
    if (!callback) continue;
    try {
      callback();
    } catch (const std::exception& error) {
      // Logged here so that the callbacks after this one still run.
      Log::Error("NET", "completion of " + transfer->url + " failed: " + error.what());
    }
  }
}

// libcurl's own low-speed check averages over several seconds, so a server
// that goes silent after a burst would run on well past the time-out; the
// silence itself is measured here. So is the deadline of a transfer that
// receives nothing at all (a server that never answers, a connection that
// never opens).
void WebClient::EndOverdue(std::vector<std::shared_ptr<detail::WebTransfer>>& finished) {
  auto stall = Span(core_->settings.stallTimeoutSeconds);
  auto now = Clock::now();
  for (auto it = core_->running.begin(); it != core_->running.end();) {
    WebTransfer& transfer = **it;
    const bool overdue = now > transfer.deadline;
    // The silence counts from the request's start, so a connection that takes longer than the
    // stall time-out to open ends as stalled too. A passed deadline takes precedence.
    if (!overdue && now - transfer.lastActivity <= stall) {
      ++it;
      continue;
    }
    ReleaseEasy(*core_, transfer);
    transfer.done = true;
    if (overdue) {
      FailOnLimit(transfer, WebError::Deadline);
    } else {
      Fail(transfer, WebError::Network,
           "no data for " + SecondsText(core_->settings.stallTimeoutSeconds) + "; the transfer stalled");
    }
    finished.push_back(std::move(*it));
    it = core_->running.erase(it);
  }
}

// Early failures count until a Poll has completed them, so a caller that polls until 0 does not
// miss them.
std::size_t WebClient::RunningCount() const { return core_->running.size() + core_->failedEarly.size(); }

// Only decodes the path, so %20 becomes a space; whether the file may be read is for
// AddressProblem to say.
std::optional<std::filesystem::path> FileOfAddress(const std::string& url) {
  UrlHandle parsed;
  if (parsed.url == nullptr ||
      curl_url_set(parsed.url, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  if (parsed.Part(CURLUPART_SCHEME).value_or("") != "file") return std::nullopt;
  const std::optional<std::string> path = parsed.Part(CURLUPART_PATH, CURLU_URLDECODE);
  if (!path || path->empty()) return std::nullopt;
  return std::filesystem::path(*path);
}

std::string FileAddressOf(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : std::filesystem::absolute(file).generic_string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    }
  }
  return address;
}

}  // namespace platform
