#pragma once
// A local HTTP server for transfer tests: listens on 127.0.0.1 with an
// ephemeral port, runs on its own thread, serves the bodies registered with
// it and, per path, misbehaves on demand. It counts the requests it saw per
// path so a test can assert that a cache answered without the network.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace testsupport {

enum class HttpFault {
  None,
  NotFound,     // answers 404
  ServerError,  // answers 500
  Slow,         // sends the body in small pieces with pauses between them
  Stall,        // sends half the body, then nothing more while the connection stays open
  Hang,         // accepts the request and never answers
  Drop,         // sends half the body, then closes the connection
  // With no declared length, until the client leaves:
  Trickle,  // one byte every 10 ms
  Endless,  // the body over and over, as fast as it can
};

std::ostream& operator<<(std::ostream& out, HttpFault fault);

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path ("/packs/male.zip").
  std::string Url(std::string_view path) const;

  void Serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
  void ServeFile(const std::string& path, const std::filesystem::path& file);
  void SetFault(const std::string& path, HttpFault fault);

  // Requests seen for the path, whatever their answer (unknown paths count too).
  int RequestCount(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace testsupport
