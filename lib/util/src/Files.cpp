// Files: POSIX implementations of the file and path helpers.
#include "util/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace util {

// Only a regular file counts, so a directory, a missing path or an empty path answers false; stat
// follows symbolic links, so a link to a regular file counts too.
bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The same test as FileExists but for directories, with the empty path rejected before stat is
// called.
bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Seconds since the epoch, with the nanoseconds as a fraction: tv_sec 10 and tv_nsec 500000000
// give 10.5. An empty path or a failed stat gives nullopt.
std::optional<double> FileModifiedTime(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
}

// Binary mode returns the bytes unchanged. A file that cannot be opened, or a read that ends with
// the stream in a bad state, gives nullopt.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

namespace {

// Creates a file of its own beside `path` ("path.~XXXXXXXX"), exclusively and without following a
// link someone left under that name; answers its descriptor (-1 with errno set on failure).
int CreateUniqueTemp(const std::string& path, std::string& temp) {
  // The counter is shared by every call in the process, so two names made one after the other
  // differ in their last four digits even if random_device repeats a value.
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    // The suffix is ".~", then eight hex digits from random_device, then the counter's low 16 bits
    // as four hex digits, for example ".~1a2b3c4d0007".
    std::snprintf(suffix, sizeof suffix, ".~%08x%04x", entropy(), counter++ & 0xFFFFu);
    temp = path + suffix;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name collision leads to another try. Success, or any other open error, returns
    // straight away with errno left as open set it.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // After 100 collisions in a row, the call gives up and reports EEXIST.
  errno = EEXIST;
  return -1;
}

// write may accept fewer bytes than asked, so the loop continues from the byte after the last one
// written. EINTR is retried, and a write of zero bytes counts as failure so the loop cannot spin.
bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// An existing target keeps its permission bits (the new file is created with the umask's).
void KeepModeOf(const std::string& path, int fd) {
  struct stat st;
  // Only a regular-file target is copied from; otherwise the temp keeps 0666 less the umask.
  // Masking with 07777 keeps the permission and special bits and drops the file-type bits.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

// The order of steps is: a unique temp beside the target, the target's mode, all bytes, fsync,
// close, then rename over the target. Because rename replaces the name in one step, the target
// holds either the old or the new content. On failure the temp is removed, error gets the strerror
// text, and the call returns false.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error) {
  std::string temp;
  int fd = CreateUniqueTemp(path, temp);
  bool ok = fd >= 0;
  if (ok) {
    KeepModeOf(path, fd);
    ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  }
  // errno is saved before close runs, because close could overwrite the reason for an earlier
  // failure.
  int failure = errno;
  // A close error is recorded only when everything before it succeeded, so the first failure is
  // the one reported.
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  // A temp exists only if open succeeded. After a successful rename the temp name is gone, so this
  // runs only on failure.
  if (!ok && fd >= 0) ::unlink(temp.c_str());
  if (!ok && error) *error = std::strerror(failure);
  return ok;
}

// Device and inode are compared, so different spellings of one file (hard links, symbolic links,
// "a/../a/x") answer true. An empty or missing path answers false.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string ExecutableDir() {
  char buf[4096];
  // readlink does not add a terminating NUL, so the string is built from the returned length. A
  // failure falls back to "./".
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  return ExtractFilePath(std::string(buf, std::size_t(n)));
}

// The trailing delimiter is kept: with kPathDelim '/', "/a/b/c.txt" gives "/a/b/". A path with no
// delimiter gives "".
std::string ExtractFilePath(const std::string& path) {
  auto pos = path.rfind(kPathDelim);
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

// The part after the last delimiter: "/a/b/c.txt" gives "c.txt". A path with no delimiter comes
// back whole.
std::string ExtractFileName(const std::string& path) {
  auto pos = path.rfind(kPathDelim);
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

// The dot is searched for only in the file name, so "/a.d/b" gives "" and "x.tar.gz" gives ".gz".
// The result includes the dot.
std::string ExtractFileExt(const std::string& path) {
  std::string name = ExtractFileName(path);
  auto pos = name.rfind('.');
  return pos == std::string::npos ? std::string() : name.substr(pos);
}

// ext replaces the last extension or is appended: with ".xml", "/d/x.txt" becomes "/d/x.xml" and
// "/d/x" becomes "/d/x.xml". ext must carry its own dot.
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  std::string name = ExtractFileName(path);
  auto pos = name.rfind('.');
  std::string dir = path.substr(0, path.size() - name.size());
  return dir + (pos == std::string::npos ? name : name.substr(0, pos)) + ext;
}

// An empty path becomes the delimiter alone.
std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == kPathDelim) return path;
  return path + kPathDelim;
}

}  // namespace util
