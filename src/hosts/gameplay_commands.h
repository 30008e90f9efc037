#pragma once

namespace mf {

class CommandTable;

// Adds the console's gameplay commands:
//   animals             one line per live hunted animal: name, kind, health/full, x and z,
//                       distance to the player, whether its minimap marker is shown
//   player              the player's animal: name, kind, health/full, x and z, heading
//   kill NAME|KIND      the named animal, or the nearest live one of that kind, dies
//                       through its agent's own death path
//   hit N               the nearest live animal's attack of N raw damage reaches the player
//                       (lowered by the player's defence)
//   hold KEY SECONDS    holds a key down for that many seconds of 1/60 s frames
//   timescale           the time scale
void RegisterGameplayCommands(CommandTable& table);

}  // namespace mf
