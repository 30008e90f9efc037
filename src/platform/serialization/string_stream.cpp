/*
 * Wraps one UTF-8 text in a fixed binary envelope and unwraps it again. Writer and reader share
 * the constants below, so both follow one layout: a header with four integers, a string record
 * with its id, the length-prefixed text and an end byte. The reader moves a single position
 * through the input and accepts nothing but that layout; a step that fails stores the failure and
 * returns false, and Read hands it back at once.
 */
#include "platform/serialization/string_stream.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/serialization/length_prefix.h"
#include "platform/serialization/utf8.h"

namespace mf::serialization {

namespace {

constexpr std::uint8_t kHeaderRecord = 0;
constexpr std::uint8_t kObjectStringRecord = 6;
constexpr std::uint8_t kMessageEndRecord = 11;

struct Int32Field {
  const char* name;
  std::int32_t value;
};

// The array order is the byte order of the stream: the writer and the reader both loop over it.
constexpr Int32Field kHeaderFields[] = {
    {"root id", 1}, {"header id", -1}, {"major version", 1}, {"minor version", 0}};
constexpr Int32Field kObjectIdField = {"object id", 1};

void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first on every machine, as the shifts work on the value and not on its memory; -1
  // becomes four FF bytes.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bits >> shift));
}

// Walks the stream front to back; the first fault found becomes the result.
class StreamReader {
 public:
  // Only a view is kept, so the input must outlive the reader.
  explicit StreamReader(std::string_view input) : bytes(input) {}

  StringStreamRead Read() {
    if (!ExpectRecordType("header record type", kHeaderRecord)) return failure;
    for (const Int32Field& field : kHeaderFields) {
      if (!ExpectInt32(field)) return failure;
    }
    if (!ExpectRecordType("object record type", kObjectStringRecord)) return failure;
    if (!ExpectInt32(kObjectIdField)) return failure;

    std::string_view text;
    if (!ReadText(text)) return failure;

    if (!ExpectRecordType("end record type", kMessageEndRecord)) return failure;
    // Success means that every byte of the input was accounted for.
    if (position != bytes.size()) {
      Fail(position, std::to_string(bytes.size() - position) + " bytes after the end record");
      return failure;
    }
    return {true, std::string(text), {}, 0};
  }

 private:
  // Returns false so that a check can record its fault and stop in one statement. The offset is
  // passed in because the bad byte may lie beyond position.
  bool Fail(std::size_t offset, const std::string& what) {
    failure = {false, {}, "offset " + std::to_string(offset) + ": " + what, offset};
    return false;
  }

  bool Need(std::size_t count, const char* name) {
    // Position never passes the end, so this subtraction cannot wrap below zero.
    if (bytes.size() - position >= count) return true;
    return Fail(position, std::string("stream ends inside the ") + name + " (needs " +
                              std::to_string(count) + " bytes, " +
                              std::to_string(bytes.size() - position) + " left)");
  }

  bool ExpectRecordType(const char* name, std::uint8_t expected) {
    if (!Need(1, name)) return false;
    const auto actual = static_cast<std::uint8_t>(bytes[position]);
    if (actual != expected) {
      return Fail(position, std::string(name) + " is " + std::to_string(actual) + ", expected " +
                                std::to_string(expected));
    }
    ++position;
    return true;
  }

  bool ExpectInt32(const Int32Field& field) {
    if (!Need(4, field.name)) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      // Going through uint8_t first keeps a byte such as 0xFF from being sign-extended over the
      // higher bits.
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[position + i])) << (8 * i);
    }
    const auto actual = static_cast<std::int32_t>(bits);
    if (actual != field.value) {
      return Fail(position, std::string(field.name) + " is " + std::to_string(actual) +
                                ", expected " + std::to_string(field.value));
    }
    // Moved only after the value matched, so a mismatch is reported at the field's first byte.
    position += 4;
    return true;
  }

  bool ReadText(std::string_view& text) {
    const LengthPrefixRead prefix = ReadLengthPrefix(bytes.substr(position));
    // For the faults below the prefix's last examined byte is the offending one.
    const std::size_t lastExamined = position + prefix.size - 1;
    switch (prefix.status) {
      case LengthPrefixStatus::kOk:
        break;
      case LengthPrefixStatus::kTruncated:
        // Reported at the start of the prefix, since the byte at fault is the one that is not
        // there.
        return Fail(position, "stream ends inside the length prefix");
      case LengthPrefixStatus::kTooLong:
        return Fail(lastExamined, "length prefix runs past 5 bytes");
      case LengthPrefixStatus::kOutOfRange:
        return Fail(lastExamined, "length prefix exceeds the int32 range");
      case LengthPrefixStatus::kNotShortest:
        return Fail(lastExamined, "length prefix ends in a needless zero byte");
    }
    position += prefix.size;
    const auto length = static_cast<std::size_t>(prefix.value);
    if (length > bytes.size() - position) {
      return Fail(position, "text length " + std::to_string(length) + " runs past the end (" +
                                std::to_string(bytes.size() - position) + " bytes left)");
    }
    text = bytes.substr(position, length);
    // The index found counts from the start of the text, and position must still stand there for
    // the sum to be an offset in the stream.
    if (const auto bad = FindInvalidUtf8(text)) {
      return Fail(position + *bad, "text is not valid UTF-8");
    }
    position += length;
    return true;
  }

  std::string_view bytes;
  std::size_t position = 0;
  StringStreamRead failure;
};

}  // namespace

std::string WriteStringStream(std::string_view text) {
  // The prefix holds a signed 32-bit length, so a larger size would not survive the cast below.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("string stream: text longer than INT32_MAX bytes");
  }
  // ReadText refuses such text, so a stream holding it could be written but not read back.
  if (!IsValidUtf8(text)) throw std::invalid_argument("string stream: text is not valid UTF-8");

  std::string out;
  // The fixed part is 23 bytes: 1 + 4 x 4 for the header, 1 + 4 for the string record's type and
  // id, and 1 for the end.
  out.reserve(23 + kMaxLengthPrefixSize + text.size());
  out.push_back(static_cast<char>(kHeaderRecord));
  for (const Int32Field& field : kHeaderFields) AppendInt32(out, field.value);
  out.push_back(static_cast<char>(kObjectStringRecord));
  AppendInt32(out, kObjectIdField.value);
  AppendLengthPrefix(out, static_cast<std::int32_t>(text.size()));
  out.append(text);
  out.push_back(static_cast<char>(kMessageEndRecord));
  return out;
}

StringStreamRead ReadStringStream(std::string_view bytes) {
  return StreamReader(bytes).Read();
}

}  // namespace mf::serialization
