// Stands in for the helper application in the runner's tests. What it does
// is read from the file beside it named like it with ".mode" appended (its
// environment is the runner's and takes nothing else):
//   env OUT          writes its environment, one entry a line, and its open
//                    descriptors ("fds:0,1,2") to OUT
//   noread MS        never reads its input; ends after MS milliseconds
//   record OFFSET    sends the record of its environment with the byte at
//                    OFFSET inverted as message 1, then ends at once
//   raises OUT MS    reads messages until none comes for MS milliseconds and
//                    writes "type payload-hex" lines to OUT
#include <dirent.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::uint8_t> fromHex(const char* hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; hex[i] != '\0' && hex[i + 1] != '\0'; i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
  }
  return bytes;
}

bool writeAll(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool readExactly(std::uint8_t* out, std::size_t size, int timeoutMs) {
  std::size_t done = 0;
  while (done < size) {
    pollfd ready{0, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    const ssize_t n = ::read(0, out + done, size - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void dumpEnvironment(const std::string& out) {
  // The descriptors are listed before the output file is opened.
  std::string fds = "fds:";
  DIR* dir = ::opendir("/proc/self/fd");
  bool first = true;
  while (dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == ::dirfd(dir)) continue;
    fds += (first ? "" : ",") + std::string(entry->d_name);
    first = false;
  }
  if (dir != nullptr) ::closedir(dir);
  std::ofstream file(out);
  for (char** e = environ; *e != nullptr; ++e) file << *e << "\n";
  file << fds << "\n";
}

}  // namespace

int main(int, char** argv) {
  std::ifstream modeFile(std::string(argv[0]) + ".mode");
  std::string mode;
  modeFile >> mode;
  const char* tag = std::getenv("TARVOPDECONNECTION");
  if (mode == "env") {
    std::string out;
    modeFile >> out;
    modeFile.close();
    dumpEnvironment(out);
  } else if (mode == "noread") {
    int ms = 0;
    modeFile >> ms;
    ::usleep(static_cast<useconds_t>(ms) * 1000);
  } else if (mode == "record") {
    std::size_t offset = 0;
    modeFile >> offset;
    const char* hex = std::getenv("TARVOCOREDATA");
    if (tag == nullptr || hex == nullptr) return 2;
    std::vector<std::uint8_t> record = fromHex(hex);
    if (offset < record.size()) record[offset] = static_cast<std::uint8_t>(~record[offset]);
    std::vector<std::uint8_t> message(tag, tag + std::strlen(tag));
    appendU32(message, 1);
    appendU32(message, static_cast<std::uint32_t>(record.size()));
    message.insert(message.end(), record.begin(), record.end());
    return writeAll(message) ? 0 : 3;
  } else if (mode == "raises") {
    std::string out;
    int quietMs = 0;
    modeFile >> out >> quietMs;
    if (tag == nullptr) return 2;
    std::ofstream file(out);
    const std::size_t header = std::strlen(tag) + 8;
    std::vector<std::uint8_t> head(header);
    while (readExactly(head.data(), header, quietMs)) {
      std::uint32_t type = 0;
      std::uint32_t size = 0;
      std::memcpy(&type, head.data() + header - 8, 4);
      std::memcpy(&size, head.data() + header - 4, 4);
      std::vector<std::uint8_t> payload(size);
      if (size > 0 && !readExactly(payload.data(), size, quietMs)) break;
      const bool magicOk = std::memcmp(head.data(), tag, header - 8) == 0;
      file << (magicOk ? "" : "badmagic ") << type << " ";
      for (std::uint8_t b : payload) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b);
        file << two;
      }
      file << "\n";
    }
  } else {
    return 1;
  }
  return 0;
}
