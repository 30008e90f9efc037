#pragma once

namespace mf {

class Engine;

// Makes what is saved while it lives land on disk as one, together with the preference
// store: a purchase writes the wallet and the file of what was bought in one batch, so a
// crash or a power loss never keeps the one without the other.
//
//   {
//     SaveBatch batch(engine);
//     wallet.SetCoin(wallet.Coin() - price);   // a preference
//     roster.SaveCharacterData();              // a save file
//   }                                          // both written here, or neither
//
// Batches nest; the outermost one writes. Saves of unchanged bytes are left out as ever.
class SaveBatch {
 public:
  explicit SaveBatch(Engine& engine);
  // Commit() unless it already ran.
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // Writes the batch now (the preference store included) and ends it. False when it was
  // refused or could not be written (logged): no file changed, and the batch is kept in
  // memory and written with the next save (SavedFiles), never in part.
  bool Commit();

 private:
  Engine& engine_;
  bool open_ = true;
};

}  // namespace mf
