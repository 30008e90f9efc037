/*
 * Gives an animal an image on the minimap and keeps it current. Start creates the image under the
 * controller's marker group, ONStart applies the mission filter, and LateUpdate hands the marker
 * to the controller's checkIn, which calls back into show, hide, setLocalPos and setOpacity. The
 * filter sets the image's enabled flag while show and hide set the object's active state, so
 * coming into range does not undo the filter.
 */
#include "gameplay/minimap/map_marker.h"

#include <string>

#include "data/catalogue.h"
#include "data/navigator.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/minimap/map_canvas_controller.h"
#include "gameplay/minimap/marker_group.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"

namespace mf {

Image* MapMarker::MarkerImage() const { return markerImage.get(); }

void MapMarker::Start() {
  Engine& e = engine();
  if (markerSprite.empty()) e.log().Error(" Please, specify the marker sprite.");
  MapCanvasController* controller = MapCanvasController::Instance();
  if (!controller) {
    // An animal with no minimap to report to is not kept.
    e.Destroy(&gameObject());
    return;
  }
  mf::MarkerGroup* group = controller->MarkerGroup();
  GameObject& marker = e.CreateGameObject("Marker", group ? group->MarkerGroupRect() : nullptr);
  markerImage = &marker.AddComponent<Image>();
  ONStart();
  marker.pivot = {0.5f, 0.5f};
  marker.rectScale = {1, 1};
  // The size has to be set before setLocalPos, which subtracts half of it to centre the image.
  marker.rect.width = marker.rect.height = markerSize;
  setLocalPos({0, 0});
  hide();  // the controller shows it once the animal is in range
}

void MapMarker::ONStart() {
  Image* image = markerImage.get();
  if (!image) return;
  EventHandlerMaps* navigator = engine().FindObjectOfType<EventHandlerMaps>();
  const MissionGroups* group = navigator ? navigator->ActiveMissionGroup() : nullptr;
  if (group && group->modeType == Mode::Survival) {
    image->picture = markerSprite;
    return;
  }
  const Missions* mission = navigator ? navigator->ActiveMission() : nullptr;
  if (!mission) return;
  const AiAnimalControler* animal = GetComponent<AiAnimalControler>();
  const std::string& name = gameObject().name();
  // A mismatch disables the image and the walk goes on, so a match further down has to enable it
  // again. If the second target matches, k = 0 disables and k = 1 enables; if none does, the image
  // stays disabled. An empty target list leaves it as created.
  for (std::size_t k = 0; k < mission->animals.size(); ++k) {
    if (animal && mission->animals[k].type == animal->animaltype) {
      engine().log().Info("iss its OPen??  " + std::to_string(k) + name);
      image->SetEnabled(true);
      image->picture = markerSprite;
      return;
    }
    engine().log().Info("iss its OPenin else ?? " + std::to_string(k) + name);
    image->SetEnabled(false);
  }
}

void MapMarker::LateUpdate() {
  // Placement comes first because it may show the marker, which must then be turned upright in the
  // same frame.
  if (MapCanvasController* controller = MapCanvasController::Instance()) controller->checkIn(*this);
  // Upright on the screen however the map above it is turned.
  if (!shown_) return;
  if (Image* image = markerImage.get()) {
    GameObject& marker = image->gameObject();
    float turned = 0;
    // Rotations add up along the parents, so the negated sum cancels them: under a panel turned by
    // 90 the marker gets -90.
    for (const GameObject* o = marker.parent(); o; o = o->parent()) turned += o->rectRotation;
    marker.rectRotation = -turned;
  }
}

void MapMarker::OnDestroy() {
  // The image's object hangs under the marker group, not under the animal, so it has to be
  // destroyed separately.
  if (Image* image = markerImage.get()) engine().Destroy(&image->gameObject());
}

Vector3 MapMarker::getPosition() const { return gameObject().transform().position(); }

bool MapMarker::isVisible() const { return shown_ && markerImage; }

void MapMarker::show() {
  Image* image = markerImage.get();
  if (!image) return;
  image->gameObject().SetActive(true);
  shown_ = image->gameObject().activeSelf();  // refused while the marker is being destroyed
}

void MapMarker::hide() {
  Image* image = markerImage.get();
  if (!image) return;
  image->gameObject().SetActive(false);
  shown_ = image->gameObject().activeSelf();
}

void MapMarker::setLocalPos(Vector2 pos) {
  localPos_ = pos;
  Image* image = markerImage.get();
  if (!image) return;
  GameObject& marker = image->gameObject();
  const GameObject* group = marker.parent();
  // Half the group's size moves the origin from its corner to its centre. In a 100 x 100 group, a
  // marker of size 6 at (20, 10) gets x = 50 + 20 - 3 = 67 and y = 50 - 10 - 3 = 37.
  const float cx = group ? group->rect.width / 2 : 0;
  const float cy = group ? group->rect.height / 2 : 0;
  // Map y grows upwards, canvas y downwards.
  marker.rect.x = cx + pos.x - marker.rect.width / 2;
  marker.rect.y = cy - pos.y - marker.rect.height / 2;
}

void MapMarker::setOpacity(float opacity) {
  if (Image* image = markerImage.get()) image->color = Color{1, 1, 1, opacity};
}

// Clears the flag without touching the image; the next checkIn that has a player hides it.
void MapMarker::DisableOnMap() { isActive = false; }

}  // namespace mf
