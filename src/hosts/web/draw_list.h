#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <map>
#include <utility>
#include <vector>

namespace mf::web {

// A colour as the page takes it: 0xRRGGBBAA. 0 draws nothing.
using Rgba = std::uint32_t;
constexpr Rgba RgbaOf(int r, int g, int b, int a = 255) {
  return (static_cast<Rgba>(r) << 24) | (static_cast<Rgba>(g) << 16) | (static_cast<Rgba>(b) << 8) |
         static_cast<Rgba>(a);
}
constexpr Rgba WithAlpha(Rgba c, int a) { return (c & 0xffffff00u) | static_cast<Rgba>(a & 0xff); }

enum class Align : std::uint8_t { Left = 0, Centre = 1, Right = 2 };

// One frame's drawing, in CSS pixels, as a list of commands the page runs on its 2D canvas
// in one go (src/hosts/web/site/page.js, paint()): one call across to the page a frame, not
// one a shape. Each command is 32-bit words: the opcode, then its operands (floats, colours
// as Rgba, text as an offset and length into texts()).
class DrawList {
 public:
  enum Op : std::uint32_t {
    kFillRect = 0,    // x y w h fill
    kRoundRect = 1,   // x y w h radius fill stroke lineWidth
    kCircle = 2,      // x y r fill stroke lineWidth
    kEllipse = 3,     // x y rx ry angle fill
    kPolygon = 4,     // n fill stroke lineWidth, then n points
    kLine = 5,        // x1 y1 x2 y2 lineWidth colour
    kText = 6,        // x y w h size colour align style offset length: fitted into w x h;
                      // style: 1 bold, 2 a dark outline (text straight over the world)
    kClip = 7,        // x y w h: until the next kUnclip
    kUnclip = 8,
    kLines = 9,       // n colour lineWidth, then n segments x1 y1 x2 y2: one stroke
    kCircles = 10,    // n fill, then n circles x y r: one fill
    kEllipses = 11,   // n fill, then n ellipses x y rx ry angle: one fill
    kPicture = 12,    // key key x y left top right bottom n, then n words of commands: a
                      // picture drawn about (0, 0) inside that box, placed with (0, 0) at (x, y)
  };

  void Clear() {
    words_.clear();
    texts_.clear();
    inPicture_ = false;
  }
  void FillRect(float x, float y, float w, float h, Rgba fill) {
    Grow(x, y, x + w, y + h, 0);
    Put(kFillRect, {x, y, w, h}, {fill});
  }
  void RoundRect(float x, float y, float w, float h, float radius, Rgba fill, Rgba stroke = 0,
                 float lineWidth = 1) {
    Grow(x, y, x + w, y + h, stroke ? lineWidth / 2 : 0);
    Put(kRoundRect, {x, y, w, h, radius}, {fill, stroke});
    Float(lineWidth);
  }
  void Circle(float x, float y, float r, Rgba fill, Rgba stroke = 0, float lineWidth = 1) {
    Grow(x - r, y - r, x + r, y + r, stroke ? lineWidth / 2 : 0);
    Put(kCircle, {x, y, r}, {fill, stroke});
    Float(lineWidth);
  }
  void Ellipse(float x, float y, float rx, float ry, float angle, Rgba fill) {
    // The box of the turned ellipse.
    const float c = std::cos(angle), s = std::sin(angle);
    const float hx = std::sqrt(rx * rx * c * c + ry * ry * s * s), hy = std::sqrt(rx * rx * s * s + ry * ry * c * c);
    Grow(x - hx, y - hy, x + hx, y + hy, 0);
    Put(kEllipse, {x, y, rx, ry, angle}, {fill});
  }
  // `points` are x, y pairs.
  void Polygon(const float* points, int count, Rgba fill, Rgba stroke = 0, float lineWidth = 1) {
    Word(kPolygon);
    Word(static_cast<std::uint32_t>(count));
    Word(fill);
    Word(stroke);
    Float(lineWidth);
    for (int i = 0; i < 2 * count; ++i) Float(points[i]);
    for (int i = 0; i < count; ++i) {
      Grow(points[2 * i], points[2 * i + 1], points[2 * i], points[2 * i + 1], stroke ? lineWidth / 2 : 0);
    }
  }
  void Line(float x1, float y1, float x2, float y2, float lineWidth, Rgba colour) {
    Grow(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), lineWidth / 2);
    Put(kLine, {x1, y1, x2, y2, lineWidth}, {colour});
  }
  // Text fitted into the box: the page shrinks the size until it fits the width. An
  // outlined text keeps a dark edge, so it reads over any ground or animal under it.
  void Text(std::string_view text, float x, float y, float w, float h, float size, Rgba colour,
            Align align = Align::Centre, bool bold = false, bool outlined = false) {
    if (text.empty()) return;
    Grow(x, y, x + w, y + h, size / 2);  // a line may reach a little past its box
    Put(kText, {x, y, w, h, size}, {colour, static_cast<std::uint32_t>(align), (bold ? 1u : 0u) | (outlined ? 2u : 0u),
                                    static_cast<std::uint32_t>(texts_.size()),
                                    static_cast<std::uint32_t>(text.size())});
    texts_ += text;
  }
  // Many shapes of one colour as one path: what the ground and the health bars are drawn
  // with, so the canvas fills a few paths a frame rather than hundreds.
  void Lines(const std::vector<float>& segments, float lineWidth, Rgba colour) {
    if (segments.size() < 4) return;
    for (std::size_t i = 0; inPicture_ && i + 3 < segments.size(); i += 4) {
      Grow(std::min(segments[i], segments[i + 2]), std::min(segments[i + 1], segments[i + 3]),
           std::max(segments[i], segments[i + 2]), std::max(segments[i + 1], segments[i + 3]), lineWidth / 2);
    }
    Word(kLines);
    Word(static_cast<std::uint32_t>(segments.size() / 4));
    Word(colour);
    Float(lineWidth);
    for (float f : segments) Float(f);
  }
  void Circles(const std::vector<float>& circles, Rgba fill) {
    for (std::size_t i = 0; inPicture_ && i + 2 < circles.size(); i += 3) {
      Grow(circles[i] - circles[i + 2], circles[i + 1] - circles[i + 2], circles[i] + circles[i + 2],
           circles[i + 1] + circles[i + 2], 0);
    }
    Batch(kCircles, circles, 3, fill);
  }
  void Ellipses(const std::vector<float>& ellipses, Rgba fill) {
    for (std::size_t i = 0; inPicture_ && i + 4 < ellipses.size(); i += 5) {
      const float r = std::max(ellipses[i + 2], ellipses[i + 3]);
      Grow(ellipses[i] - r, ellipses[i + 1] - r, ellipses[i] + r, ellipses[i + 1] + r, 0);
    }
    Batch(kEllipses, ellipses, 5, fill);
  }
  void Clip(float x, float y, float w, float h) { Put(kClip, {x, y, w, h}, {}); }
  // A picture the page may keep and stamp again: the commands between BeginPicture and
  // EndPicture draw it about (0, 0), and it shows with (0, 0) at (x, y). The same two keys
  // must always mean the same commands: the page draws a picture once for its keys and from
  // then on copies it, to the nearest device pixel (a small copy costs far less than drawing
  // the shapes again on a canvas drawn without a graphics card). Pictures do not nest.
  void BeginPicture(std::uint32_t key, std::uint32_t key2, float x, float y) {
    Put(kPicture, {}, {key, key2});
    Float(x);
    Float(y);
    pictureAt_ = words_.size();
    words_.insert(words_.end(), 5, 0);  // the box and the length, once known
    bounds_ = {kFar, kFar, -kFar, -kFar};
    inPicture_ = true;
  }
  void EndPicture() {
    inPicture_ = false;
    if (bounds_[0] > bounds_[2]) bounds_ = {0, 0, 0, 0};  // drew nothing
    for (int k = 0; k < 4; ++k) std::memcpy(&words_[pictureAt_ + k], &bounds_[k], sizeof(float));
    words_[pictureAt_ + 4] = static_cast<std::uint32_t>(words_.size() - pictureAt_ - 5);
  }
  void Unclip() { Word(kUnclip); }

  const std::vector<std::uint32_t>& words() const { return words_; }
  const std::string& texts() const { return texts_; }

 private:
  static constexpr float kFar = 3.0e38f;
  // Widens the box of the picture being drawn, if any, by what a shape covers.
  void Grow(float x0, float y0, float x1, float y1, float spread) {
    if (!inPicture_) return;
    bounds_[0] = std::min(bounds_[0], x0 - spread);
    bounds_[1] = std::min(bounds_[1], y0 - spread);
    bounds_[2] = std::max(bounds_[2], x1 + spread);
    bounds_[3] = std::max(bounds_[3], y1 + spread);
  }
  void Word(std::uint32_t w) { words_.push_back(w); }
  void Float(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    words_.push_back(w);
  }
  void Batch(Op op, const std::vector<float>& values, std::size_t per, Rgba colour) {
    if (values.size() < per) return;
    Word(op);
    Word(static_cast<std::uint32_t>(values.size() / per));
    Word(colour);
    for (float f : values) Float(f);
  }
  void Put(Op op, std::initializer_list<float> floats, std::initializer_list<std::uint32_t> more) {
    Word(op);
    for (float f : floats) Float(f);
    for (std::uint32_t w : more) Word(w);
  }

  std::vector<std::uint32_t> words_;
  std::string texts_;
  std::size_t pictureAt_ = 0;
  bool inPicture_ = false;
  std::array<float, 4> bounds_{};  // left, top, right, bottom of the picture being drawn
};

// Shapes gathered by colour and drawn as one path each (DrawList::Lines, Circles,
// Ellipses): ellipses first, then circles, then lines, so marks drawn as lines lie on top.
class ShapeBatches {
 public:
  void Line(float x1, float y1, float x2, float y2, float lineWidth, Rgba colour) {
    auto& v = lines_[{colour, lineWidth}];
    v.insert(v.end(), {x1, y1, x2, y2});
  }
  void Circle(float x, float y, float r, Rgba fill) {
    auto& v = circles_[fill];
    v.insert(v.end(), {x, y, r});
  }
  void Ellipse(float x, float y, float rx, float ry, float angle, Rgba fill) {
    auto& v = ellipses_[fill];
    v.insert(v.end(), {x, y, rx, ry, angle});
  }
  // Draws what was gathered and empties the batches (their storage is kept).
  void Flush(DrawList& list) {
    for (auto& [fill, v] : ellipses_) list.Ellipses(v, fill), v.clear();
    for (auto& [fill, v] : circles_) list.Circles(v, fill), v.clear();
    for (auto& [key, v] : lines_) list.Lines(v, key.second, key.first), v.clear();
  }

 private:
  std::map<std::pair<Rgba, float>, std::vector<float>> lines_;
  std::map<Rgba, std::vector<float>> circles_, ellipses_;
};

}  // namespace mf::web
