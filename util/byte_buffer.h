// An owned, zero-filled byte array for the blob encoders.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace trovix {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ByteBuffer(ByteBuffer&&) noexcept = default;
  ByteBuffer& operator=(ByteBuffer&&) noexcept = default;

  // Frees the previous data and allocates `size` zero bytes. Returns the new
  // data, null for a size of 0 or when memory runs out (the size is then 0).
  std::uint8_t* allocate(std::uint64_t size) {
    data_.reset();
    size_ = 0;
    if (size == 0 || size > SIZE_MAX) return nullptr;
    data_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!data_) return nullptr;
    std::memset(data_.get(), 0, static_cast<std::size_t>(size));
    size_ = size;
    return data_.get();
  }

  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }
  std::uint64_t size() const { return size_; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::uint64_t size_ = 0;
};

}  // namespace trovix
