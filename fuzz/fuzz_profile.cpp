// The profile file comes from disk: parsing any bytes must never crash, and a profile it
// accepts must render and parse back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mf::Player player;
  std::string error;
  if (!mf::PlayerData::Parse(text, player, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string rendered = mf::PlayerData::Render(player);
  mf::Player again;
  if (!mf::PlayerData::Parse(rendered, again, error)) std::abort();
  if (mf::PlayerData::Render(again) != rendered) std::abort();
  return 0;
}
