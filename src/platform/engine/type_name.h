#pragma once

#include <string>
#include <typeinfo>

namespace mf {

// The readable name of a C++ type, without our namespace: "MainMenu", "Button". Logs and the
// console name components by it.
std::string TypeName(const std::type_info& type);

}  // namespace mf
