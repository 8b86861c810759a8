// ToolRun: fork and exec with two pipes drained together, so neither stream can block the other.
#include "ToolRun.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gello::test {
namespace {

// Moves what is ready on `fd` into `text`; answers false at the end of the stream.
bool Drain(int fd, std::string& text) {
  char buffer[4096];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  text.append(buffer, static_cast<std::size_t>(n));
  return n > 0;
}

// In the child: the pipes become standard output and error, then the shell runs the command.
[[noreturn]] void ExecShell(const std::string& command, const std::filesystem::path& workingDir, int out, int err) {
  int nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nullInput >= 0) ::dup2(nullInput, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  static constexpr char kNoFolder[] = "RunCommand: cannot enter the working folder\n";
  if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) {
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, kNoFolder, sizeof kNoFolder - 1);
    ::_exit(127);
  }
  ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

}  // namespace

ToolRun RunCommand(const std::string& command, const std::filesystem::path& workingDir) {
  ToolRun run;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  pid_t child = ::fork();
  if (child == 0) ExecShell(command, workingDir, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (child > 0) {
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
      if (::poll(streams, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (streams[i].fd < 0 || streams[i].revents == 0) continue;
        if (!Drain(streams[i].fd, *texts[i])) {
          streams[i].fd = -1;  // poll skips it from now on
          --open;
        }
      }
    }
  }
  // Closed before the wait: a child still writing after a failed poll gets SIGPIPE, not a hang.
  ::close(out[0]);
  ::close(err[0]);
  if (child > 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace gello::test
