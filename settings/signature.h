// The layout signature: a CRC over the schema of the settings record (record
// size, every feature's name, its choice names or storage scale, its element
// size and count). Records whose signature differs from this build's are not
// read field by field.
#pragma once

#include <cstdint>

#include "settings/descriptors.h"

namespace trovix {

// This build's signature, computed once on first use (thread-safe) and then
// read without locking. A record stores it big-endian in its first 4 bytes.
std::uint32_t coreDataSignature();

// Feeds `length` bytes into a running CRC-32 (reflected 0xEDB88320) kept in
// its complemented form: running = ~update(~running, data). A null `data`
// resets the running value to 0 and feeds nothing.
void crc32Update(std::uint32_t& running, const std::uint8_t* data, std::uint64_t length);

// Feeds the name's ASCII letters (lowered), digits and "_", then one zero
// byte; a null name feeds nothing.
void crcAddName(std::uint32_t& running, const char* name);

// Feeds the value big-endian: two bytes up to 65535, four above.
void crcAddNumber(std::uint32_t& running, std::uint32_t value);

// A descriptor's part of the stream: the choice count and every choice name;
// the storage scale of a number; nothing for a text.
void crcAddDescriptor(std::uint32_t& running, const EnumFeatureDescriptor& descriptor);
void crcAddDescriptor(std::uint32_t& running, const IntFeatureDescriptor& descriptor);
void crcAddDescriptor(std::uint32_t& running, const SignedIntFeatureDescriptor& descriptor);
void crcAddDescriptor(std::uint32_t& running, const StringFeatureDescriptor& descriptor);

}  // namespace trovix
