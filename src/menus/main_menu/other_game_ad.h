#pragma once

#include <string>

#include "platform/engine/component.h"

namespace mf {

// A button to another game of the studio; its control passes the store page's address.
class OtherGameAD : public Component {
 public:
  // Opens `url` in the browser.
  void OtherGameADOnClick(const std::string& url);
};

}  // namespace mf
