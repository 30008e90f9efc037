#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// One playable animal. Only name, Id, unlock and selected change at run time; the model and
// the picture are template and resource names.
struct Characters {
  std::string name;
  std::int32_t Id = 0;  // position in the roster
  std::string characterObject;
  std::string playerDescription;
  std::string characterShownSprite;
  bool unlock = false;    // owned
  bool selected = false;  // in use
  std::int32_t priceDiamonds = 0;
  std::int32_t priceCoins = 0;
};

// The animal roster. Its names, Id values and flags are kept in the roster file
//   persistentDataPath + "/SaveSystemData/CharactersData/CharactersData+Characters[].data"
// as a binary string stream (serialization/string_stream.h) holding the compact JSON text
//   {"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]} ]}
// where "isLock" holds `unlock` (true means owned, despite the name).
class CharactersData {
 public:
  static constexpr const char* kDirectory = "/SaveSystemData/CharactersData/";
  static constexpr const char* kFileName = "CharactersData+Characters[]";
  static constexpr const char* kExtension = ".data";

  std::vector<Characters> characters;

  // Id = position, every flag cleared, then the first animal owned and selected; saved.
  void ResetData();
  // Writes the roster document to the log and the roster file (replaced atomically),
  // creating the directory when it is missing. A failed write is logged.
  void SaveCharacterData();
  // Applies the roster file's names, Id values and flags. With no file: "File Does not
  // Exist" in the log and the roster is saved instead. An empty document changes nothing.
  // Saved entries bound the walk: animals beyond them keep their values, saved entries
  // beyond the roster are ignored. An "ID" that is not decimal or names no animal of the
  // roster reads 0; a missing "Name" or "ID" keeps the value in memory.
  // A file that cannot be read (a damaged stream, not JSON, no "Character" array, an entry
  // that is not an object, a "Name" or "ID" that is not a text) is logged with one error
  // line, kept aside with a ".bad" suffix, and changes nothing.
  void LoadGameData();
  // True when the roster directory exists under the data directory.
  bool IsSaveCharacterDataFile() const;
  // The same as LoadGameData() (the index is not used) and SaveCharacterData().
  void LoadData(int index_);
  void SaveData();

  // The roster document text, as stored in the file.
  std::string Document() const;
  // Applies a roster document; the empty text (and nothing else) on success, otherwise why
  // it cannot be read, with nothing changed.
  std::string ApplyDocument(std::string_view text);

  // The roster position stored under "CurrentPlayer" when it names an animal of the roster,
  // else 0 (the value comes from disk); -1 for an empty roster.
  int CurrentPlayerIndex() const;

  static std::string DirectoryPath();
  static std::string FilePath();
};

}  // namespace mf
