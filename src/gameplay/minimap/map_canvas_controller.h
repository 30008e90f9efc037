#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf {

class GameObject;
class InnerMap;
class MapArrow;
class MapMarker;
class MarkerGroup;

// The radar minimap on the HUD's minimap panel: the player's arrow in the centre and one
// marker per marked animal, placed by its offset from the player on the ground, scaled to
// the inner map's radius, hidden or faded beyond the radar distance. Markers report to the
// single registered controller every frame (checkIn()).
//
// World north (+z) is up on the map and east (+x) right, unless rotateMap turns the map
// with the player's heading.
class MapCanvasController : public Component {
 public:
  // The registered controller. With none registered: registers the only controller of the
  // loaded scenes (active objects), and gives nothing when there is none or more than one.
  // A registration lasts until its controller is destroyed; the next request searches again.
  static MapCanvasController* Instance();

  // --- Settings of the minimap panel -------------------------------------------------------
  float radarDistance = 10;     // world distance (before scale) that reaches the map's rim
  bool hideOutOfRadius = true;  // markers beyond the radar distance are hidden
  bool useOpacity = true;       // markers between radar and maximum distance fade out
  float maxRadarDistance = 10;  // distance (before scale) beyond which markers always hide
  bool rotateMap = false;       // the map turns with the player (otherwise the arrow does)
  float scale = 1.0f;           // multiplies both distances
  float minimalOpacity = 0.3f;  // lowest opacity of a fading marker

  // --- Taken by the controller ---------------------------------------------------------------
  Ref<GameObject> playerTransform;  // the player's animal, from the mission controller
  Ref<GameObject> mapRect;          // the panel's own rectangle
  Ref<InnerMap> innerMap;           // among the panel's children
  Ref<MapArrow> mapArrow;           // among the panel's children
  Ref<mf::MarkerGroup> markerGroup; // among the panel's children
  float innerMapRadius = 0;         // the inner map's radius, taken at creation

  // Takes the panel's rectangle, the inner map, the arrow and the marker group among its
  // children (an error line for each one missing: "InnerMap component is missing from
  // children", "MapArrow component is missing from children", "MerkerGroup component is
  // missing. It must be a child of InnerMap") and the inner map's radius.
  void Awake() override;
  // Takes the player's animal from the mission controller.
  void Start() override;
  // Turns the panel (rotateMap) or the arrow by the player's heading. Also takes the
  // player's animal if it was not there yet at Start (the HUD may start before it spawns).
  void LateUpdate() override;

  InnerMap* InnerMapComponent() const;
  mf::MarkerGroup* MarkerGroup() const;

  // Places, shows, hides and fades one marker. With R = radarDistance x scale, Rmax =
  // maxRadarDistance x scale and d the ground distance to the player: nothing without a
  // player; an inactive marker is hidden; d <= R: opacity 1 at map distance d; beyond R the
  // marker hides when hideOutOfRadius is set or d > Rmax, else it sits on the rim with
  // opacity 1 - (d - R) / (Rmax - R) (at least minimalOpacity; 1 without useOpacity).
  // A shown marker's local position is the unit ground offset (x east, y north) times
  // (map distance / R) x (innerMapRadius - markerSize / 2).
  void checkIn(MapMarker& marker);
  // Distance between the player and `other` on the ground (x and z; height ignored).
  float distanceToPlayer(Vector3 other) const;

 private:
  static inline Ref<MapCanvasController> _instance;
};

}  // namespace mf
