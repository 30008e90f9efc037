/*
 * Checks the binary record that wraps one UTF-8 string: a fixed head, a length prefix in seven-bit
 * groups, the text and one end byte. WriteStringStream is compared with bytes spelled out here, so
 * a mistake shared by writer and reader would still show, and ReadStringStream must give the text
 * back. The reader is then fed cut and altered streams and has to name the fault and its offset.
 * The last tests take the length prefix alone, through AppendLengthPrefix and ReadLengthPrefix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/serialization/length_prefix.h"
#include "platform/serialization/string_stream.h"

namespace mf::serialization {
namespace {

// Takes ints because a braced list of char would reject 0xFF as a narrowing conversion where char
// is signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The 22 bytes before the length prefix, identical in every stream.
const std::string kHead = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});
const std::string kEnd = Bytes({0x0B});

TEST(StringStreamTest, WritesTheRecordLayout) {
  EXPECT_EQ(WriteStringStream("hi"), kHead + Bytes({0x02}) + "hi" + kEnd);
  EXPECT_EQ(WriteStringStream(""), kHead + Bytes({0x00}) + kEnd);
}

TEST(StringStreamTest, PrefixesTheLengthInSevenBitGroupsAndReadsBack) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  // The lowest seven bits come first, and a set top bit means that another byte follows. 200 is
  // 128 + 72, so it becomes 0x80 + 0x48 = 0xC8 and then 0x01. The lengths stand on both sides of
  // the steps to two and three bytes.
  const Case cases[] = {
      {1, Bytes({0x01})},         {127, Bytes({0x7F})},         {128, Bytes({0x80, 0x01})},
      {200, Bytes({0xC8, 0x01})}, {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string stream = WriteStringStream(text);
    EXPECT_EQ(stream, kHead + c.prefix + text + kEnd) << c.length;
    const StringStreamRead read = ReadStringStream(stream);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, text);
  }
}

TEST(StringStreamTest, RoundTripsMultibyteUtf8CountingBytes) {
  // The prefix counts bytes, not characters: å takes 2, 鹿 3 and 🦌 4, so these 25 characters come
  // to 31 bytes.
  const std::string text = "Kåre 鹿 🦌 {\"Hunters\":[  ]}";
  const std::string stream = WriteStringStream(text);
  ASSERT_EQ(text.size(), 31u);
  EXPECT_EQ(stream.substr(22, 1), Bytes({31}));
  const StringStreamRead read = ReadStringStream(stream);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, text);
}

TEST(StringStreamTest, RefusesToWriteInvalidUtf8) {
  // C0 80 is an overlong spelling of NUL, which UTF-8 forbids. The writer throws instead of making
  // a stream that the reader would refuse.
  EXPECT_THROW(WriteStringStream("bad \xC0\x80"), std::invalid_argument);
}

TEST(StringStreamTest, RejectsEveryTruncation) {
  const std::string stream = WriteStringStream("hi");
  // Runs from no bytes at all up to 25 of the 26, so a stream that lacks only its end byte must
  // fail as well.
  for (std::size_t size = 0; size < stream.size(); ++size) {
    const StringStreamRead read = ReadStringStream(std::string_view(stream).substr(0, size));
    EXPECT_FALSE(read.ok) << size;
    EXPECT_NE(read.error.find("offset "), std::string::npos) << size;
  }
}

// `stream` with the bytes at `offset` replaced by `bytes`.
std::string Patched(std::string stream, std::size_t offset, const std::string& bytes) {
  // The stream keeps its length as long as the patch ends within it, so the offsets of the later
  // fields still hold.
  return stream.replace(offset, bytes.size(), bytes);
}

TEST(StringStreamTest, RejectsMalformedStreamsNamingFaultAndOffset) {
  const std::string hi = WriteStringStream("hi");  // text at 23..24, end record at 25
  struct Case {
    const char* name;
    std::string bytes;
    // A field that is cut or has a wrong value is reported at its first byte. A complete but
    // malformed length prefix is reported at the offending byte inside it, and bad UTF-8 where the
    // bad sequence starts.
    std::size_t offset;
    const char* fault;  // expected within the error
  };
  // A stream of 15 bytes stops inside the minor version, which starts at 13, so 13 is the offset.
  // Integers are little-endian: a 1 at byte 16 is the top byte of that version and reads as
  // 16777216. With a five-byte prefix the text starts at 22 + 5 = 27, which is where the huge
  // length is reported.
  const Case cases[] = {
      {"empty", "", 0, "ends inside the header record type"},
      {"cut in root id", hi.substr(0, 3), 1, "ends inside the root id"},
      {"cut in minor version", hi.substr(0, 15), 13, "ends inside the minor version"},
      {"cut before object", hi.substr(0, 17), 17, "ends inside the object record type"},
      {"cut in object id", hi.substr(0, 20), 18, "ends inside the object id"},
      {"cut before length", hi.substr(0, 22), 22, "ends inside the length prefix"},
      {"cut in long length", kHead + Bytes({0x80, 0x80}), 22, "ends inside the length prefix"},
      {"cut in text", hi.substr(0, 24), 23, "runs past the end"},
      {"cut before end", hi.substr(0, 25), 25, "ends inside the end record type"},
      {"header record type", Patched(hi, 0, Bytes({0x01})), 0, "header record type is 1"},
      {"root id", Patched(hi, 1, Bytes({0x02})), 1, "root id is 2, expected 1"},
      {"header id", Patched(hi, 5, Bytes({0xFE})), 5, "header id is -2, expected -1"},
      {"major version", Patched(hi, 9, Bytes({0x02})), 9, "major version is 2"},
      {"minor version", Patched(hi, 16, Bytes({0x01})), 13, "minor version is 16777216"},
      {"object record type", Patched(hi, 17, Bytes({0x05})), 17, "object record type is 5"},
      {"object id", Patched(hi, 18, Bytes({0x00})), 18, "object id is 0, expected 1"},
      {"end record type", Patched(hi, 25, Bytes({0x0C})), 25, "end record type is 12"},
      {"6-byte length", kHead + Bytes({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}) + "hi" + kEnd, 26,
       "past 5 bytes"},
      {"31 bits exceeded", kHead + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08}) + "hi" + kEnd, 26,
       "int32 range"},
      {"needless zero byte", kHead + Bytes({0x82, 0x00}) + "hi" + kEnd, 23, "needless zero"},
      {"length past end", Patched(hi, 22, Bytes({0x04})), 23, "length 4 runs past the end"},
      {"huge length", kHead + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "hi" + kEnd, 27,
       "length 2147483647 runs past the end (3 bytes left)"},
      {"overlong UTF-8", Patched(hi, 23, Bytes({'h', 0xC0})), 24, "not valid UTF-8"},
      {"surrogate", Patched(hi, 22, Bytes({0x03, 0xED, 0xA0, 0x80})) + kEnd, 23, "UTF-8"},
      {"trailing bytes", hi + Bytes({0x0B, 0x00}), 26, "2 bytes after the end record"},
  };
  for (const Case& c : cases) {
    const StringStreamRead read = ReadStringStream(c.bytes);
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(read.errorOffset, c.offset) << c.name << ": " << read.error;
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the offset.
    EXPECT_EQ(read.error.rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u)
        << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.name << ": " << read.error;
    // A refused stream hands out no text, even where the text was complete and only the bytes
    // after it were wrong.
    EXPECT_TRUE(read.text.empty()) << c.name;
  }
}

TEST(LengthPrefixTest, EncodesShortestFormAndDecodesIt) {
  struct Case {
    std::int32_t value;
    std::string bytes;
  };
  // Four bytes carry 28 bits, so 0x0FFFFFFF is the last value that fits them. INT32_MAX has 31
  // bits, which leaves three for the fifth byte, 0x07.
  const Case cases[] = {
      {0, Bytes({0x00})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
      {0x10000000, Bytes({0x80, 0x80, 0x80, 0x80, 0x01})},
      {INT32_MAX, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
  };
  for (const Case& c : cases) {
    // The "x" shows that the prefix is added after what is already there, and "tail" below that
    // reading stops at the prefix's own end.
    std::string out = "x";
    AppendLengthPrefix(out, c.value);
    EXPECT_EQ(out, "x" + c.bytes) << c.value;
    const LengthPrefixRead read = ReadLengthPrefix(c.bytes + "tail");
    EXPECT_EQ(read.status, LengthPrefixStatus::kOk) << c.value;
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.size, c.bytes.size()) << c.value;
  }
  std::string sink;
  EXPECT_THROW(AppendLengthPrefix(sink, -1), std::invalid_argument);
}

TEST(LengthPrefixTest, ReportsFaultsAndWhereTheyAre) {
  struct Case {
    std::string bytes;
    LengthPrefixStatus status;
    // The number of bytes read up to and including the faulty one, or all there were if the prefix
    // is cut.
    std::size_t size;
  };
  // The fifth byte may hold three bits at most: 0x08 there would be bit 31, past int32. A fifth
  // byte that asks for a sixth is already too long, and a last byte of zero adds nothing, as 0x85
  // 0x00 is just 5.
  const Case cases[] = {
      {"", LengthPrefixStatus::kTruncated, 0},
      {Bytes({0x80, 0x80}), LengthPrefixStatus::kTruncated, 2},
      {Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), LengthPrefixStatus::kTooLong, 5},
      {Bytes({0x80, 0x80, 0x80, 0x80, 0x08}), LengthPrefixStatus::kOutOfRange, 5},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), LengthPrefixStatus::kOutOfRange, 5},
      {Bytes({0x85, 0x00}), LengthPrefixStatus::kNotShortest, 2},
      {Bytes({0x80, 0x80, 0x80, 0x80, 0x00}), LengthPrefixStatus::kNotShortest, 5},
  };
  for (const Case& c : cases) {
    const LengthPrefixRead read = ReadLengthPrefix(c.bytes);
    EXPECT_EQ(read.status, c.status) << c.bytes.size();
    EXPECT_EQ(read.size, c.size) << c.bytes.size();
  }
}

}  // namespace
}  // namespace mf::serialization
