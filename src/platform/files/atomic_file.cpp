/*
 * Writes the bytes to a temporary file, syncs and closes it, then renames it over the target; a
 * failure after the open removes the temporary file and returns the reason.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot create " + file.parent_path().string() + ": " + error.message();

  // A name in the target's own folder keeps the rename within one file system.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + temp.string() + ": " + std::strerror(errno);
  bool ok = true;
  // write may take fewer bytes than asked, so the loop resumes at the first unwritten one.
  for (size_t written = 0; ok && written < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  // Saved now, since the close below may overwrite errno.
  int problem = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    problem = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    problem = errno;
    ok = false;
  }
  if (ok) std::filesystem::rename(temp, file, error);
  if (ok && !error) return {};

  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return "cannot write " + file.string() + ": " + (error ? error.message() : std::strerror(problem));
}

}  // namespace platform
