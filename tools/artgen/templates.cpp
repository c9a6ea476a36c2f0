// Template, material, index and preview-scene files as JSON.
#include "tools/artgen/templates.h"

#include <cmath>
#include <cstdio>

#include "board/art_metrics.h"
#include "board/art_pieces.h"

namespace artgen {

// Builds object templates, materials and the tile index as JSON values in memory; nothing here
// writes to disk. Small helpers make single components, Ball and Car combine them into whole
// objects, and the public functions pair the results with a path-like name for a caller to use.
// Json is the ordered variant, so keys keep the order in which they are inserted. Computed colours
// pass through HexOf and vectors through Vec, which fix their precision. Components refer to child
// objects by name, so a child's name and the field that mentions it must change together.
std::string HexOf(glm::vec4 c) {
  // Clamping keeps each channel to two digits: 1.2 would otherwise become 306, which is 132 in
  // hex. Halves round up, so 0.5 gives 127.5, then 128, written 80.
  auto b = [](float f) { return static_cast<unsigned>(std::lround(glm::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  char s[16];
  // Alpha is tested after rounding, so 0.999 already counts as opaque and gets the short form. {1,
  // 0.5, 0, 1} becomes #FF8000, and with alpha 0 it becomes #FF800000.
  if (b(c.a) == 255)
    std::snprintf(s, sizeof s, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  else
    std::snprintf(s, sizeof s, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return s;
}

Json Vec(glm::vec3 v) {
  // Snaps each component to the nearest 0.0001, so 0.12346 becomes 0.1235 and smaller noise from
  // computed sizes is dropped.
  auto r = [](float f) { return std::round(f * 10000.0f) / 10000.0f; };
  return Json::array({r(v.x), r(v.y), r(v.z)});
}

namespace {

// Serves both as a material written inside a renderer and as the whole content of a material file.
Json Material(const std::string& shader, glm::vec4 colour) { return Json{{"shader", shader}, {"color", HexOf(colour)}}; }

Json Renderer(const std::string& shader, glm::vec4 colour) {
  return Json{{"type", "MeshRenderer"}, {"materials", Json::array({Material(shader, colour)})}};
}

// Puts "shape" first whatever params holds: ordered starts with that key, and the loop appends the
// others in their own order. A sphere with radius and rings comes out as shape, radius, rings.
Json Shape(const std::string& shape, Json params) {
  params["shape"] = shape;
  Json ordered{{"shape", shape}};
  for (auto it = params.begin(); it != params.end(); ++it)
    if (it.key() != "shape") ordered[it.key()] = it.value();
  return Json{{"type", "MeshFilter"}, {"mesh", ordered}};
}

Json PieceObject(const std::string& name, const std::string& piece, const std::string& shader, glm::vec4 colour,
                 float inflate = 0.0f) {
  Json art{{"type", "ArtMesh"}, {"piece", piece}};
  // The key is written only for a piece that is really grown, so ordinary pieces carry no inflate
  // entry.
  if (inflate != 0.0f) art["inflate"] = inflate;
  return Json{{"name", name}, {"components", Json::array({art, Renderer(shader, colour)})}};
}

// Screen furniture (the backdrop, the pointing hand, the GO sign) neither casts a shadow nor takes
// one: only the board's tiles, balls and cars do.
Json Furniture(Json object) {
  // Looks only at the object's own components and does not go down into children, so each child
  // that draws a mesh has to be wrapped by itself. Pass an object that has components, because
  // indexing a missing key would add a null one.
  for (Json& c : object["components"])
    if (c["type"] == "MeshRenderer") {
      c["castShadows"] = false;
      c["receiveShadows"] = false;
    }
  return object;
}

Json Sound(const std::string& name, const std::string& clip, bool loop, float volume = 1.0f) {
  // With playOnAwake off, a source stays silent until something plays it. The clip is given
  // relative to the sounds folder.
  Json src{{"type", "AudioSource"}, {"clip", "sounds/" + clip}, {"volume", volume}, {"loop", loop}, {"playOnAwake", false}};
  return Json{{"name", name}, {"components", Json::array({src})}};
}

// The Ball component with its sound sources (children of the piece, one source each).
Json BallComponent(int type, int theme) {
  // The three sound fields hold names of child objects. Ball and Car must both add Sound children
  // with exactly these names.
  return Json{{"type", "Ball"},
              {"Type", type},
              {"gameTheme", theme},
              {"soundMoving", "SoundMoving"},
              {"soundCrash", "SoundCrash"},
              {"soundSpringBounce", "SoundSpringBounce"}};
}

Json Ball(glm::vec4 colour, int theme, bool gumball) {
  const float r = art::BallRadius;
  // A small highlight on the ball. It is unlit, so it stays white whatever the lighting does to
  // the ball's diffuse colour.
  Json shine{{"name", "Shine"},
             {"position", Vec({-0.24f, 0.26f, -0.48f})},
             {"components", Json::array({Shape("sphere", {{"radius", 0.14}, {"rings", 8}, {"sectors", 12}}),
                                         Renderer("Unlit", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f))})}};
  Json ball = BallComponent(0, theme);
  // The Multi theme paints every ball in its template's gumball colour.
  if (gumball) ball["GumballColor"] = HexOf(colour);
  // The collider is a cube of side 2r, which just encloses the sphere, so changing the radius
  // moves the drawn shape and the trigger together.
  return Json{{"name", "Ball"},
              {"tag", "Ball"},
              {"components", Json::array({Shape("sphere", {{"radius", r}, {"rings", 14}, {"sectors", 24}}),
                                          Renderer("Diffuse", colour),
                                          Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(glm::vec3(2 * r))}},
                                          ball})},
              {"children", Json::array({shine, Sound("SoundMoving", "ball_roll_loop", true),
                                        Sound("SoundCrash", "ball_crash", false),
                                        Sound("SoundSpringBounce", "spring_boing", false)})}};
}

// The mark completes a piece name: "red" selects car.mark.red. A new car colour therefore needs a
// piece with the matching name as well as a paint colour.
Json Car(glm::vec4 colour, const std::string& mark) {
  const float bottom = art::Surface - art::CarDepth;
  // With an emission rate of zero, no looping and no play on awake, this system gives off nothing
  // by itself; the particles have to be asked for. The end colour has zero alpha, so the smoke
  // fades out completely.
  Json smoke{{"name", "Smoke"},
             {"position", Vec({-1.15f, 0.0f, 0.2f})},
             {"components", Json::array({Json{{"type", "ParticleSystem"},
                                              {"startLifetime", 0.8},
                                              {"startSpeed", 1.5},
                                              {"startSize", 0.5},
                                              {"startColor", "#E6E6E6C0"},
                                              {"endColor", "#B4B4B400"},
                                              {"emissionRate", 0},
                                              {"shapeRadius", 0.3},
                                              {"playOnAwake", false},
                                              {"loop", false},
                                              {"maxParticles", 60}}})}};
  // The skid markers are empty objects that only hold a position: the same x, y at 0.5 either side
  // of the centre line, and z at the car's underside.
  Json children = Json::array({
      PieceObject("Body", "car.body", "Diffuse", colour),
      PieceObject("Glass", "car.glass", "Diffuse", Hex("#2B3A4F")),
      PieceObject("Stripes", "car.stripes", "Diffuse", Hex("#FFFFFF")),
      PieceObject("Badge", "car.badge", "Diffuse", Hex("#F4F4F0")),
      PieceObject("Mark", "car.mark." + mark, "Diffuse", Hex("#1C1D21")),
      PieceObject("Wheels", "car.wheels", "Diffuse", Hex("#1C1D21")),
      PieceObject("Lights", "car.lights", "Unlit", Hex("#FFF6C2")),
      PieceObject("TailLights", "car.taillights", "Unlit", Hex("#FF3B30")),
      Json{{"name", "SkidMarker1"}, {"position", Vec({-0.68f, 0.5f, bottom})}},
      Json{{"name", "SkidMarker2"}, {"position", Vec({-0.68f, -0.5f, bottom})}},
      smoke,
      Sound("SoundMoving", "car_engine_loop", true),
      Sound("SoundCrash", "car_crash", false),
      Sound("SoundSpringBounce", "spring_boing", false),
  });
  // A car is a Ball component too, with type 1 where the balls use 0, and theme 2. The fields
  // added below it name children from the list above.
  Json car = BallComponent(1, 2);
  car["carBody"] = "Body";
  car["smokeParticles"] = "Smoke";
  car["skidMarker1"] = "SkidMarker1";
  car["skidMarker2"] = "SkidMarker2";
  // The tag is "Ball" as for the round pieces, so a search by tag finds cars and balls alike.
  return Json{{"name", "Car"},
              {"tag", "Ball"},
              {"components", Json::array({Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({2.2f, 1.12f, 1.0f})}},
                                          car})},
              {"children", children}};
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Order matters: PieceTemplates gives the entry at index 0 the name without a colour
// suffix.
const std::vector<GumballColour>& GumballColours() {
  static const std::vector<GumballColour> c = {
      {"Yellow", {1.0f, 0.9f, 0.1f, 1.0f}}, {"Red", Hex("#FF3B4E")},    {"Blue", Hex("#2F80FF")},
      {"Green", Hex("#22D06B")},            {"Pink", Hex("#FF6FC8")},   {"Orange", Hex("#FF8C1A")},
      {"Purple", Hex("#9B5CFF")},
  };
  return c;
}

Json TileTemplate(const Theme& theme, const CodeClass& code) {
  Json tile{{"type", code.className}};
  // Codes whose class has no colour leave colourField empty, and their tile component then holds
  // only its type.
  if (!code.colourField.empty()) tile[code.colourField] = static_cast<int>(code.colour);
  Json palette = Json::object();
  // Each entry pairs a name with a pointer to a TilePalette member, so the colours written here
  // follow that list without a second one to maintain.
  for (const PaletteEntry& e : PaletteEntries()) palette[e.name] = HexOf(theme.palette.*(e.member));
  // The styles are stored as the enumerators' numbers. Reordering those enums changes what already
  // written templates mean, so they must be generated again.
  Json art{{"type", "TileArt"},
           {"trackStyle", static_cast<int>(theme.track)},
           {"portalStyle", static_cast<int>(theme.portal)},
           {"plateStyle", static_cast<int>(theme.plate)},
           {"palette", palette}};
  return Json{{"name", code.name}, {"components", Json::array({tile, art})}};
}

std::vector<NamedTemplate> PieceTemplates() {
  std::vector<NamedTemplate> out;
  out.push_back({"balls/Normal", Ball(Hex("#F23D4C"), 1, false)});
  out.push_back({"balls/Ice", Ball(Hex("#FF7A3D"), 3, false)});
  out.push_back({"balls/Temple", Ball(Hex("#2E6FE0"), 4, false)});
  for (std::size_t i = 0; i < GumballColours().size(); ++i) {
    const GumballColour& g = GumballColours()[i];
    // Yellow, at index 0, becomes balls/Gumball; the next ones become balls/GumballRed,
    // balls/GumballBlue and so on.
    out.push_back({i == 0 ? std::string("balls/Gumball") : std::string("balls/Gumball") + g.name, Ball(g.colour, 5, true)});
  }
  // The plain Car has the same content as CarRed, so a change to the red car has to be made in
  // both lines.
  out.push_back({"cars/Car", Car(Hex("#DF1A1A"), "red")});
  out.push_back({"cars/CarRed", Car(Hex("#DF1A1A"), "red")});
  out.push_back({"cars/CarBlue", Car(Hex("#0C46F4"), "blue")});
  out.push_back({"cars/CarYellow", Car(Hex("#D4C600"), "yellow")});
  return out;
}

std::vector<NamedTemplate> SceneTemplates() {
  std::vector<NamedTemplate> out;
  // The tray is modelled flat in x and z, and the quarter turn about x stands it up in the x-y
  // plane. That is why the four-cell size goes into the x and z scales while y keeps 1.
  out.push_back({"scene/TileBox",
                 Json{{"name", "TileBox"},
                      {"rotation", Vec({-90, 0, 0})},
                      {"scale", Vec({4 * art::FrameScalePerCell, 1.0f, 4 * art::FrameScalePerCell})},
                      {"components", Json::array({Json{{"type", "ArtMesh"}, {"piece", "frame.tray"}},
                                                  Renderer("Diffuse", Hex("#29477A"))})}}});
  // The quad is 45 by 80, a 9:16 shape. Its material is given by name rather than inline, and that
  // name must match the entry Materials produces for theme 1.
  Json image = Furniture({{"name", "Image"},
                          {"components", Json::array({Shape("quad", {{"size", Vec({45, 80, 1})}}),
                                                      Json{{"type", "MeshRenderer"},
                                                           {"materials", Json::array({"Themes/1/GameBackground"})}}})}});
  out.push_back({"scene/GameBackground", Json{{"name", "GameBackground"}, {"children", Json::array({image})}}});
  // The outlines are the same cuff and glove pieces again, grown by 0.07 in an unlit dark colour.
  // Swapping a piece means changing it in both places, or the outline no longer follows the shape.
  Json hand = Json::array({
      Furniture(PieceObject("CuffOutline", "hand.cuff", "Unlit", Hex("#1E2433"), 0.07f)),
      Furniture(PieceObject("Outline", "hand.glove", "Unlit", Hex("#1E2433"), 0.07f)),
      Furniture(PieceObject("Glove", "hand.glove", "Diffuse", Hex("#FFFFFF"))),
      Furniture(PieceObject("Cuff", "hand.cuff", "Diffuse", Hex("#2F7BF5"))),
  });
  out.push_back({"scene/HintHand", Json{{"name", "HintHand"}, {"children", hand}}});
  Json text{{"name", "Text"},
            {"position", Vec({0, -0.05f, -0.25f})},
            {"components", Json::array({Json{{"type", "SdfText"},
                                              {"text", "GO!"},
                                              {"fontSize", 1.9},
                                              {"faceColor", "#FFFFFF"},
                                              {"outlineColor", "#0E6B36"},
                                              {"outlineWidth", 0.25},
                                              {"alignment", static_cast<int>(4)},
                                              {"rectSize", Json::array({4, 2})}}})}};
  // The text is not wrapped in Furniture because it has no MeshRenderer for the shadow flags to go
  // on.
  Json go = Json::array({Furniture(PieceObject("Badge", "go.badge", "Diffuse", Hex("#FFC21A"))),
                         Furniture(PieceObject("Disc", "go.disc", "Diffuse", Hex("#22C76B"))), text});
  out.push_back({"scene/GoSign", Json{{"name", "GoSign"}, {"children", go}}});
  return out;
}

// Themes numbered 1 to 5 give nine entries: five trays and four backgrounds.
std::vector<NamedTemplate> Materials(const std::vector<Theme>& themes) {
  std::vector<NamedTemplate> out;
  for (const Theme& t : themes) {
    std::string dir = "Themes/" + std::to_string(t.number) + "/";
    // Ice shows theme 2's background (the play scene loads that one for Car and Ice alike).
    if (t.number != 3)
      out.push_back({dir + "GameBackground", Json{{"shader", "Unlit"}, {"texture", dir + "GameBackground"}}});
    // The tray material is written for theme 3 as well; only its background is shared.
    out.push_back({dir + "TileBox", Material("Diffuse", t.frame)});
  }
  return out;
}

Json TileIndex(const std::vector<Theme>& themes) {
  Json list = Json::array();
  for (const Theme& t : themes) {
    Json codes = Json::array();
    for (TileType c : t.codes) codes.push_back(static_cast<int>(c));
    // The step from 3 to 2 in the background must agree with the theme skipped in Materials.
    // Otherwise the index would name a material that was never written.
    list.push_back(Json{{"theme", t.number},
                        {"name", t.name},
                        {"folder", "tiles/" + t.name},
                        {"ball", t.ball},
                        {"background", "Themes/" + std::to_string(t.number == 3 ? 2 : t.number) + "/GameBackground"},
                        {"tileBox", "Themes/" + std::to_string(t.number) + "/TileBox"},
                        {"codes", codes}});
  }
  return Json{{"tileSize", art::CellSize}, {"themes", list}};
}

}  // namespace artgen
