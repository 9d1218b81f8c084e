// Helpers shared by the filter suites: a job given as bytes through a file
// descriptor, and an output stream captured as bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace trovix::testing {

// A temporary file holding `bytes`, positioned at its start.
class InputFile {
 public:
  explicit InputFile(const std::string& bytes) : file_(std::tmpfile()) {
    if (file_ == nullptr) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
    ::lseek(fileno(file_), 0, SEEK_SET);
  }
  ~InputFile() { std::fclose(file_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fileno(file_); }

 private:
  std::FILE* file_;
};

// An output stream whose bytes are collected in memory.
class CapturedOutput {
 public:
  CapturedOutput() : file_(open_memstream(&data_, &size_)) {
    if (file_ == nullptr) std::abort();
  }
  ~CapturedOutput() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  std::FILE* stream() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace trovix::testing
