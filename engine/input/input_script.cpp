// Input script parsing.
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/input/input.h"

namespace engine {

namespace {

// Turns script text into events ordered by frame. Each line is split into words: the first gives
// the frame, the second the kind of event, and the kind decides how many values must follow.
// Events that carry free text go back to the raw line, because splitting loses the spacing. The
// first bad line throws, so a caller gets the whole script or nothing.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream ss(line);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}

// The whole word has to be consumed: "12x" fails, and so does "1.5" when T is an integer type.
template <class T>
bool ParseNumber(const std::string& s, T& v) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

std::vector<InputEvent> ParseInputScript(const std::string& text, const std::string& fileName) {
  std::vector<InputEvent> events;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Captures lineNo by reference, so the message names the line being read at the time of the
  // call.
  auto fail = [&](const std::string& why) {
    throw InputScriptError(fileName + ":" + std::to_string(lineNo) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Lines ending in CRLF keep the '\r' after getline, and a text event, cut from the raw line,
    // would otherwise include it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    InputEvent ev;
    ev.line = lineNo;
    if (!ParseNumber(w[0], ev.frame) || ev.frame < 1) fail("expected a frame number (1 or more) first");
    if (w.size() < 2) fail("missing event after the frame number");
    const std::string& kind = w[1];
    // Demands an exact word count: "3 down 10 20" has 2 + 2 = 4 words, and a fifth is an error.
    auto floats = [&](std::size_t from, std::size_t count, float* out) {
      if (w.size() != from + count) fail("'" + kind + "' takes " + std::to_string(count) + " values");
      for (std::size_t i = 0; i < count; ++i)
        if (!ParseNumber(w[from + i], out[i])) fail("'" + w[from + i] + "' is not a number");
    };
    if (kind == "down" || kind == "move" || kind == "up") {
      ev.kind = kind == "down" ? InputEvent::Kind::Down : kind == "move" ? InputEvent::Kind::Move : InputEvent::Kind::Up;
      floats(2, 2, &ev.pixel[0]);
    } else if (kind == "right-down" || kind == "right-up") {
      ev.kind = kind == "right-down" ? InputEvent::Kind::RightDown : InputEvent::Kind::RightUp;
      floats(2, 2, &ev.pixel[0]);
    } else if (kind == "key") {
      if (w.size() != 3) fail("'key' takes one key name");
      std::optional<Key> key = KeyFromName(w[2]);
      if (!key) fail("unknown key '" + w[2] + "'");
      ev.kind = *key == Key::Back ? InputEvent::Kind::Back : InputEvent::Kind::Key;
      ev.key = static_cast<int>(*key);
    } else if (kind == "text") {
      if (w.size() < 3) fail("'text' needs the text to type");
      ev.kind = InputEvent::Kind::Text;
      // Everything after the word, spaces inside it included.
      std::size_t pos = line.find("text") + 4;
      // The size check above guarantees something after the word. Trailing blanks are kept, unlike
      // for tap.
      ev.text = line.substr(line.find_first_not_of(" \t", pos));
    } else if (kind == "tap") {
      if (w.size() < 3) fail("'tap' needs an object name");
      ev.kind = InputEvent::Kind::Tap;
      // Object names may contain spaces: the rest of the line.
      std::size_t pos = line.find("tap");
      // Both ends are trimmed but inner spaces stay: "5 tap  Red Ball " gives "Red Ball".
      ev.object = line.substr(pos + 3);
      ev.object.erase(0, ev.object.find_first_not_of(" \t"));
      ev.object.erase(ev.object.find_last_not_of(" \t") + 1);
    } else if (kind == "drag-world") {
      ev.kind = InputEvent::Kind::DragWorld;
      // Nine words: the frame, the event name, six coordinates and the frame count.
      if (w.size() != 9) fail("'drag-world' takes X1 Y1 Z1 X2 Y2 Z2 FRAMES");
      float v[6];
      for (int i = 0; i < 6; ++i)
        if (!ParseNumber(w[2 + i], v[i])) fail("'" + w[2 + i] + "' is not a number");
      ev.from = {v[0], v[1], v[2]};
      ev.to = {v[3], v[4], v[5]};
      if (!ParseNumber(w[8], ev.frames) || ev.frames < 1) fail("FRAMES must be a whole number of 1 or more");
    } else {
      fail("unknown event '" + kind + "'");
    }
    events.push_back(ev);
  }
  // Lines may be written out of frame order; a stable sort keeps file order within a frame.
  std::stable_sort(events.begin(), events.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return events;
}

}  // namespace engine
