// artgen: writes the board art files, and renders scenes to pictures for looking at the art.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "board/register_art.h"
#include "board/register_tiles.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "tools/artgen/generate.h"
#include "tools/artgen/preview.h"

namespace {

// Runs one of two commands picked by the first argument. The write command hands the assets folder
// to WriteAll and prints the count it returns. The preview command builds an engine, loads a
// scene, steps it, then renders it to a PNG. The exit code is 0 on success, 1 when the work fails
// and 2 for a wrong command line.
int Usage() {
  std::cerr << "usage: artgen write ASSETS\n"
               "       artgen preview ASSETS SCENE OUT.png [--size WxH] [--frames N]\n"
               "                      [--look X,Y,Z] [--ortho HALF_HEIGHT]\n";
  return 2;
}

int Preview(int argc, char** argv) {
  if (argc < 5) return Usage();
  engine::EngineOptions o;
  o.assetsDir = argv[2];
  o.logToStderr = true;
  int frames = 1;
  bool look = false, ortho = false;
  float lx = 0, ly = 0, lz = 0, half = 0;
  // Options come as name and value pairs, so the index moves by two. A --size or --look value that
  // does not parse falls through the tests below to Usage.
  for (int i = 5; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--size" && std::sscanf(v.c_str(), "%dx%d", &o.screenWidth, &o.screenHeight) == 2) continue;
    if (k == "--frames") {
      frames = std::atoi(v.c_str());
      continue;
    }
    if (k == "--look" && std::sscanf(v.c_str(), "%f,%f,%f", &lx, &ly, &lz) == 3) {
      look = true;
      continue;
    }
    if (k == "--ortho") {
      ortho = true;
      half = std::strtof(v.c_str(), nullptr);
      continue;
    }
    return Usage();
  }
  engine::Engine e(o);
  // The scene names its components by type, so the registry is filled before the scene loads.
  RegisterTileComponents(e.registry());
  RegisterBallComponents(e.registry());
  RegisterArtComponents(e.registry());
  e.LoadSceneNow(argv[3]);
  // Thirty frames advance the scene by half a second; zero renders it as loaded.
  for (int f = 0; f < frames; ++f) e.Frame(1.0f / 60.0f);
  engine::Camera* cam = engine::Camera::main();
  // Set after the last frame, so nothing that moves the camera during Frame can undo it.
  if (cam && look) cam->transform().localPosition = glm::vec3(lx, ly, lz);
  if (cam && ortho) {
    cam->orthographic = true;
    cam->orthographicSize = half;
  }
  if (!artgen::WritePng(artgen::RenderPreview(*e.activeScene()), argv[4])) {
    std::cerr << "cannot write " << argv[4] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string cmd = argv[1];
  try {
    if (cmd == "write") {
      int n = artgen::WriteAll(argv[2]);
      std::cout << "artgen: wrote " << n << " files below " << argv[2] << "\n";
      return 0;
    }
    if (cmd == "preview") return Preview(argc, argv);
  } catch (const std::exception& ex) {
    std::cerr << "artgen: " << ex.what() << "\n";
    return 1;
  }
  return Usage();
}
