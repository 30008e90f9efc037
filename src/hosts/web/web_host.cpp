/*
 * Joins one game engine to a browser page. Each frame steps the engine, hands new sounds and
 * launches to the page, builds a view, paints it into a draw list and sends that list out. Pointer
 * and key calls arrive between frames and are tested against the last view built and the surface
 * size last set, so they hit what the player sees. The stick and the keyboard both reach the
 * engine's input through one counter of holds per key. Saves leave in batches, and the page
 * answers each by its id. Start must run first: until then most calls return without effect.
 */
#include "hosts/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/scenes.h"
#include "hosts/command_runner.h"
#include "hosts/commands.h"
#include "hosts/web/page_bridge.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/slider.h"

namespace mf::web {
namespace {

// Frames between two looks for sound sources that came with a new screen.
constexpr int kSourceScanFrames = 20;
// How far the stick goes before it holds a direction, as a share of its radius.
constexpr float kStickDeadZone = 0.3f;

// Keeps one decimal place: 12.34 becomes "12.3" and 560 becomes "560.0". A result too long for the
// buffer is cut short by snprintf rather than written past its end.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// The text of an intent's description: the part after ` text="`, unquoted.
std::string SharedText(const std::string& description) {
  const std::string key = " text=\"";
  const std::size_t at = description.find(key);
  // A description without the text part is shared whole.
  if (at == std::string::npos) return description;
  std::string out;
  for (std::size_t i = at + key.size(); i < description.size(); ++i) {
    const char c = description[i];
    // An unescaped quote ends the text; if there is none, the text runs to the end of the
    // description.
    if (c == '"') break;
    if (c == '\\' && i + 1 < description.size()) {
      const char n = description[++i];
      // The backslash is dropped and the next character kept, with n and t turned into a newline
      // and a tab. So `a\"b\nc` gives a"b, a line break, then c. A backslash that is the very last
      // character has nothing to escape and is kept.
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      out += c;
    }
  }
  return out;
}

// The player's words for what a simulated full-screen ad is.
std::string AdText(const std::string& what) {
  // The consent form must match exactly, while the others match anywhere in the name. The first
  // match wins, so a name holding both "rewarded" and "app-open" reads as a rewarded ad.
  if (what == "consent-form") return "Your privacy choices for ads";
  if (what.find("rewarded") != std::string::npos) return "Rewarded video ad";
  if (what.find("app-open") != std::string::npos) return "App-open ad";
  return "Advertisement";
}

}  // namespace

// The file system hands each batch of changes to the page under an id; the page's answer comes
// back through Stored() with the same id.
WebHost::WebHost()
    : files_(std::make_shared<BrowserFileSystem>(
          [](std::uint64_t id, const std::vector<BrowserFileSystem::Change>& changes) { PageStore(id, changes); })),
      commands_(MakeCommandTable()) {}

WebHost::~WebHost() = default;

void WebHost::AddFile(const std::string& path, std::string bytes) { files_->Restore(path, std::move(bytes)); }

void WebHost::Start(std::uint64_t seed, const std::string& storageError) {
  std::string error;
  files_->CreateDirectories(std::string(kDataDirectory), error);
  engine_ = std::make_unique<Engine>(EngineSettings{std::string(kDataDirectory), seed, false, files_});
  engine_->MakeCurrent();
  // The storage handlers log and post through engine_, so they are set only once the engine
  // exists.
  files_->onStoreError = [this](const std::string& e) { StorageFailed(e); };
  files_->onStoreRecovered = [this] {
    // Clearing the flag does two things: Frame() may flush leftover changes again, and the next
    // failure is told to the player again.
    storageWarned_ = false;
    engine_->log().Info("storage: the browser keeps the saves again");
    engine_->messages().Post("Your progress is saved again");
  };
  RegisterGame(*engine_);
  automation_ = std::make_unique<Automation>(*engine_);
  views_ = std::make_unique<view::ViewBuilder>(*engine_);
  EngineHost::LoadSceneNow(*engine_, kSplashScene);
  // A page without storage takes the same path as a later failure, so it also sets storageWarned_
  // and Frame() does not retry on every frame.
  if (!storageError.empty()) StorageFailed(storageError);
}

// Every failure is logged, but the player is told once, until a recovery clears storageWarned_.
// While the flag is set Frame() stops flushing; Run() and PageHide() still do.
void WebHost::StorageFailed(const std::string& error) {
  engine_->log().Error("storage: cannot keep the saves in this browser: " + error);
  if (!storageWarned_) {
    storageWarned_ = true;
    engine_->messages().Post("Progress could not be saved in this browser (" + error + ")");
  }
}

const view::View& WebHost::BuildView() {
  view::ViewOptions options;
  options.focused = focused_.get();
  pressed_.clear();
  // Only presses on plain controls whose object still exists show as pressed; a finger on a
  // slider, the stick or an ad adds nothing here.
  for (const auto& [id, press] : pointers_) {
    if (press.kind == Press::Control && press.object) pressed_.push_back(press.object.get());
  }
  options.pressed = pressed_;
  Painter::WorldRadii(width_, height_, options.worldRadiusX, options.worldRadiusZ);
  return views_->Build(options);
}

// Besides filling the overlay, this refreshes the stick's centre, radius and live state that
// Pointer() and SetStick() rely on, and it can release the stick. It needs the painter's surface
// set for the current page size, because it converts widget boxes to CSS px.
Overlay WebHost::MakeOverlay(const view::View& view) {
  Overlay overlay;
  SimulatedAds& ads = engine_->Service<AdServices>().simulation();
  for (const SimulatedFormat f : ads.VisibleBanners()) {
    (f == SimulatedFormat::Rectangle ? overlay.rectangle : overlay.banner) = true;
  }
  for (const std::string& what : ads.OnScreen()) overlay.fullScreen.push_back(AdText(what));
  overlay.hover = hover_;
  overlay.keysAreInput = keysAreInput_;
  // The stick covers the four direction controls while they show.
  Rect box{};
  bool any = false;
  stickLive_ = false;
  for (const char* name : {"btnUp", "btnDown", "btnLeft", "btnRight"}) {
    if (const view::Widget* w = view.Find(name)) {
      // Under a window the direction controls are not usable, and neither is the stick.
      stickLive_ = stickLive_ || w->usable;
      const Rect r = painter_.ToScreen(w->rect);
      if (!any) {
        box = r;
      } else {
        // The far edges are worked out before box.x and box.y move, since the width and height are
        // measured from the old corner. A box at x 50 and one at x 10, both 40 wide, give a right
        // edge of 90, then x 10 and width 80.
        const float x1 = std::max(box.x + box.width, r.x + r.width), y1 = std::max(box.y + box.height, r.y + r.height);
        box.x = std::min(box.x, r.x);
        box.y = std::min(box.y, r.y);
        box.width = x1 - box.x;
        box.height = y1 - box.y;
      }
      any = true;
    }
  }
  if (any) {
    overlay.stick = true;
    // Half the shorter side of the joined box, but at least 40 px so a finger can still use it: a
    // 150 x 120 box gives 60, a 60 x 60 box gives 40.
    stickRadius_ = std::max(40.0f, std::min(box.width, box.height) / 2);
    stickCentre_ = {box.x + box.width / 2, box.y + box.height / 2};
    overlay.stickCentre = stickCentre_;
    overlay.stickKnob = stickPointer_ >= 0 ? stickKnob_ : stickCentre_;
    overlay.stickRadius = stickRadius_;
    overlay.stickLive = stickLive_;
  } else {
    stickRadius_ = 0;
  }
  // A window opened over the stick takes the input from the finger on it.
  if (stickPointer_ >= 0 && !stickLive_) ReleaseStick();
  // Turning is suggested only when it would make the page wide enough, as the height then becomes
  // the width. A 390 x 844 page gets that hint; 390 x 500 gets the sizes instead, because 500 is
  // still under 560.
  if (width_ < kMinWidth || height_ < kMinHeight) {
    overlay.notice = width_ < height_ && height_ >= kMinWidth
                         ? "Turn your phone sideways to play"
                         : "The window is too small to play: " + Number(kMinWidth) + " x " + Number(kMinHeight) +
                               " needed, now " + Number(width_) + " x " + Number(height_);
  }
  return overlay;
}

void WebHost::Frame(double seconds, float width, float height) {
  if (!engine_) return;
  // The size is stored and given to the painter before anything else, since the view's world
  // radii, the stick's geometry and the notice are all worked out from it.
  width_ = width;
  height_ = height;
  painter_.SetSurface(width, height);
  engine_->MakeCurrent();
  // A page too small to play in pauses the game, as a phone app in the background.
  const bool tooSmall = width < kMinWidth || height < kMinHeight;
  // Only the engine stands still on a small page or after quitting. The rest of the frame still
  // runs, so the notice is painted and sounds or links started by a command still go out.
  if (!tooSmall && !engine_->application().quitRequested()) engine_->Frame(seconds);
  PlaySounds();
  OpenLaunches();
  const view::View& view = BuildView();
  Overlay overlay = MakeOverlay(view);
  // Set after MakeOverlay(), so it replaces a notice about the window's size.
  if (engine_->application().quitRequested()) overlay.notice = "Thanks for playing. Reload the page to play again.";
  painter_.Paint(view, width, height, overlay, list_);
  PagePaint(list_, 1);
  // What a failed batch left behind goes again (a batch on its way waits for its answer).
  if (files_->HasUnstoredChanges() && !storageWarned_) files_->Flush();
}

std::string WebHost::Run(std::string_view line) {
  if (!engine_) return "error: the game has not started";
  engine_->MakeCurrent();
  std::vector<std::string> out;
  CommandContext ctx{*engine_, *automation_, out};
  std::string error;
  // A failing command keeps the lines it had already put out; the error is added after them as one
  // more line.
  if (!RunCommandLine(commands_, ctx, line, error)) out.push_back("error: " + error);
  std::string text;
  for (const std::string& l : out) text += l + "\n";
  // A command may have stepped frames: what it saved goes to the storage now.
  files_->Flush();
  return text;
}

// Positions come from the last paint, while ads are also checked against the simulation as it is
// now. An empty string means there is nothing to point at.
std::string WebHost::RectJson(std::string_view path) {
  if (!engine_) return {};
  Rect r{};
  if (path == kAdClose) {
    // Drawn at the last frame, and still there now (an ad closed since is not).
    r = painter_.adClose();
    if (r.width <= 0 || engine_->Service<AdServices>().simulation().OnScreen().empty()) return {};
  } else if (path == kAdBanner || path == kAdRectangle) {
    // Drawn at the last frame, and still in view now.
    const bool banner = path == kAdBanner;
    r = banner ? painter_.adBanner() : painter_.adRectangle();
    const auto shown = engine_->Service<AdServices>().simulation().VisibleBanners();
    // Every format other than Rectangle counts as the banner, the same split MakeOverlay() makes.
    const bool inView = std::any_of(shown.begin(), shown.end(), [&](SimulatedFormat f) {
      return banner ? f != SimulatedFormat::Rectangle : f == SimulatedFormat::Rectangle;
    });
    if (r.width <= 0 || !inView) return {};
  } else if (path == kEdgePointer) {
    if (painter_.edgePointers().empty()) return {};
    r = painter_.edgePointers().front();
  } else {
    const auto found = automation_->FindOne(path);
    if (!found) return {};
    const view::View& view = views_->last();
    const int index = view.IndexOf(*found);
    // The object exists in the game but has no widget in the last view.
    if (index < 0) return {};
    r = painter_.ToScreen(view.widgets[static_cast<std::size_t>(index)].rect);
  }
  return "{\"x\":" + Number(r.x) + ",\"y\":" + Number(r.y) + ",\"w\":" + Number(r.width) +
         ",\"h\":" + Number(r.height) + "}";
}

// Moves the knob towards the finger and turns the lean into held keys. Only differences from the
// keys already held are passed on, so it can run on every move.
void WebHost::SetStick(Vector2 at) {
  const float dx = at.x - stickCentre_.x, dy = at.y - stickCentre_.y;
  const float distance = std::hypot(dx, dy);
  // The knob stops at the rim: with a radius of 60, a finger 90 px to the right puts it 60 px to
  // the right. A finger exactly on the centre is handled apart, as it has no direction to divide
  // by.
  const float reach = std::min(distance, stickRadius_);
  stickKnob_ = distance > 0 ? Vector2{stickCentre_.x + dx / distance * reach, stickCentre_.y + dy / distance * reach}
                            : stickCentre_;
  std::vector<std::string> keys;
  // Uses the finger's real distance, not the clamped one. With a radius of 60, nothing is held
  // within 18 px of the centre.
  if (distance > stickRadius_ * kStickDeadZone) {
    // Eight ways: a key for each axis the stick leans along by more than 22.5 degrees.
    const float ux = dx / distance, uy = dy / distance;
    // CSS y grows downwards, so a negative uy is up. A finger at (40, -30) from the centre has ux
    // 0.8 and uy -0.6 and holds W and D; at (50, -10) uy is about -0.2 and only D is held.
    if (uy < -0.38f) keys.push_back("W");
    if (uy > 0.38f) keys.push_back("S");
    if (ux < -0.38f) keys.push_back("A");
    if (ux > 0.38f) keys.push_back("D");
  }
  // Hold() counts its callers, so a key that stays held must not be held again: the count would
  // grow with each move and one release would no longer let the key go.
  for (const std::string& k : stickKeys_) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) Hold(k, false);
  }
  for (const std::string& k : keys) {
    if (std::find(stickKeys_.begin(), stickKeys_.end(), k) == stickKeys_.end()) Hold(k, true);
  }
  stickKeys_ = std::move(keys);
}

// Lets go of each stick key once and empties the list, so a second call cannot take away a hold
// the keyboard has on the same key. The finger's entry in pointers_ stays, but its moves no longer
// steer because stickPointer_ has changed; it must lift and press again.
void WebHost::ReleaseStick() {
  for (const std::string& k : stickKeys_) Hold(k, false);
  stickKeys_.clear();
  stickPointer_ = -1;
  stickKnob_ = stickCentre_;
}

void WebHost::SlideTo(GameObject& object, float x) {
  Slider* slider = object.GetComponent<Slider>();
  const view::View& view = views_->last();
  const int index = view.IndexOf(&object);
  if (!slider || index < 0 || !slider->CanDrag()) return;
  const Rect r = painter_.ToScreen(view.widgets[static_cast<std::size_t>(index)].rect);
  // The finger's place along the track as a share: x 150 on a track from 100 to 300 is 0.25, which
  // on a 0 to 10 slider sets 2.5. Beyond either end it stays at that end, and a track without
  // width gives the minimum.
  const float share = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0;
  slider->SetValue(slider->minValue + share * (slider->maxValue - slider->minValue));
}

void WebHost::Pointer(int kind, int id, float x, float y, bool touch) {
  if (!engine_) return;
  engine_->MakeCurrent();
  const view::View& view = views_->last();
  const Vector2 at = painter_.ToCanvas({x, y});
  const auto it = pointers_.find(id);
  switch (kind) {
    case 0: {  // down
      Press press;
      const Rect& close = painter_.adClose();
      // The order of these tests decides who gets the touch: an ad first, then the stick, then the
      // controls. The press is recorded as Ad even when it closes the ad, so lifting the finger
      // cannot click a control that was uncovered.
      if (!engine_->Service<AdServices>().simulation().OnScreen().empty()) {
        // A full-screen ad takes every touch; only its close control does anything.
        press.kind = Press::Ad;
        if (x >= close.x && x <= close.x + close.width && y >= close.y && y <= close.y + close.height) {
          engine_->Service<AdServices>().simulation().CloseTop();
        }
      } else if (stickLive_ && std::hypot(x - stickCentre_.x, y - stickCentre_.y) <= stickRadius_ * 1.2f) {
        // The stick is one finger's; a second one on it reaches nothing (the direction
        // controls under the stick are the stick's).
        if (stickPointer_ < 0) {
          // The touch may land up to 1.2 radii from the centre, 72 px for a radius of 60, so a
          // thumb slightly off the rim still takes the stick.
          press.kind = Press::Stick;
          stickPointer_ = id;
          // Applied at once, so a touch away from the centre holds its direction before the finger
          // moves.
          SetStick({x, y});
        } else {
          press.kind = Press::Nothing;
        }
      } else {
        const int index = view.ControlAt(at);
        if (index >= 0) {
          const view::Widget& w = view.widgets[static_cast<std::size_t>(index)];
          // The kind stays Control unless the widget is a slider. When no control is hit, the
          // press keeps an empty object and its release clicks nothing.
          press.object = w.object;
          if (w.kind == view::WidgetKind::Slider) {
            press.kind = Press::Slider;
            if (GameObject* o = w.object.get()) SlideTo(*o, x);
          }
          // A mouse press also moves the keyboard focus, so Enter then acts on the same control; a
          // touch leaves the focus alone.
          if (!touch) focused_ = w.object;
        }
      }
      if (touch) keysAreInput_ = false;
      pointers_[id] = press;
      break;
    }
    case 1:  // move
      if (!touch) {
        const int index = view.ControlAt(at);
        hover_ = index;
      }
      if (it == pointers_.end()) break;
      // Both checks are needed: a finger whose stick was released under it still has a Stick press
      // but no longer owns the stick.
      if (it->second.kind == Press::Stick && stickPointer_ == id) SetStick({x, y});
      if (it->second.kind == Press::Slider) {
        if (GameObject* o = it->second.object.get()) SlideTo(*o, x);
      }
      break;
    case 2:    // up
    case 3: {  // cancel
      if (it == pointers_.end()) break;
      // Copied because the erase ends the entry's life. The pointer is already gone from the map
      // when Click() runs the button's code.
      const Press press = it->second;
      pointers_.erase(it);
      if (press.kind == Press::Stick && stickPointer_ == id) ReleaseStick();
      if (press.kind == Press::Control) {
        GameObject* object = press.object.get();
        // A click is a press and a release on the same usable control.
        const int index = view.ControlAt(at);
        // A cancel never clicks, and neither does a finger that slid off its control or whose
        // object has since gone.
        if (kind == 2 && object && index >= 0 && view.widgets[static_cast<std::size_t>(index)].object.get() == object) {
          if (Button* button = object->GetComponent<Button>()) button->Click();
        }
      }
      if (touch) hover_ = -1;
      break;
    }
    default:
      break;
  }
}

void WebHost::CancelPointers() {
  if (!engine_) return;
  engine_->MakeCurrent();
  std::vector<int> ids;
  // The ids are gathered first because Pointer() erases from pointers_, which would break a loop
  // running over the map.
  for (const auto& [id, press] : pointers_) ids.push_back(id);
  for (int id : ids) Pointer(3, id, 0, 0, false);
}

void WebHost::SetTouchScreen(bool touchScreen) { keysAreInput_ = !touchScreen; }

void WebHost::MoveFocus(int step) {
  const view::View& view = views_->last();
  if (view.focusOrder.empty()) {
    focused_.reset();
    return;
  }
  const int count = static_cast<int>(view.focusOrder.size());
  const int at = view.FocusPosition(view.IndexOf(focused_.get()));
  // The second "+ count" is for stepping back, since % keeps the sign in C++: with 5 controls,
  // going back from 0 gives -1, then 4. When the focused control is not in the order, the view
  // picks the start for the direction.
  const int next = at < 0 ? view.FocusStart(step) : ((at + step) % count + count) % count;
  focused_ = view.widgets[static_cast<std::size_t>(view.focusOrder[static_cast<std::size_t>(next)])].object;
}

void WebHost::Key(std::string_view name, bool down) {
  if (!engine_) return;
  engine_->MakeCurrent();
  if (down) keysAreInput_ = true;
  // Tab is taken on both press and release, so it never becomes a held game key.
  if (name == "Tab" || name == "ShiftTab") {
    if (down) MoveFocus(name == "Tab" ? 1 : -1);
    return;
  }
  if (name == "Enter" && down) {
    // Enter clicks the focused control, when there is one still usable.
    const view::View& view = views_->last();
    const int index = view.IndexOf(focused_.get());
    if (index >= 0 && view.widgets[static_cast<std::size_t>(index)].usable) {
      // The press is used up by the click and does not reach the game's input. With no usable
      // focused button, Enter goes on as an ordinary key.
      if (Button* button = focused_.get()->GetComponent<Button>()) {
        button->Click();
        return;
      }
    }
  }
  // One press closes one ad, the top one, and the game does not see that Escape.
  if (name == "Escape" && down && !engine_->Service<AdServices>().simulation().OnScreen().empty()) {
    engine_->Service<AdServices>().simulation().CloseTop();
    return;
  }
  // The arrows move as W, A, S and D do; a key two keys hold stays held until both let go.
  std::string key(name);
  if (key == "Up") key = "W";
  if (key == "Down") key = "S";
  if (key == "Left") key = "A";
  if (key == "Right") key = "D";
  if (Input::IsKnownKey(key)) Hold(key, down);
}

void WebHost::Hold(const std::string& key, bool down) {
  int& holds = keyHolds_[key];
  // With W and Up both down the count is 2, and letting one go leaves 1, so the key stays held.
  // The floor at zero absorbs releases whose press was never counted, such as the Escape that
  // closed an ad.
  holds = std::max(0, holds + (down ? 1 : -1));
  engine_->input().SetKeyHeld(key, holds > 0);
}

void WebHost::PageHide() {
  if (!engine_) return;
  engine_->MakeCurrent();
  // The quit handlers save; the page may never come back to run them later.
  engine_->Quit();
  // Must follow Quit(), so that what the handlers just saved is in this flush.
  files_->Flush();
}

void WebHost::Stored(std::uint64_t id, bool ok, const std::string& error) { files_->Stored(id, ok, error); }

void WebHost::PlaySounds() {
  // The counter starts at zero, so the first call scans at once.
  if (--framesToSourceScan_ <= 0) {
    framesToSourceScan_ = kSourceScanFrames;
    std::vector<HeardSource> found;
    for (AudioSource* source : engine_->FindObjectsOfType<AudioSource>(true)) {
      const auto known = std::find_if(sources_.begin(), sources_.end(),
                                      [&](const HeardSource& s) { return s.source.get() == source; });
      // A source seen for the first time: what it played before is not replayed.
      found.push_back({source, reinterpret_cast<std::uintptr_t>(source),
                       known != sources_.end() ? known->heard : source->plays().size()});
    }
    // The tracks of sources that went with their screen stop.
    for (const HeardSource& s : sources_) {
      // The key was taken while the source was alive, so it still names the page's track after the
      // object has gone. This runs before sources_ is replaced, while the old keys are still
      // known.
      if (!s.source.get()) PageMusic(s.key, "", 0, false);
    }
    sources_ = std::move(found);
  }
  for (HeardSource& s : sources_) {
    AudioSource* source = s.source.get();
    if (!source) continue;
    const auto& plays = source->plays();
    // The position is kept in the source's entry, so each play is handed to the page once, however
    // many were added since the last frame.
    for (; s.heard < plays.size(); ++s.heard) {
      const AudioPlay& play = plays[s.heard];
      // Skipped plays still count as heard. One-shots on a looping source are played here like any
      // other.
      if (!play.oneShot && source->loop) continue;  // the track below
      PagePlaySound(play.clip, play.volume);
    }
    if (source->loop) {
      const bool playing = source->isPlaying() && source->gameObject().activeInHierarchy();
      // Sent every frame, so changes of clip, volume or pause reach the page without being tracked
      // here. Muting sends volume 0 and leaves the playing state as it is.
      PageMusic(s.key, source->clip, source->mute ? 0 : source->volume(), playing);
    }
  }
}

void WebHost::OpenLaunches() {
  const auto& launches = engine_->application().launches();
  // launchesSeen_ carries over between frames, so each launch is opened or shared once.
  for (; launchesSeen_ < launches.size(); ++launchesSeen_) {
    const Launch& launch = launches[launchesSeen_];
    if (launch.kind == Launch::Kind::Link) {
      PageOpenLink(launch.what);
    } else {
      PageShare(SharedText(launch.what));
    }
  }
}

}  // namespace mf::web
