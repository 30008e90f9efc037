/*
 * Forwards both calls to the private Engine members of the same names, which friendship opens.
 */
#include "platform/engine/engine_host.h"

#include "platform/engine/engine.h"

namespace mf {

bool EngineHost::LoadSceneNow(Engine& engine, std::string_view name) { return engine.LoadSceneNow(name); }

std::vector<std::string> EngineHost::TakeFaults(Engine& engine) { return engine.TakeFaults(); }

}  // namespace mf
