#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

class Log;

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

  // True once the roster file has been read or written in this run: the boot object reads
  // it at start-up only while this is false.
  bool synced = false;

  // Id = position, every flag cleared, then the first animal owned and selected; saved.
  void ResetData();
  // Writes the roster document to the log and the roster file (through the engine's
  // SavedFiles: atomic, durable, the previous file kept as NAME.old; the same bytes write
  // nothing), creating the directory when it is missing. A failed write is logged.
  void SaveCharacterData();
  // Applies the roster file's names, Id values and flags. With no file (and no previous
  // save): "File Does not Exist" in the log and the roster is saved instead. An empty
  // document changes nothing. Saved entries bound the walk: animals beyond them keep their
  // values, saved entries beyond the roster are ignored. An "ID" is read as a decimal number
  // (0 when it is not one); an entry whose ID names no animal of the roster is ignored with
  // one error line. A missing "Name" or "ID" keeps the value in memory.
  // A file that cannot be read (a damaged stream, not JSON, no "Character" array, an entry
  // that is not an object, a "Name" or "ID" that is not a text) is logged with one error
  // line and kept aside as NAME.bad.N, and the previous save NAME.old is read instead
  // (SavedFiles::Load); with none readable, the roster in memory is saved.
  void LoadGameData();
  // True when the roster directory exists under the data directory.
  bool IsSaveCharacterDataFile() const;
  // The same as LoadGameData() (the index is not used) and SaveCharacterData().
  void LoadData(int index_);
  void SaveData();

  // The roster document text, as stored in the file.
  std::string Document() const;
  // Applies a roster document; the empty text (and nothing else) on success, otherwise why
  // it cannot be read, with nothing changed. Entries left out for their ID are reported
  // to `log` when one is given.
  std::string ApplyDocument(std::string_view text, Log* log = nullptr);

  // The roster position stored under "CurrentPlayer" when it names an animal of the roster,
  // else 0 (the value comes from disk); -1 for an empty roster.
  int CurrentPlayerIndex() const;

  static std::string DirectoryPath();
  static std::string FilePath();
};

}  // namespace mf
