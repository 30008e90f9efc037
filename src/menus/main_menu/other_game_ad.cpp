/*
 * Opens the address its caller passes in and posts a message about it.
 */
#include "menus/main_menu/other_game_ad.h"

#include "platform/engine/engine.h"

namespace mf {

void OtherGameAD::OtherGameADOnClick(const std::string& url) {
  engine().application().OpenURL(url);
  engine().messages().Post("Opened the game's page in your browser");
}

}  // namespace mf
