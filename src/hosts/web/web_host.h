#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/command_table.h"
#include "hosts/view/view_builder.h"
#include "hosts/web/draw_list.h"
#include "hosts/web/painter.h"
#include "platform/engine/automation.h"
#include "platform/engine/browser_file_system.h"
#include "platform/engine/engine.h"

namespace mf {
class AudioSource;
}

namespace mf::web {

// The browser front-end: one engine over the browser's storage, run a frame per animation
// frame, painted from the view on the page's canvas, fed by the page's pointer and keys.
// Everything it says to the page goes through page_bridge.h; everything the page says
// comes in through the calls below (web_main.cpp exports them).
class WebHost {
 public:
  // The data directory inside the browser's storage.
  static constexpr std::string_view kDataDirectory = "/marrowfen";
  // The smallest page the game is laid out for, in CSS px.
  static constexpr float kMinWidth = 560, kMinHeight = 300;

  WebHost();
  ~WebHost();

  // Before Start: a file the storage holds.
  void AddFile(const std::string& path, std::string bytes);
  // Builds the engine over the files and loads the first scene. `storageError` says why
  // the browser keeps no storage for the page (empty when it does).
  void Start(std::uint64_t seed, const std::string& storageError);
  // One animation frame: `seconds` of real time, a page of `width` x `height` CSS px.
  void Frame(double seconds, float width, float height);

  // Automation (window.marrowfen): one console command's output lines, and a control's
  // rectangle on the page as {"x":..,"y":..,"w":..,"h":..} (empty when it is not drawn).
  // kAdClose names the close control of the full-screen ad on top, kAdBanner and
  // kAdRectangle the banner and the medium rectangle where they are drawn, kEdgePointer the
  // first pointer at the screen's edge to a target out of sight.
  static constexpr std::string_view kAdClose = "AdClose";
  static constexpr std::string_view kAdBanner = "AdBanner";
  static constexpr std::string_view kAdRectangle = "AdRectangle";
  static constexpr std::string_view kEdgePointer = "EdgePointer";
  std::string Run(std::string_view line);
  std::string RectJson(std::string_view path);

  // Input. Pointer kinds: 0 down, 1 move, 2 up, 3 cancel; positions in CSS px. Each
  // pointer (a finger, the mouse) is followed by its own id: the stick follows the finger
  // that took it, every other finger presses and clicks its own control, and letting go of
  // one leaves the others as they are.
  void Pointer(int kind, int id, float x, float y, bool touch);
  // The page lost the pointers it had (the window lost focus, the tab was hidden): every
  // pointer still down is cancelled, so nothing stays held with no finger on it.
  void CancelPointers();
  // Whether the device's main input is a touch screen (a phone). Until the player presses
  // a key, the key hints are not shown on one; a touch hides them again.
  void SetTouchScreen(bool touchScreen);
  // A key by the game's name ("W", "Up", "Space", "Escape", "Enter") or "Tab"/"ShiftTab".
  void Key(std::string_view name, bool down);
  // The page is going away: the quit handlers' saves, then everything to the storage.
  void PageHide();
  // The storage's answer to batch `id`.
  void Stored(std::uint64_t id, bool ok, const std::string& error);

 private:
  struct Press {
    // Nothing: a touch that reaches nothing (another finger on the stick already held).
    enum Kind { Control, Slider, Stick, Ad, Nothing } kind = Control;
    Ref<GameObject> object;
  };

  const view::View& BuildView();
  Overlay MakeOverlay(const view::View& view);
  void SetStick(Vector2 at);
  void ReleaseStick();
  void SlideTo(GameObject& object, float x);
  void MoveFocus(int step);
  // Holds or lets go of one of the game's keys for one of the page's keys or the stick.
  void Hold(const std::string& key, bool down);
  void PlaySounds();
  void OpenLaunches();
  void StorageFailed(const std::string& error);

  std::shared_ptr<BrowserFileSystem> files_;
  std::unique_ptr<Engine> engine_;
  CommandTable commands_;
  std::unique_ptr<Automation> automation_;
  std::unique_ptr<view::ViewBuilder> views_;
  Painter painter_;
  DrawList list_;
  float width_ = 0, height_ = 0;
  bool storageWarned_ = false;

  Ref<GameObject> focused_;
  int hover_ = -1;
  std::map<int, Press> pointers_;
  // The controls held pressed by the pointers, rebuilt for each view.
  std::vector<const GameObject*> pressed_;
  // The key hints show while keys are how the player plays.
  bool keysAreInput_ = true;
  // How many of the page's keys hold each of the game's keys (an arrow and its letter).
  std::map<std::string, int> keyHolds_;
  // The stick: which finger holds it, and the keys it holds.
  int stickPointer_ = -1;
  Vector2 stickCentre_{}, stickKnob_{};
  float stickRadius_ = 0;
  std::vector<std::string> stickKeys_;

  // The sound sources on screen, and how many of each one's sounds the page has had.
  struct HeardSource {
    Ref<AudioSource> source;
    std::uintptr_t key = 0;  // tells the page's tracks apart, and stops one whose source went
    std::size_t heard = 0;
  };
  std::vector<HeardSource> sources_;
  int framesToSourceScan_ = 0;
  std::size_t launchesSeen_ = 0;
};

}  // namespace mf::web
