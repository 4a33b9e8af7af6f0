/*
 * Runs an HTTP server on a loopback port and answers a GET from a table of resources keyed by
 * path, bending the answer to the fault set there. Tests change the table and read the counts
 * while server threads run Answer, so both maps are touched only under one mutex. Faults that last
 * watch the stopping flag, which the destructor raises before it stops the server and joins its
 * thread.
 */
#include "support/http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/file_text.h"

namespace testsupport {
namespace {

constexpr auto kPause = std::chrono::milliseconds(10);

struct Resource {
  std::string body;
  std::string contentType = "application/octet-stream";
  HttpFault fault = HttpFault::None;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, HttpFault fault) {
  switch (fault) {
    case HttpFault::None: return out << "None";
    case HttpFault::NotFound: return out << "NotFound";
    case HttpFault::ServerError: return out << "ServerError";
    case HttpFault::Slow: return out << "Slow";
    case HttpFault::Stall: return out << "Stall";
    case HttpFault::Hang: return out << "Hang";
    case HttpFault::Drop: return out << "Drop";
    case HttpFault::Trickle: return out << "Trickle";
    case HttpFault::Endless: return out << "Endless";
  }
  return out << "?";
}

struct HttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> stopping{false};
  mutable std::mutex mutex;
  std::map<std::string, Resource> resources;
  std::map<std::string, int> counts;

  // Waits in short steps until the server shuts down, so a misbehaving
  // answer never keeps the test program from ending.
  void WaitForStop() const {
    while (!stopping) std::this_thread::sleep_for(kPause);
  }

  void Answer(const httplib::Request& request, httplib::Response& response) {
    Resource resource;
    bool known = false;
    {
      // The count goes up before any fault acts, so hanging and unknown requests are counted too.
      // The resource is copied out so that the lock is free during the answer; a stalled request
      // would otherwise block Serve, SetFault and RequestCount.
      std::lock_guard lock(mutex);
      ++counts[request.path];
      auto found = resources.find(request.path);
      if (found != resources.end()) {
        resource = found->second;
        known = true;
      }
    }
    if (!known || resource.fault == HttpFault::NotFound) {
      response.status = 404;
      response.set_content("not found", "text/plain");
      return;
    }
    switch (resource.fault) {
      case HttpFault::None:
      case HttpFault::NotFound:
        response.set_content(resource.body, resource.contentType);
        return;
      case HttpFault::ServerError:
        response.status = 500;
        response.set_content("server error", "text/plain");
        return;
      case HttpFault::Hang:
        WaitForStop();
        response.status = 503;
        return;
      case HttpFault::Trickle:
        // The library calls this again and again until it returns false, which happens on shutdown
        // or when a write fails.
        response.set_chunked_content_provider(resource.contentType, [this](size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(kPause);
          return !stopping && sink.write("q", 1);
        });
        return;
      case HttpFault::Endless: {
        // Whole copies are joined until the piece holds at least 65536 bytes, so a 40000-byte body
        // makes a piece of 80000. An empty body is replaced by "q", as the loop would otherwise
        // never end. The provider runs after Answer has returned, hence the shared ownership.
        auto piece = std::make_shared<std::string>();
        while (piece->size() < 65536) *piece += resource.body.empty() ? "q" : resource.body;
        response.set_chunked_content_provider(resource.contentType, [this, piece](size_t, httplib::DataSink& sink) {
          return !stopping && sink.write(piece->data(), piece->size());
        });
        return;
      }
      case HttpFault::Slow:
      case HttpFault::Stall:
      case HttpFault::Drop:
        break;
    }
    auto body = std::make_shared<std::string>(std::move(resource.body));
    HttpFault fault = resource.fault;
    response.set_content_provider(
        body->size(), resource.contentType,
        [this, body, fault](size_t offset, size_t length, httplib::DataSink& sink) {
          if (fault == HttpFault::Slow) {
            // An eighth of the body at a time, at least one byte and no more than what remains:
            // 100 bytes go out as eight pieces of 12 and a last one of 4.
            size_t piece = std::min(length, std::max<size_t>(1, body->size() / 8));
            std::this_thread::sleep_for(kPause);
            return sink.write(body->data() + offset, piece);
          }
          // A 100-byte body sends 50 bytes here against a declared length of 100.
          if (offset == 0) sink.write(body->data(), body->size() / 2);
          if (fault == HttpFault::Stall) WaitForStop();
          return false;  // closes the connection before the promised length
        });
  }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    impl_->Answer(request, response);
  });
  // One request per connection: an idle kept-alive connection would hold
  // the server's shutdown for seconds.
  impl_->server.set_keep_alive_max_count(1);
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test HTTP server: cannot bind a port on 127.0.0.1");
  // The port is bound before this thread starts, so Url works as soon as the constructor returns;
  // the wait that follows ensures that the server is running by then.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServer::~HttpServer() {
  // This comes first because the join waits for requests in progress, and a hanging or stalled one
  // leaves its wait only on this flag.
  impl_->stopping = true;
  impl_->server.stop();
  impl_->thread.join();
}

std::string HttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  // A fault set earlier on the path stays in force, since only the body and type are replaced.
  Resource& resource = impl_->resources[path];
  resource.body = std::move(body);
  resource.contentType = std::move(contentType);
}

void HttpServer::ServeFile(const std::string& path, const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("test HTTP server: no file " + file.string());
  Serve(path, ReadText(file));
}

void HttpServer::SetFault(const std::string& path, HttpFault fault) {
  std::lock_guard lock(impl_->mutex);
  // An unknown path gets an empty resource here, so a fault can be set before Serve.
  impl_->resources[path].fault = fault;
}

int HttpServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto found = impl_->counts.find(path);
  return found == impl_->counts.end() ? 0 : found->second;
}

}  // namespace testsupport
