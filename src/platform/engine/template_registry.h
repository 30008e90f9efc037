#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mf {

class GameObject;

// Named object templates. A template is a builder that fills a fresh root object (already
// named after the template) with children and components; Engine::Instantiate runs it and
// wakes the tree only once every field is wired.
class TemplateRegistry {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // Adds or replaces the template `name`.
  void Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  // The builder, or nullptr for an unknown name.
  const Builder* Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace mf
