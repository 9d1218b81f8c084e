// Started by the launcher tests: prints its environment, one entry a line,
// then where descriptors 0 and 2 lead and the list of its open descriptors.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string target(int fd) {
  char buffer[256];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n < 0 ? "?" : std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

int main() {
  for (char** e = environ; *e != nullptr; ++e) std::printf("env:%s\n", *e);
  std::printf("fd0:%s\nfd2:%s\n", target(0).c_str(), target(2).c_str());
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return 1;
  std::vector<int> open;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != ::dirfd(dir)) open.push_back(fd);
  }
  ::closedir(dir);
  std::printf("fds:");
  for (std::size_t i = 0; i < open.size(); ++i) std::printf(i == 0 ? "%d" : ",%d", open[i]);
  std::printf("\n");
  return 0;
}
