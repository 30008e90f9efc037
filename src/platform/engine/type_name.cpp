/*
 * Demangles a type's name through the C++ ABI, then cuts out every namespace prefix it lists,
 * inside template arguments too.
 */
#include "platform/engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace mf {

std::string TypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  for (const std::string_view noise : {"(anonymous namespace)::", "mf::"}) {
    for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise)) {
      name.erase(at, noise.size());
    }
  }
  return name;
}

}  // namespace mf
