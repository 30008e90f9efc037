#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf {

class Image;

// On each marked animal (beside its AiAnimalControler): creates that animal's marker image
// in the minimap's marker group and has the minimap place it every frame. In mission mode
// only animals of a kind the active mission hunts get a picture; in survival every one does.
class MapMarker : public Component {
  // What a frame reads of a hidden marker, with isActive below, on one cache line with the
  // component's own fields.
  bool shown_ = false;  // what show() and hide() last made of the marker's object
  Vector2 localPos_{};

 public:
  // --- Settings of the animal template -------------------------------------------------------
  float markerSize = 6.5f;   // width and height of the marker image, in the map's units
  bool isActive = true;      // takes part in the map; cleared by DisableOnMap()
  std::string markerSprite;  // picture of the marker

  // The marker image created for this animal.
  Ref<Image> markerImage;
  Image* MarkerImage() const;

  // First frame: " Please, specify the marker sprite." in the error log without a picture;
  // without a minimap controller the animal's object is destroyed; otherwise a "Marker"
  // object with an image is created in the marker group, filtered by the mission
  // (ONStart()), sized markerSize x markerSize at the centre, and hidden until in range.
  void Start() override;
  // Every frame (after movement): the controller places it, and while shown it is kept
  // upright. A hidden marker costs only the controller's distance check: what it shows is
  // worked out again the frame it is shown.
  void LateUpdate() override;
  // Destroys the marker image's object.
  void OnDestroy() override;

  // The mission filter, once, against the mission active now. Survival: the image takes
  // markerSprite. Mission mode: walks the mission's targets in order; each of another kind
  // logs "iss its OPenin else ?? <position><name>" and disables the image; the first of this
  // animal's kind logs "iss its OPen??  <position><name>", enables the image, gives it
  // markerSprite and ends the walk.
  void ONStart();

  // World position of the marked animal.
  Vector3 getPosition() const;
  // Whether the marker image's object is shown; show or hide it. The marker's object is
  // this component's own: it is shown and hidden only through these (the flag is kept here,
  // so asking costs no visit to the marker's object).
  bool isVisible() const;
  void show();
  void hide();
  // Local position of the marker's centre from the marker group's centre, in the map's
  // units: x to the right, y up (north, when the map is not turned).
  void setLocalPos(Vector2 pos);
  Vector2 localPos() const { return localPos_; }
  // Marker colour = white with alpha `opacity`.
  void setOpacity(float opacity);
  // isActive = false: the marker leaves the map.
  void DisableOnMap();
};

}  // namespace mf
